// The mail program's outbox: one private folder in the user's cache, cleared of the files older than a day.
#include "documents/MailOutbox.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>

// Both tests point XDG_CACHE_HOME at a temporary folder, so the outbox is made there and not in
// the real cache of whoever runs them. One checks the folder's path and permission bits, the other
// backdates files and checks which are left after RemoveFilesOlderThan.
TEST(MailOutbox, OneFolderOfTheProgramsOwnInTheUsersCache)
{
    TempDir dir;
    const ScopedEnvironment cache("XDG_CACHE_HOME", dir.File("cache").utf8_str());
    const wxString folder = MailOutbox::Folder();
    EXPECT_EQ(folder, dir.File("cache") + "/tessaly/outbox");
    struct stat status
    {
    };
    ASSERT_EQ(stat(folder.utf8_str(), &status), 0);
    // st_mode also carries the file type, so the mask keeps only the permission bits.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "no other user may read what is mailed";
    EXPECT_EQ(MailOutbox::Folder(), folder) << "the same folder every time";
}

// Files changed more than a day before start-up go; younger ones, and files elsewhere, stay.
TEST(MailOutbox, FilesOlderThanTheTimeAreRemoved)
{
    TempDir dir;
    const ScopedEnvironment cache("XDG_CACHE_HOME", dir.File("cache").utf8_str());
    MailOutbox::RemoveFilesOlderThan(wxDateTime::Now()); // no outbox yet: nothing to do
    const wxString folder = MailOutbox::Folder();
    const wxDateTime now = wxDateTime::Now();
    const struct
    {
        const char* name;
        wxTimeSpan age;
        bool kept;
    } files[] = {{"Quote-1-Ann.pdf", wxTimeSpan::Hours(2), true},
                 {"Quote-2-Bob.pdf", wxTimeSpan::Hours(25), false},
                 {".Quote-3.pdf", wxTimeSpan::Days(40), false},
                 {"Quote-4.pdf", wxTimeSpan::Minutes(1), true}};
    for (const auto& file : files)
    {
        const wxFileName path(folder, file.name);
        dir.Write("cache/tessaly/outbox/" + wxString(file.name), "%PDF");
        const wxDateTime changed = now - file.age;
        // The file is backdated after it is written, since writing sets its modification time
        // anew.
        ASSERT_TRUE(path.SetTimes(&changed, &changed, nullptr));
    }
    dir.Write("elsewhere.pdf", "%PDF");
    // At three days old this file would go too if the clearing reached beyond the outbox.
    const wxDateTime old = now - wxTimeSpan::Days(3);
    wxFileName(dir.File("elsewhere.pdf")).SetTimes(&old, &old, nullptr);

    // The limit lies 24 hours back: the file of 25 hours goes, the one of 2 hours stays, and a
    // leading dot does not spare a file.
    MailOutbox::RemoveFilesOlderThan(now - wxTimeSpan::Day());
    for (const auto& file : files)
        EXPECT_EQ(wxFileName::FileExists(wxFileName(folder, file.name).GetFullPath()), file.kept) << file.name;
    EXPECT_TRUE(wxFileName::FileExists(dir.File("elsewhere.pdf")));
    EXPECT_TRUE(wxFileName::DirExists(folder));
}
