// localedef into a folder under the system's temporary directory, removed when the program ends.
#include "support/TestLocales.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
struct CompiledLocales
{
    CompiledLocales()
    {
        folder = wxFileName::GetTempDir() + "/tessaly-locales-" + wxString::Format("%ld", static_cast<long>(getpid()));
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        ok = true;
        for (const char* name : {"de_DE", "en_US", "fr_FR"})
        {
            // localedef warns (exit 1) about harmless things in some locale sources; the compiled folder decides.
            const std::string command = "localedef -i " + std::string(name) + " -f UTF-8 '" + folder.utf8_string() +
                                        "/" + name + ".UTF-8' >/dev/null 2>&1";
            (void)std::system(command.c_str());
            ok = ok && wxFileName::DirExists(folder + "/" + name + ".UTF-8");
        }
        if (ok)
            setenv("LOCPATH", folder.utf8_str(), 1);
    }
    ~CompiledLocales() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    wxString folder;
    bool ok = false;
};
} // namespace

bool TestLocales::Prepare()
{
    static const CompiledLocales locales;
    return locales.ok;
}
