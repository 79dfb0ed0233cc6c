// Start-up of the program: splash screen, the one data store, the main window.
#include "app/TessalyApp.h"

#include "app/BackupCommands.h"
#include "app/TessalyFrame.h"
#include "data/DataStore.h"
#include "documents/MailOutbox.h"
#include "resources/Resources.h"
#include "ui/MessageBoxes.h"
#include "ui/Translations.h"

#include <wx/image.h>
#include <wx/sharedptr.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace
{
const int SPLASH_TIMEOUT_MS = 3000;

// The splash screen closes itself, so nobody keeps a pointer to it.
void ShowSplashScreen()
{
    new wxSplashScreen(Resources::LoadPng("iconSplashScreen"), wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT,
                       SPLASH_TIMEOUT_MS, nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxSIMPLE_BORDER | wxSTAY_ON_TOP);
}
} // namespace

bool TessalyApp::OnInit()
{
    Translations::UseDesktopLanguage(wxStandardPaths::Get().GetExecutablePath());
    wxInitAllImageHandlers();
    MessageBoxes::ShowDataLayerMessages();
    ShowSplashScreen();
    // Attachments of earlier days have long been read by the mail program.
    MailOutbox::RemoveFilesOlderThan(wxDateTime::Now() - wxTimeSpan::Day());

    // Reading the configuration may show message boxes while the splash screen is up.
    wxSharedPtr<DataStore> store(new DataStore);
    // A database made by an older version gets what it lacks, its quotes untouched.
    store->CompleteSchema();
    auto* frame = new TessalyFrame(nullptr, _("Tessaly"), store);
    frame->PrepareDatabase();
    frame->MoveInShopDetails();

    // Lets the splash screen paint before the main window takes over.
    wxSafeYield(frame, false);

    // The whole bundle lets the window manager pick the size it shows in each place.
    frame->SetIcons(Resources::LoadIconBundle("aaaa"));
    frame->Show(true);
    // Checked and backed up with the window showing, so that a damaged file can be restored into it.
    frame->GetBackupCommands().AtStartup(wxDateTime::Now());
    // A new user sees the quotes there are, or the hint how to make the first one, without pressing Search; the
    // status bar keeps what the start-up said.
    frame->LoadShownPage(true);

    // The frame and its page hold their own copies from here on.
    store.reset();
    return true;
}
