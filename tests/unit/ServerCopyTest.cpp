// Copying a database file to a server: keys, stamps and NULLs kept, keys continue, a filled server refused.
#include "data/ServerCopy.h"
#include "constants/GeneralConstants.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

TEST(ServerCopy, CopiesEveryQuoteWithItsKeyAndRefusesAServerThatHoldsQuotes)
{
    if (!TestTarget::Available(EngineKind::POSTGRES))
        GTEST_SKIP() << "no test server in this run";
    TempDir dir;
    TestDatabase file(dir.File("shop.db"));
    file.AddQuote("gone", "C", "Wood", "S", "10");
    file.AddQuote(wxString::FromUTF8("O'Brien \\ Zoë"), "C", "Metal", "L", "70", "2023/05/06 07:08:09");
    file.AddQuote("third", "D", "Wood", "M", "30");
    file.Query("DELETE FROM Quotes WHERE QID = 1; UPDATE Quotes SET Status = 'kept' WHERE QID = 3");
    TestTarget server(EngineKind::POSTGRES, dir.Path());
    auto target = server.NewStore();

    wxString message;
    ASSERT_TRUE(ServerCopy::Run(file.Store(), *target, message)) << message;
    EXPECT_EQ(message, "copied 2 quotes to the server.");
    QueryResult copied;
    wxString error;
    ASSERT_TRUE(target->Execute("SELECT * FROM Quotes ORDER BY QID", copied, error)) << error;
    EXPECT_EQ(copied, file.Query("SELECT * FROM Quotes ORDER BY QID"));
    ASSERT_TRUE(target->Execute("INSERT INTO Quotes (Name) VALUES ('next')" + target->Engine().ReturnNewKey(COLUMN_QID),
                                copied, error))
        << error;
    EXPECT_EQ(copied.at(0).at(SQL_LAST_INSERT_ROWID), "4");

    EXPECT_FALSE(ServerCopy::Run(file.Store(), *target, message));
    EXPECT_EQ(message, "the server database already holds 3 quotes; nothing was copied.");
}
