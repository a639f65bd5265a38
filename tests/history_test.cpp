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
#include "history/kept_line_counter.h"
#include "temp_dir.h"

namespace {

using common::Failure;
using common::FailureKind;
using history::LineList;
using testing_support::FailureOf;

std::vector<std::string> Entries(const LineList& lines) {
  std::vector<std::string> out;
  for (int i = 1; i <= lines.Count(); ++i) out.emplace_back(lines[i]);
  return out;
}

struct ParseCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> entries;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesEntries) { EXPECT_EQ(Entries(history::ParseHistory(GetParam().bytes)), GetParam().entries); }

const std::string kLine = "2008131 27 05 19 31 12 22 09";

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
                                         ParseCase{"NulKept", std::string("a\0b", 3), {std::string("a\0b", 3)}},
                                         ParseCase{"EmptyFile", "", {}}, ParseCase{"OnlyLineEnds", "\r\n\n\r", {}}),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "x\r\n";
  return text;
}

TEST(ParseHistory, HoldsAtMost32767Entries) {
  EXPECT_EQ(history::ParseHistory(Lines(32767) + "\r\n\r\n").Count(), 32767);
  const auto failure = FailureOf([] { history::ParseHistory(Lines(32768)); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), FailureKind::Overflow);
  EXPECT_STREQ(failure->what(), "溢出：历史记录超过 32767 条");
}

TEST(LineList, WithoutEntriesHasNoIndexRange) {
  LineList lines;
  const auto failure = FailureOf([&] { lines.LastIndex(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), FailureKind::SubscriptOutOfRange);
  EXPECT_THROW(lines[1], Failure);
  lines.Add("a");
  EXPECT_EQ(lines.LastIndex(), 1);
  EXPECT_THROW(lines[0], Failure);
  EXPECT_THROW(lines[2], Failure);
}

TEST(HistoryPath, AddsSeparatorAndName) {
#ifdef _WIN32
  EXPECT_EQ(history::HistoryPath("C:\\x"), "C:\\x\\HisData.txt");
  EXPECT_EQ(history::HistoryPath("C:\\x\\"), "C:\\x\\\\HisData.txt");
#else
  EXPECT_EQ(history::HistoryPath("/opt/x"), "/opt/x/HisData.txt");
  EXPECT_EQ(history::HistoryPath("/opt/x/"), "/opt/x//HisData.txt");
#endif
}

class LoadHistoryTest : public testing::Test {
 protected:
  std::string Path() const { return (dir_ / "HisData.txt").string(); }

  // The kind of the failure that loading path ends in, and its message.
  FailureKind KindOf(const std::string& path, std::string* message = nullptr) {
    const auto failure = FailureOf([&] { history::LoadHistory(path); });
    if (!failure) {
      ADD_FAILURE() << "no failure for " << path;
      return FailureKind::Overflow;
    }
    if (message) *message = failure->what();
    return failure->kind();
  }

  testing_support::TempDir temp_;
  const std::filesystem::path& dir_ = temp_.path();
};

TEST_F(LoadHistoryTest, ReadsFile) {
  std::ofstream(Path(), std::ios::binary) << "  " << kLine << "  \r\n\r\n2008132 05\r\n";
  EXPECT_EQ(Entries(history::LoadHistory(Path())), (std::vector<std::string>{kLine, "2008132 05"}));
}

TEST_F(LoadHistoryTest, MissingFileNamesPath) {
  std::string message;
  EXPECT_EQ(KindOf(Path(), &message), FailureKind::FileNotFound);
  EXPECT_EQ(message, "文件未找到：" + Path());
}

TEST_F(LoadHistoryTest, DanglingLinkIsMissing) {
#ifdef _WIN32
  GTEST_SKIP() << "no symbolic links from the C++ library here";
#endif
  std::filesystem::create_symlink(dir_ / "gone.txt", Path());
  EXPECT_EQ(KindOf(Path()), FailureKind::FileNotFound);
}

TEST_F(LoadHistoryTest, FolderCannotBeOpened) {
  std::filesystem::create_directory(Path());
  std::string message;
  EXPECT_EQ(KindOf(Path(), &message), FailureKind::FileOpen);
  EXPECT_EQ(message.rfind("文件无法打开：" + Path() + "：", 0), 0u) << message;
  EXPECT_GT(message.size(), ("文件无法打开：" + Path() + "：").size()) << "no reason given";
}

TEST_F(LoadHistoryTest, UnreadableFileCannotBeOpened) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX permissions";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  std::ofstream(Path()) << kLine;
  ::chmod(Path().c_str(), 0);
  EXPECT_EQ(KindOf(Path()), FailureKind::FileOpen);
#endif
}

TEST(LoadHistoryRealData, ReadsEveryDraw) {
  const LineList lines = history::LoadHistory(REAL_DRAWS_FILE);
  ASSERT_EQ(lines.Count(), 243);
  for (int i = 1; i <= lines.Count(); ++i) EXPECT_EQ(lines[i].size(), kLine.size()) << lines[i];
}

}  // namespace

namespace {

// The counter that gives up a growing file counts what the parse keeps,
// however the bytes arrive: cut anywhere, CR LF split between two reads.
TEST(KeptLineCounter, CountsTheLinesTheParseKeepsInAnyPieces) {
  for (const std::string& text : std::initializer_list<std::string>{"a 1\r\nb 2\r\n", "a\n\nb\n", "a\r\rb\r",
                                                                    "\r\n\r\n", "  \r\nx\r\n", "\xEF\xBB\xBF\r\na\r\n",
                                                                    "\xEF\xBB\xBF"
                                                                    "a\r\n",
                                                                    "a\r\n\xEF\xBB\xBF\r\n", "ab\r\r\n\ncd\n"}) {
    const int kept = history::ParseHistory(text).Count();
    for (std::size_t piece = 1; piece <= text.size(); ++piece) {
      history::KeptLineCounter counter;
      for (std::size_t size = piece; size < text.size() + piece; size += piece) {
        counter.Take(std::string_view(text).substr(0, std::min(size, text.size())));
      }
      EXPECT_EQ(counter.Kept(), kept) << testing::PrintToString(text) << " in pieces of " << piece;
    }
  }
}

TEST(KeptLineCounter, GivesUpAtTheLineOneTooMany) {
  std::string text;
  for (int i = 0; i < history::LineList::kMaxEntries; ++i) text += "x\n";
  history::KeptLineCounter counter;
  counter.Take(text + "\n\n\ny");
  EXPECT_EQ(counter.Kept(), history::LineList::kMaxEntries);
  const auto failure = FailureOf([&] { counter.Take(text + "\n\n\ny\n"); });
  ASSERT_TRUE(failure);
  EXPECT_STREQ(failure->what(), "溢出：历史记录超过 32767 条");
}

}  // namespace
