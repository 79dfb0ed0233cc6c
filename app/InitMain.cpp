// tessaly-init DIR: prepares a working directory for Tessaly without opening a window; with --copy-to-server it
// moves a database file onto a server instead; --help shows how to call it.
// Writes DIR/config.ini when it is missing and creates the configured database with the schema when the
// database file is missing, naming each file it created on standard output. Existing files are never changed.
#include "constants/GeneralConstants.h"
#include "data/ConfigFileParser.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/ServerCopy.h"
#include "data/ServerSetting.h"
#include "ui/Translations.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace
{
const char REPLACE_INVALID[] = "--replace-invalid";

bool WriteDefaultConfig(const wxString& path)
{
    std::ofstream out(path.utf8_string(), std::ios::binary);
    out << CONFIG_SECTION_APPLICATION.utf8_string() << "\n"
        << CONFIG_KEY_DATABASE_PATH.utf8_string() << ": " << DEFAULT_DATABASE_FILE_NAME.utf8_string() << "\n"
        << CONFIG_KEY_DEBUG.utf8_string() << ": 0\n";
    return static_cast<bool>(out);
}

wxString ApplicationSetting(const ConfigReadResult& config, const wxString& key)
{
    const auto section = config.configuration.find(CONFIG_SECTION_APPLICATION);
    if (section == config.configuration.end() || !section->second.count(key))
        return wxString();
    return section->second.at(key);
}

// The database file the program opens when started in this directory; this helper sits beside the program, so
// the default beside its own executable is the program's default too. False when the configured path did not
// decode cleanly and so names no file the user meant.
bool ConfiguredDatabasePath(const ConfigReadResult& config, wxString& path)
{
    if (config.UndecodedLine(CONFIG_SECTION_APPLICATION, CONFIG_KEY_DATABASE_PATH) != 0)
        return false;
    path = DataStore::DatabasePathFor(ApplicationSetting(config, CONFIG_KEY_DATABASE_PATH));
    return true;
}

/// Names a file this run created; created is the sentence with %s for the path.
void ReportCreated(const wxString& created, const wxString& path)
{
    std::printf("%s\n", wxString::Format(created, wxFileName(path).GetAbsolutePath()).utf8_string().c_str());
}

int Fail(const wxString& message)
{
    std::fprintf(stderr, "tessaly-init: %s\n", message.utf8_string().c_str());
    return 1;
}

const char* const USAGE =
    wxTRANSLATE("usage: tessaly-init DIRECTORY\n"
                "       tessaly-init --copy-to-server [--replace-invalid] CONNINFO FILE.db\n"
                "       tessaly-init --help\n"
                "\n"
                "Prepares DIRECTORY for Tessaly: writes config.ini when it is missing and creates the configured\n"
                "database with the quote tables when that file is missing. Existing files are never changed.\n"
                "\n"
                "--copy-to-server CONNINFO FILE.db  copies the quotes of FILE.db onto the empty PostgreSQL\n"
                "                                   database that CONNINFO names\n"
                "--replace-invalid                  copies values that cannot be stored as they are with\n"
                "                                   replacements, and lists them\n"
                "--help                             shows this text\n");

std::string Usage()
{
    return wxGetTranslation(USAGE).utf8_string();
}

constexpr int EXIT_USAGE = 2;

int RefuseUsage(const wxString& problem)
{
    std::fprintf(stderr, "tessaly-init: %s\n%s", problem.utf8_string().c_str(), Usage().c_str());
    return EXIT_USAGE;
}

bool IsOption(const std::string& argument)
{
    return argument.size() > 1 && argument[0] == '-';
}

// tessaly-init --copy-to-server [--replace-invalid] CONNINFO FILE.db: a shop's quotes moved onto an empty server
// database.
int CopyToServer(const wxString& connection, const wxString& file, bool replaceInvalid)
{
    if (!wxFileName::FileExists(file))
        return Fail(wxString::Format(_("no database file %s"), file));
    const ServerSetting setting(connection);
    if (!setting.IsValid())
        return Fail(wxString::Format(_("not a valid connection setting: %s"), setting.Display()));
    if (setting.HadSecret())
        return Fail(
            wxString::Format(_("the connection setting holds %s; secrets do not belong on the command line: put "
                               "a password in ~/.pgpass and any other secret in the PostgreSQL service file"),
                             wxString::FromUTF8(setting.DroppedSecrets().front())));
    wxString message;
    if (!ServerCopy::Run(file, setting, replaceInvalid, message))
        return Fail(message);
    std::printf("tessaly-init: %s\n", message.utf8_string().c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer(argc, argv);
    if (!initializer.IsOk())
        return Fail("cannot initialise the toolkit");
    Translations::UseDesktopLanguage(wxStandardPaths::Get().GetExecutablePath());

    // The arguments are checked before anything is created, so a mistyped option never becomes a folder's name.
    const std::string first = argc > 1 ? argv[1] : "";
    if ((first == "--help" || first == "-h") && argc == 2)
    {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    const bool replaceInvalid = argc == 5 && std::string(argv[2]) == REPLACE_INVALID;
    if (first == "--copy-to-server" && argc != 4 && !replaceInvalid)
        return RefuseUsage(_("--copy-to-server needs CONNINFO and FILE.db"));
    if (first != "--copy-to-server" && IsOption(first))
        return RefuseUsage(first == "--help" || first == "-h"
                               ? _("--help takes no arguments")
                               : wxString::Format(_("unknown option %s"), wxString::FromUTF8(first)));
    if (first != "--copy-to-server" && argc != 2)
        return RefuseUsage(argc < 2 ? _("no DIRECTORY given") : _("too many arguments"));

    if (first == "--copy-to-server")
        return CopyToServer(wxString::FromUTF8(argv[argc - 2]), wxString::FromUTF8(argv[argc - 1]), replaceInvalid);

    const wxString directory = wxString::FromUTF8(argv[1]);
    if (!wxFileName::Mkdir(directory, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return Fail(wxString::Format(_("cannot create %s"), directory));
    if (!wxSetWorkingDirectory(directory))
        return Fail(wxString::Format(_("cannot enter %s"), directory));

    if (!wxFileName::FileExists(CONFIG_FILE_NAME))
    {
        if (!WriteDefaultConfig(CONFIG_FILE_NAME))
            return Fail(wxString::Format(_("cannot write %s"), CONFIG_FILE_NAME));
        ReportCreated(_("Created the configuration: %s"), CONFIG_FILE_NAME);
    }

    ConfigReadResult config;
    ConfigFileParser::ReadFile(CONFIG_FILE_NAME, config);
    // With a server the quotes are kept there and DatabasePath is not used, so no file is prepared.
    if (!ApplicationSetting(config, CONFIG_KEY_DATABASE_SERVER).Trim(true).Trim(false).empty())
        return 0;
    wxString databasePath;
    if (!ConfiguredDatabasePath(config, databasePath))
        return Fail(wxString::Format(_("%s in %s is not valid UTF-8"), CONFIG_KEY_DATABASE_PATH, CONFIG_FILE_NAME));
    if (wxFileName::FileExists(databasePath))
        return 0;
    DataStore store(databasePath);
    const wxString errors = DatabaseSchema::RunSetup(store);
    if (!errors.empty())
        return Fail(errors);
    ReportCreated(_("Created a blank quote database: %s"), databasePath);
    return 0;
}
