/*
 * Checks how the bytes of a history become a LineList, and which failures come out where they
 * cannot. A table of cases feeds byte strings to ParseHistory and compares the result, copied out
 * by Entries, with the expected lines. Further tests cover the limit on entries, the index range
 * that starts at 1, the path built for a folder, and LoadHistory on files in a temporary folder.
 * Calls that should fail run inside FailureOf, and its result is tested for presence before its
 * kind and text are read.
 */
#include "history/history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/failure.h"
#include "failure_of.h"
#include "history_files.h"
#include "temp_dir.h"

namespace {

using common::Failure;
using common::FailureKind;
using history::LineList;
using testing_support::FailureOf;

// Copies the list into a vector that EXPECT_EQ can compare and print whole. The loop ends at
// Count() and not at LastIndex(), which throws on an empty list.
std::vector<std::string> Entries(const LineList& lines) {
  std::vector<std::string> out;
  for (int i = 1; i <= lines.Count(); ++i) out.emplace_back(lines[i]);
  return out;
}

struct ParseCase {
  // Becomes the end of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  const char* name;
  // A std::string, since the bytes may hold NULs. Such cases pass a length, because a string made
  // from a literal alone stops at the first NUL.
  std::string bytes;
  std::vector<std::string> entries;
};

// GoogleTest finds this by the type of its argument, so it must stay in ParseCase's namespace.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesEntries) { EXPECT_EQ(Entries(history::ParseHistory(GetParam().bytes)), GetParam().entries); }

using testing_support::kLine;

// Some literals are split, as "\xBF" "a", because a hex escape takes in every hex digit that
// follows it. A line with no characters gives no entry, but one of spaces gives "". In the nine
// bytes of Utf16UnpairedSurrogatesAndOddByte, after the mark, D800 stands alone, then comes "a",
// then DC00 alone, then half a unit: each of the three broken pieces becomes one U+FFFD.
INSTANTIATE_TEST_SUITE_P(Lines, ParseTest,
                         testing::Values(ParseCase{"CrLf", "a 1\r\nb 2\r\n", {"a 1", "b 2"}},
                                         ParseCase{"LoneLf", "a 1\nb 2\n", {"a 1", "b 2"}},
                                         ParseCase{"LoneCr", "a 1\rb 2\r", {"a 1", "b 2"}},
                                         ParseCase{"MixedEnds", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                                         ParseCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                                         ParseCase{"EmptyLinesSkipped", "a\r\nb\r\n\r\nc\r\n", {"a", "b", "c"}},
                                         // CR CR LF is a lone CR and then a CR LF: one empty line between.
                                         ParseCase{"CrCrLf", "a\r\r\nb", {"a", "b"}},
                                         ParseCase{"Padded", "  " + kLine + "  \r\n", {kLine}},
                                         ParseCase{"SpacesOnlyStaysEmpty", "a\r\n    \r\nb", {"a", "", "b"}},
                                         ParseCase{"TabsNotTrimmed", "\ta 1\t\r\n", {"\ta 1\t"}},
                                         ParseCase{"FullWidthSpaceNotTrimmed",
                                                   "\xE3\x80\x80"
                                                   "a",
                                                   {"\xE3\x80\x80"
                                                    "a"}},
                                         ParseCase{"Utf8Bom",
                                                   "\xEF\xBB\xBF"
                                                   "a 1\r\n",
                                                   {"a 1"}},
                                         ParseCase{"BomOnlyAtStart",
                                                   "a\r\n\xEF\xBB\xBF"
                                                   "b",
                                                   {"a",
                                                    "\xEF\xBB\xBF"
                                                    "b"}},
                                         ParseCase{"Utf8Kept", "第1期 01\r\n", {"第1期 01"}},
                                         // "第1期" in GB18030: not UTF-8, so the whole file is read as GB18030.
                                         ParseCase{"Gb18030",
                                                   "\xB5\xDA"
                                                   "1"
                                                   "\xC6\xDA"
                                                   " 01\r\n",
                                                   {"第1期 01"}},
                                         ParseCase{"UndecodableByteReplaced",
                                                   "a\xFF"
                                                   "b\r\n",
                                                   {"a\xEF\xBF\xBD"
                                                    "b"}},
                                         // UTF-16 after its mark, as Windows saves "Unicode": 第 is U+7B2C,
                                         // U+1F600 a surrogate pair.
                                         ParseCase{"Utf16Le", std::string("\xFF\xFE\x2C\x7B" "a\0\r\0\n\0" "b\0", 12),
                                                   {"第a", "b"}},
                                         ParseCase{"Utf16Be", std::string("\xFE\xFF\x7B\x2C\0a\0\r\0\n\xD8\x3D\xDE\x00", 14),
                                                   {"第a", "\xF0\x9F\x98\x80"}},
                                         ParseCase{"Utf16UnpairedSurrogatesAndOddByte",
                                                   std::string("\xFF\xFE\x00\xD8" "a\0\x00\xDC" "b", 9),
                                                   {"\xEF\xBF\xBD" "a\xEF\xBF\xBD\xEF\xBF\xBD"}},
                                         ParseCase{"NulKept", std::string("a\0b", 3), {std::string("a\0b", 3)}},
                                         ParseCase{"EmptyFile", "", {}}, ParseCase{"OnlyLineEnds", "\r\n\n\r", {}}),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// Each line needs its "x", as an empty line would give no entry: Lines(2) is "x\r\nx\r\n", two
// entries.
std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "x\r\n";
  return text;
}

TEST(ParseHistory, HoldsAtMost32767Entries) {
  // The limit counts entries and not line ends: this text has 32769 line ends but only 32767
  // entries, and passes.
  EXPECT_EQ(history::ParseHistory(Lines(32767) + "\r\n\r\n").Count(), 32767);
  // One entry more fails the whole parse; the list is not cut off at the limit.
  const auto failure = FailureOf([] { history::ParseHistory(Lines(32768)); });
  // Ends the test if nothing was thrown, since the lines below dereference the result.
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), FailureKind::Overflow);
  // Compares the characters: EXPECT_EQ on two char pointers would compare their addresses.
  EXPECT_STREQ(failure->what(), "溢出：历史记录超过 32767 条");
}

TEST(LineList, WithoutEntriesHasNoIndexRange) {
  LineList lines;
  const auto failure = FailureOf([&] { lines.LastIndex(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), FailureKind::SubscriptOutOfRange);
  // Index 1 is out of range too until the first Add, after which it is the only valid one: 0 and 2
  // still throw.
  EXPECT_THROW(lines[1], Failure);
  lines.Add("a");
  EXPECT_EQ(lines.LastIndex(), 1);
  EXPECT_THROW(lines[0], Failure);
  EXPECT_THROW(lines[2], Failure);
}

// The separator is added even where the folder already ends in one, so the doubled separators
// below are the expected result.
TEST(HistoryPath, AddsSeparatorAndName) {
#ifdef _WIN32
  EXPECT_EQ(history::HistoryPath("C:\\x"), "C:\\x\\HisData.txt");
  EXPECT_EQ(history::HistoryPath("C:\\x\\"), "C:\\x\\\\HisData.txt");
#else
  EXPECT_EQ(history::HistoryPath("/opt/x"), "/opt/x/HisData.txt");
  EXPECT_EQ(history::HistoryPath("/opt/x/"), "/opt/x//HisData.txt");
#endif
}

// GoogleTest builds a new fixture for each test, so no test sees a file that another one wrote.
// The fixture itself writes none, which MissingFileNamesPathAndFolder relies on.
class LoadHistoryTest : public testing::Test {
 protected:
  std::string Path() const { return (dir_ / "HisData.txt").string(); }

  testing_support::TempDir temp_;
  // Initialised from temp_, and members are initialised in the order they are declared, so it must
  // stay below temp_.
  const std::filesystem::path& dir_ = temp_.path();
};

TEST_F(LoadHistoryTest, ReadsFile) {
  testing_support::WriteFile(Path(), "  " + kLine + "  \r\n\r\n2008132 05\r\n");
  // Loading trims and skips lines as ParseHistory does. The second line has only two fields and is
  // still kept: fields are not checked here.
  EXPECT_EQ(Entries(history::LoadHistory(Path())), (std::vector<std::string>{kLine, "2008132 05"}));
}

// The path, then what to do about it, naming the folder the file belongs in.
TEST_F(LoadHistoryTest, MissingFileNamesPathAndFolder) {
  const auto failure = FailureOf([&] { history::LoadHistory(Path()); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), FailureKind::FileNotFound);
  EXPECT_EQ(failure->what(),
            "文件未找到：" + Path() + "\n请把历史记录文件 HisData.txt 放到程序所在的文件夹：" + dir_.string());
}

TEST_F(LoadHistoryTest, UnreadableFileCannotBeOpened) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX permissions";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  // The file has to exist, or the failure would be FileNotFound. Its permissions are taken away
  // only after the write, which they would otherwise block.
  testing_support::WriteFile(Path(), kLine);
  ::chmod(Path().c_str(), 0);
  const auto failure = FailureOf([&] { history::LoadHistory(Path()); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), FailureKind::FileOpen);
#endif
}

TEST(LoadHistoryRealData, ReadsEveryDraw) {
  const LineList lines = history::LoadHistory(REAL_DRAWS_FILE);
  ASSERT_EQ(lines.Count(), 243);
  // A seven-digit issue and seven times a space and two digits make 7 + 7 * 3 = 28 characters, so
  // a one-digit number or a doubled space shows up as another length.
  for (int i = 1; i <= lines.Count(); ++i) EXPECT_EQ(lines[i].size(), kLine.size()) << lines[i];
}

}  // namespace
