#include "exclusion/record.h"

#include <gtest/gtest.h>

#include <clocale>

#include <string>
#include <vector>

#include "exclusion/exclusion_columns.h"
#include "exclusion/formulas.h"
#include "history/line_list.h"
#include "table/draw_table.h"
#include "worked_example.h"
#include "words/sentences.h"

namespace {

// Draws of the reds 27 05 19 31 12 22, whose exclusions are 01, 12, 12, 15
// and 12 (slots 1 to 5), with the blues given: a next blue of 12 fails
// slots 2, 3 and 5, one of 01 slot 1, one of 09 none.
exclusion::ExclusionRecords RecordsOf(const std::vector<std::string>& blues) {
  history::LineList lines;
  for (const std::string& blue : blues) lines.Add("2008131 27 05 19 31 12 22 " + blue);
  table::Grid grid;
  exclusion::SlotTable exclusions;
  table::FillDrawTable(grid, lines, {0, 0, 9720, 7200});
  exclusion::ShowExclusions(grid, lines, exclusions);
  return exclusion::RecordExclusions(exclusions);
}

std::vector<std::string> Blues(int count, std::initializer_list<std::pair<int, const char*>> at) {
  std::vector<std::string> blues(static_cast<std::size_t>(count), "09");
  for (const auto& [draw, blue] : at) blues[static_cast<std::size_t>(draw - 1)] = blue;
  return blues;
}

struct RecordCase {
  const char* name;
  std::vector<std::string> blues;
  int slot;
  exclusion::ColumnRecord expected;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class RecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordTest, CountsTrialsFailuresAndRuns) {
  const exclusion::ColumnRecord got = RecordsOf(GetParam().blues).bySlot[static_cast<std::size_t>(GetParam().slot - 1)];
  const exclusion::ColumnRecord& want = GetParam().expected;
  EXPECT_EQ(got.trials, want.trials);
  EXPECT_EQ(got.failures, want.failures);
  EXPECT_EQ(got.recentTrials, want.recentTrials);
  EXPECT_EQ(got.recentFailures, want.recentFailures);
  EXPECT_EQ(got.currentRun, want.currentRun);
  EXPECT_EQ(got.longestRun, want.longestRun);
}

// Fields: trials, failures, recent trials, recent failures, current run, longest run.
INSTANTIATE_TEST_SUITE_P(
    Histories, RecordTest,
    testing::Values(RecordCase{"OneDraw", {"09"}, 5, {0, 0, 0, 0, 0, 0}},
                    RecordCase{"TwoDrawsFailed", {"09", "12"}, 5, {1, 1, 1, 1, 0, 0}},
                    RecordCase{"TwoDrawsHeld", {"09", "12"}, 1, {1, 0, 1, 0, 1, 1}},
                    // The same number in slots 2, 3 and 5: each fails.
                    RecordCase{"SameNumberInSlot2", {"09", "12"}, 2, {1, 1, 1, 1, 0, 0}},
                    RecordCase{"SameNumberInSlot3", {"09", "12"}, 3, {1, 1, 1, 1, 0, 0}},
                    RecordCase{"FailuresAtTheStart", Blues(6, {{2, "12"}, {3, "12"}}), 5, {5, 2, 5, 2, 3, 3}},
                    RecordCase{"FailuresAtTheEnd", Blues(5, {{4, "12"}, {5, "12"}}), 5, {4, 2, 4, 2, 0, 2}},
                    // Failures in trials 1 to 4 of 39: none among the last 30.
                    RecordCase{"OlderThanTheLast30",
                               Blues(40, {{2, "12"}, {3, "12"}, {4, "12"}, {5, "12"}}),
                               5,
                               {39, 4, 30, 0, 35, 35}},
                    RecordCase{"InTheLast30", Blues(40, {{11, "12"}, {40, "01"}}), 1, {39, 1, 30, 1, 0, 38}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// A draw's set is its distinct exclusions, 01 12 15 here: it fails where
// any of them does.
TEST(SetRecord, CountsTheSetsThatHeldBySize) {
  const exclusion::SetRecord failed = RecordsOf({"09", "12"}).set;
  EXPECT_EQ(failed.trials, 1);
  EXPECT_EQ(failed.held, 0);
  EXPECT_EQ(failed.trialsBySize, (std::array<int, 6>{0, 0, 0, 1, 0, 0}));
  const exclusion::SetRecord mixed = RecordsOf({"09", "01", "09", "12"}).set;
  EXPECT_EQ(mixed.trials, 3);
  EXPECT_EQ(mixed.held, 1);
  EXPECT_EQ(RecordsOf({"09"}).set.trials, 0);
  EXPECT_EQ(words::SetRecordText(RecordsOf({"09"}).set), "");
}

TEST(RecordText, TellsTheRecordInAFewLines) {
  struct RecordCase {
    exclusion::ColumnRecord record;
    const char* text;
  };
  const RecordCase cases[] = {
      // One failure in one trial has p = 1/16; 4 in 39 has p = 0.306.
      {{1, 1, 1, 1, 0, 0},
       "失败 1/1\n失败率 100.0%，随机为 6.25%\n与随机无明显差别：纯随机也常有这样的差距（p = 0.062）\n"
       "最近 1 期失败 1 次\n当前连续成功 0 期，最长 0 期"},
      {{39, 4, 30, 0, 35, 35},
       "失败 4/39\n失败率 10.3%，随机为 6.25%\n与随机无明显差别：纯随机也常有这样的差距（p = 0.31）\n"
       "最近 30 期失败 0 次\n当前连续成功 35 期，最长 35 期"},
      // 25 failures in 242 trials is worse than chance (p = 0.0157); none in
      // 242 better (p = 3.4e-7).
      {{242, 25, 30, 3, 2, 60},
       "失败 25/242\n失败率 10.3%，随机为 6.25%\n明显差于随机：纯随机很少这样差（p = 0.016）\n"
       "最近 30 期失败 3 次\n当前连续成功 2 期，最长 60 期"},
      {{242, 0, 30, 0, 242, 242},
       "失败 0/242\n失败率 0.0%，随机为 6.25%\n明显好于随机：纯随机很少这样好（p < 0.0001）\n"
       "最近 30 期失败 0 次\n当前连续成功 242 期，最长 242 期"},
  };
  for (const RecordCase& c : cases) EXPECT_EQ(words::RecordText(c.record), c.text);
  EXPECT_EQ(words::RecordText({}), "失败 0/0\n尚无可判定的一期：还没有下一期开奖");
}

// Given the p-value adjusted over the five columns, a record told as better
// or worse than chance says whether the difference holds after it; one
// within chance says nothing more.
TEST(RecordText, TellsADifferenceAmongTheFiveColumns) {
  const exclusion::ColumnRecord worse{242, 25, 30, 3, 2, 60}, better{242, 0, 30, 0, 242, 242},
      within{39, 4, 30, 0, 35, 35};
  const std::string worseStart = "失败 25/242\n失败率 10.3%，随机为 6.25%\n明显差于随机：纯随机很少这样差（p = 0.016）\n";
  const std::string worseEnd = "\n最近 30 期失败 3 次\n当前连续成功 2 期，最长 60 期";
  struct Case {
    exclusion::ColumnRecord record;
    double adjustedP;
    std::string text;
  };
  const Case cases[] = {
      // 25 in 242 has p = 0.0157: the smallest of five counts five times.
      {worse, 0.078,
       worseStart + "五列同时检验，经 Holm 校正后 p = 0.078：差别不再明显，五列中碰巧有一列如此并不稀奇" + worseEnd},
      {worse, 0.0313, worseStart + "五列同时检验，经 Holm 校正后 p = 0.031：差别仍然明显" + worseEnd},
      // The figure never rounds over the line the words are drawn at.
      {worse, 0.04996, worseStart + "五列同时检验，经 Holm 校正后 p = 0.04996：差别仍然明显" + worseEnd},
      {worse, 0.0500004,
       worseStart + "五列同时检验，经 Holm 校正后 p = 0.05：差别不再明显，五列中碰巧有一列如此并不稀奇" + worseEnd},
      {better, 1.7e-6,
       "失败 0/242\n失败率 0.0%，随机为 6.25%\n明显好于随机：纯随机很少这样好（p < 0.0001）\n"
       "五列同时检验，经 Holm 校正后 p < 0.0001：差别仍然明显\n最近 30 期失败 0 次\n当前连续成功 242 期，最长 242 期"},
      {within, 1,
       "失败 4/39\n失败率 10.3%，随机为 6.25%\n与随机无明显差别：纯随机也常有这样的差距（p = 0.31）\n"
       "最近 30 期失败 0 次\n当前连续成功 35 期，最长 35 期"},
  };
  for (const Case& c : cases) EXPECT_EQ(words::RecordText(c.record, c.adjustedP), c.text) << c.adjustedP;
}

TEST(VerdictText, TellsTheNextBlueByItsBeginning) {
  EXPECT_EQ(words::VerdictText(exclusion::Verdict::Failed, "12"), "排除失败：下期蓝号 12");
  EXPECT_EQ(words::VerdictText(exclusion::Verdict::Held, "09"), "排除成功：下期蓝号 09");
  EXPECT_EQ(words::VerdictText(exclusion::Verdict::Pending, ""), "待开奖");
  // "红" is three bytes: the cut backs off to the start of the one it falls in.
  EXPECT_EQ(words::VerdictText(exclusion::Verdict::Held, std::string(31, '7') + "红红"),
            "排除成功：下期蓝号 " + std::string(31, '7') + "…");
}

TEST(PendingText, IsTheLastDrawsExclusionsAscendingWithoutRepeats) {
  exclusion::SlotTable exclusions(2);
  for (int slot = 1; slot <= 5; ++slot) exclusions.Set(1, slot, 3);
  const int last[] = {1, 12, 12, 13, 11};
  for (int slot = 1; slot <= 5; ++slot) exclusions.Set(2, slot, last[slot - 1]);
  EXPECT_EQ(words::PendingText(exclusions), "下期排除：01 11 12 13");
}

// The derivation shows the values the arithmetic used, rounding included.
TEST(DescribeSlot, ShowsTheArithmetic) {
  table::Grid grid;
  grid.SetRows(2);
  grid.SetCols(14);
  const char* cells[] = {"", "27", "05", "19", "31", "12", "22", "05", "12", "19", "22", "27", "31"};
  for (int col = 1; col <= 12; ++col) grid.SetTextMatrix(1, col, cells[col]);
  const exclusion::RowArithmetic arithmetic = exclusion::ArithmeticOfRow(grid, 1);
  EXPECT_EQ(words::DescribeSlot(arithmetic, 5),
            "第 5 号排除 = 红2数字和的个位 + 红4 + 红1 + 13\n= 5 + 31 + 27 + 13 = 76，除以 16 余 12");
  EXPECT_EQ(words::DescribeSlot(arithmetic, 1),
            "第 1 号排除 = 升序红3的个位 + 升序红2的个位 + 升序红2数字和的个位 + 3\n= 9 + 2 + 3 + 3 = 17，除以 16 余 1");

  // 1.5 in S4: slot 2 sums to 6.5, which rounds to 6; 2.5 in S3 rounds to 2.
  grid.SetTextMatrix(1, 10, "1.5");
  grid.SetTextMatrix(1, 9, "2.5");
  const exclusion::RowArithmetic rounded = exclusion::ArithmeticOfRow(grid, 1);
  EXPECT_EQ(words::DescribeSlot(rounded, 2),
            "第 2 号排除 = 升序红6的个位 + 升序红1的十位 + 升序红4 + 5\n= 1 + 0 + 1.5 + 5 = 7.5，取整为 8，除以 16 余 8");
  EXPECT_EQ(words::DescribeSlot(rounded, 1),
            "第 1 号排除 = 升序红3的个位 + 升序红2的个位 + 升序红2数字和的个位 + 3\n= 2 + 2 + 3 + 3 = 10，除以 16 余 10\n"
            "（取整：升序红3 2.5 → 2）");
  // R = 01 12 20 21 10 05: slot 4 is 16, whose remainder 0 stands for 16.
  const char* drawn[] = {"01", "12", "20", "21", "10", "05"};
  for (int col = 1; col <= 6; ++col) grid.SetTextMatrix(1, col, drawn[col - 1]);
  EXPECT_EQ(words::DescribeSlot(exclusion::ArithmeticOfRow(grid, 1), 4),
            "第 4 号排除 = 红6的个位 + 红5的十位 + 红2数字和的个位 + 7\n= 5 + 1 + 3 + 7 = 16，除以 16 余 0，记作 16");
}

}  // namespace

namespace {

TEST(FormulaText, NamesTheCellsOfEachSlot) {
  EXPECT_EQ(words::FormulaText(1), "升序红3的个位 + 升序红2的个位 + 升序红2数字和的个位 + 3");
  EXPECT_EQ(words::FormulaText(5), "红2数字和的个位 + 红4 + 红1 + 13");
}

}  // namespace

namespace {

// The records' figures are written with a period whatever the user's
// locale, as the toolkit sets it for the program (a German desktop writes
// 3,7 in its own texts).
TEST(RecordText, WritesItsFiguresWithAPeriodInAnyLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  exclusion::ColumnRecord record;
  record.trials = 242;
  record.failures = 9;
  const std::string text = words::RecordText(record);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_NE(text.find("失败率 3.7%"), std::string::npos) << text;
  EXPECT_NE(text.find("（p = 0.11）"), std::string::npos) << text;
}

}  // namespace
