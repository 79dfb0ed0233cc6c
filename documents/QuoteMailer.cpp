// The mail hand-over: the program is found on PATH and started with an argument vector, so no text of a quote
// or a customer ever reaches a shell.
#include "documents/QuoteMailer.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <vector>

namespace
{
const char* const MAIL_COMMAND = "xdg-email";
// xdg-email's exit status when the desktop has no mail program it could start.
constexpr long NO_MAIL_PROGRAM = 3;

bool IsPlainAddress(const wxString& address)
{
    if (address.empty() || address.StartsWith("-") || !address.Contains("@"))
        return false;
    for (const wxUniChar c : address)
    {
        if (c <= ' ' || c == 127)
            return false;
    }
    return true;
}
} // namespace

bool QuoteMailer::Compose(const wxString& pdfPath, const wxString& subject, const wxString& address, wxString& error)
{
    wxPathList path;
    path.AddEnvList("PATH");
    const wxString program = path.FindAbsoluteValidPath(MAIL_COMMAND);
    if (program.empty())
    {
        error = _("No mail program is set up on this computer (the package xdg-utils is missing).");
        return false;
    }
    std::vector<wxString> arguments = {program, "--attach", pdfPath, "--subject", subject};
    if (IsPlainAddress(address))
        arguments.push_back(address);
    std::vector<const wchar_t*> argv;
    for (const wxString& argument : arguments)
        argv.push_back(argument.wc_str());
    argv.push_back(nullptr);
    const long status = wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS);
    if (status == NO_MAIL_PROGRAM)
        error = _("No mail program is set up on this computer.");
    else if (status != 0)
        error = _("The mail program did not take the message.");
    return status == 0;
}
