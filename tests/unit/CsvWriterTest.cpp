// CSV bytes: quoting, the formula guard, UTF-8 with byte-order mark, CRLF records, and whole-file replacement.
#include "documents/CsvWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <fstream>
#include <sstream>

namespace
{
const std::string BOM = "\xEF\xBB\xBF";

std::string ReadBytes(const wxString& path)
{
    // Binary mode keeps the stream from translating line ends on platforms that do so, which the
    // exact CRLF comparisons below depend on.
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

size_t FilesIn(const wxString& folder)
{
    wxArrayString files;
    // Without wxDIR_DIRS the search stays in the folder itself, so files in subfolders are not
    // counted.
    return wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
}
} // namespace

TEST(CsvWriter, FieldsAreQuotedAndGuardedExactly)
{
    // The guard looks at the first character only, so "a=b" stays as it is. The apostrophe goes
    // inside the quotes: a leading carriage return needs both, a leading tab just the apostrophe.
    const std::vector<std::pair<wxString, std::string>> cases = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1", "'+1"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tcmd", "'\tcmd"},
        {"\rcmd", "\"'\rcmd\""},
        {"a=b", "a=b"},
        {L"Fen\u00eatre \u03a9 \u5c71\u7530", "Fen\xC3\xAAtre \xCE\xA9 \xE5\xB1\xB1\xE7\x94\xB0"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(CsvWriter::Field(value), expected) << value;
}

TEST(CsvWriter, WritesByteOrderMarkThenCrlfRecords)
{
    std::ostringstream out;
    // The empty last field still gets its comma, giving "2,", and a record without fields becomes
    // a bare CRLF.
    CsvWriter::Write(out, {{"ID", "Name"}, {"1", "a,b"}, {"2", ""}, {}});
    EXPECT_EQ(out.str(), BOM + "ID,Name\r\n1,\"a,b\"\r\n2,\r\n\r\n");
}

TEST(CsvWriter, FileIsReplacedWholeAndNoTemporaryStays)
{
    TempDir dir;
    const wxString path = dir.File("view.csv");
    // The old content is longer than the new, so overwriting without truncating would leave a tail
    // that the byte comparison catches.
    dir.Write("view.csv", "old content that is longer than the new one");
    wxString error;
    ASSERT_TRUE(CsvWriter::WriteFile(path, {{"ID"}, {"7"}}, error)) << error;
    EXPECT_EQ(ReadBytes(path), BOM + "ID\r\n7\r\n");
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(CsvWriter, UnwritableTargetsFailWithAReasonAndLeaveNothingBehind)
{
    TempDir dir;
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("folder")));
    dir.Write("folder/inside.txt", "kept");
    for (const wxString& path : {dir.File("missing/view.csv"), dir.File("folder")})
    {
        wxString error;
        EXPECT_FALSE(CsvWriter::WriteFile(path, {{"ID"}}, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    // folder/inside.txt lies one level down and is not counted, so zero means that neither failed
    // attempt left a file beside the targets.
    EXPECT_EQ(FilesIn(dir.Path()), 0u);
    EXPECT_EQ(ReadBytes(dir.File("folder/inside.txt")), "kept");
}
