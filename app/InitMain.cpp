// tessaly-init DIR: prepares a working directory for Tessaly without opening a window; with --copy-to-server it
// moves a database file onto a server instead.
// Writes DIR/config.ini when it is missing and creates the configured database with the schema when the
// database file is missing, naming each file it created on standard output. Existing files are never changed.
#include "constants/GeneralConstants.h"
#include "data/ConfigFileParser.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/ServerCopy.h"
#include "data/ServerSetting.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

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

void ReportCreated(const wxString& what, const wxString& path)
{
    std::printf("Created %s: %s\n", what.utf8_string().c_str(),
                wxFileName(path).GetAbsolutePath().utf8_string().c_str());
}

int Fail(const wxString& message)
{
    std::fprintf(stderr, "tessaly-init: %s\n", message.utf8_string().c_str());
    return 1;
}

// tessaly-init --copy-to-server [--replace-invalid] CONNINFO FILE.db: a shop's quotes moved onto an empty server
// database.
int CopyToServer(const wxString& connection, const wxString& file, bool replaceInvalid)
{
    if (!wxFileName::FileExists(file))
        return Fail("no database file " + file);
    const ServerSetting setting(connection);
    if (!setting.IsValid())
        return Fail("not a valid connection setting: " + setting.Display());
    if (setting.HadSecret())
        return Fail("the connection setting holds " + wxString::FromUTF8(setting.DroppedSecrets().front()) +
                    "; secrets do not belong on the command line: put a password in ~/.pgpass and any other "
                    "secret in the PostgreSQL service file");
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
    const bool replaceInvalid = argc == 5 && std::string(argv[2]) == REPLACE_INVALID;
    if ((argc == 4 || replaceInvalid) && std::string(argv[1]) == "--copy-to-server")
        return CopyToServer(wxString::FromUTF8(argv[argc - 2]), wxString::FromUTF8(argv[argc - 1]), replaceInvalid);
    if (argc != 2)
        return Fail("usage: tessaly-init DIRECTORY\n       tessaly-init --copy-to-server [" +
                    wxString(REPLACE_INVALID) + "] CONNINFO FILE.db");

    const wxString directory = wxString::FromUTF8(argv[1]);
    if (!wxFileName::Mkdir(directory, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return Fail("cannot create " + directory);
    if (!wxSetWorkingDirectory(directory))
        return Fail("cannot enter " + directory);

    if (!wxFileName::FileExists(CONFIG_FILE_NAME))
    {
        if (!WriteDefaultConfig(CONFIG_FILE_NAME))
            return Fail("cannot write " + CONFIG_FILE_NAME);
        ReportCreated("the configuration", CONFIG_FILE_NAME);
    }

    ConfigReadResult config;
    ConfigFileParser::ReadFile(CONFIG_FILE_NAME, config);
    // With a server the quotes are kept there and DatabasePath is not used, so no file is prepared.
    if (!ApplicationSetting(config, CONFIG_KEY_DATABASE_SERVER).Trim(true).Trim(false).empty())
        return 0;
    wxString databasePath;
    if (!ConfiguredDatabasePath(config, databasePath))
        return Fail(CONFIG_KEY_DATABASE_PATH + " in " + CONFIG_FILE_NAME + " is not valid UTF-8");
    if (wxFileName::FileExists(databasePath))
        return 0;
    DataStore store(databasePath);
    const wxString errors = DatabaseSchema::RunSetup(store);
    if (!errors.empty())
        return Fail(errors);
    ReportCreated("a blank quote database", databasePath);
    return 0;
}
