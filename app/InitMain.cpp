// tessaly-init DIR: prepares a working directory for Tessaly without opening a window.
// Writes DIR/config.ini when it is missing and creates the configured database with the schema when the
// database file is missing, naming each file it created on standard output. Existing files are never changed.
#include "constants/GeneralConstants.h"
#include "data/ConfigFileParser.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <fstream>

namespace
{
bool WriteDefaultConfig(const wxString& path)
{
    std::ofstream out(path.utf8_string(), std::ios::binary);
    out << CONFIG_SECTION_APPLICATION.utf8_string() << "\n"
        << CONFIG_KEY_DATABASE_PATH.utf8_string() << ": " << DEFAULT_DATABASE_FILE_NAME.utf8_string() << "\n"
        << CONFIG_KEY_DEBUG.utf8_string() << ": 0\n";
    return static_cast<bool>(out);
}

// The database file the program opens when started in this directory; this helper sits beside the program, so
// the default beside its own executable is the program's default too. False when the configured path did not
// decode cleanly and so names no file the user meant.
bool ConfiguredDatabasePath(const wxString& configPath, wxString& path)
{
    ConfigReadResult result;
    path.clear();
    if (ConfigFileParser::ReadFile(configPath, result))
    {
        if (result.UndecodedLine(CONFIG_SECTION_APPLICATION, CONFIG_KEY_DATABASE_PATH) != 0)
            return false;
        const auto& configuration = result.configuration;
        const auto section = configuration.find(CONFIG_SECTION_APPLICATION);
        if (section != configuration.end() && section->second.count(CONFIG_KEY_DATABASE_PATH))
            path = section->second.at(CONFIG_KEY_DATABASE_PATH);
    }
    path = DataStore::DatabasePathFor(path);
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
} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer(argc, argv);
    if (!initializer.IsOk())
        return Fail("cannot initialise the toolkit");
    if (argc != 2)
        return Fail("usage: tessaly-init DIRECTORY");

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

    wxString databasePath;
    if (!ConfiguredDatabasePath(CONFIG_FILE_NAME, databasePath))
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
