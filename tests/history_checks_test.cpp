// What the table tells about the history itself: each line that is no
// well-formed draw or stands out of order, and the whole file.
#include "checks/history_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include <string>
#include <vector>

#include "history/history.h"
#include "table/draw_table.h"
#include "words/sentences.h"

namespace {

// A well-formed draw of the given issue.
std::string Draw(const std::string& issue) { return issue + " 27 05 19 31 12 22 09\n"; }

// Each flag as "row: its text".
std::vector<std::string> FlagsOf(const checks::HistoryChecks& checks, const history::LineList& lines) {
  std::vector<std::string> told;
  for (const checks::LineFlag& flag : checks.flags) {
    told.push_back(std::to_string(flag.row) + ": " + words::FlagText(flag, lines));
    EXPECT_EQ(checks.FlagOf(flag.row), &flag);
  }
  return told;
}

struct ChecksCase {
  const char* what;
  std::string history;
  std::vector<std::string> flags;
  bool newestFirst = false;
};

// The checks of the case's history, made alone and, as the load makes them,
// on the draw table's split of its lines.
void ExpectChecks(const ChecksCase& c) {
  const history::LineList lines = history::ParseHistory(c.history);
  const checks::HistoryChecks checks = checks::CheckHistory(lines);
  EXPECT_EQ(FlagsOf(checks, lines), c.flags) << c.what;
  EXPECT_EQ(checks.newestFirst, c.newestFirst) << c.what;
  EXPECT_EQ(checks.draws, lines.Count()) << c.what;

  table::Grid grid;
  checks::LineChecker checker(lines.Count());
  table::FillDrawTable(grid, lines, {}, &checker);
  const checks::HistoryChecks checkedByFill = checker.Finish(lines);
  EXPECT_EQ(FlagsOf(checkedByFill, lines), c.flags) << c.what << ", checked by the fill";
  EXPECT_EQ(checkedByFill.newestFirst, c.newestFirst) << c.what << ", checked by the fill";
}

TEST(CheckHistory, FlagsEachLineThatIsNoDrawOrOutOfOrder) {
  const ChecksCase cases[] = {
      {"well-formed, across a year's end", Draw("2025150") + Draw("2026001") + Draw("2026002"), {}},
      {"one draw", Draw("2026001"), {}},
      {"seven fields, after an empty line and CR LF ends",
       "2026001 27 05 19 31 12 22 09\r\n\r\n2026002 27 05 19 31 12 22\r\n",
       {"2: 第 3 行有 7 项，应为 8 项：期号、6 个红号和蓝号；表中把最后一项“22”当作蓝号"}},
      {"seven fields, after a lone CR and an LF CR, which ends two lines",
       "2026001 27 05 19 31 12 22 09\r2026002 27 05 19 31 12 22 09\n\r2026003 27 05 19 31 12 22\n",
       {"3: 第 4 行有 7 项，应为 8 项：期号、6 个红号和蓝号；表中把最后一项“22”当作蓝号"}},
      {"nine fields, lines ended by CR",
       "2026001 27 05 19 31 12 22 09\r2026002 27 05 19 31 12 22 09 14\r",
       {"2: 第 2 行有 9 项，应为 8 项：期号、6 个红号和蓝号；表中把最后一项“14”当作蓝号"}},
      {"only an issue",
       "2026001\n",
       {"1: 第 1 行有 1 项，应为 8 项：期号、6 个红号和蓝号；表中把最后一项“2026001”当作蓝号"}},
      {"a one-digit red",
       Draw("2026001") + "2026002 27 5 19 31 12 22 09\n",
       {"2: 第 2 行的第 2 个红号“5”不是 01–33 的两位数，升序红号中没有它\n应写作：2026002 27 05 19 31 12 22 09"}},
      {"a red 34",
       "2026001 27 05 19 34 12 22 09\n",
       {"1: 第 1 行的第 4 个红号“34”不是 01–33 的两位数，升序红号中没有它"}},
      // The ascending columns take 05 from it.
      {"a red of three digits", "2026001 27 005 19 31 12 22 09\n", {"1: 第 1 行的第 2 个红号“005”不是 01–33 的两位数"}},
      {"a blue 17",
       Draw("2026001") + "2026002 27 05 19 31 12 22 17\n",
       {"2: 第 2 行的蓝号“17”不是 01–16 的两位数，上一期的排除都算作成功"}},
      {"a blue 9 on the first line",
       "2026001 27 05 19 31 12 22 9\n" + Draw("2026002"),
       {"1: 第 1 行的蓝号“9”不是 01–16 的两位数\n应写作：2026001 27 05 19 31 12 22 09"}},
      {"a repeated red", "2026001 27 05 19 31 05 22 09\n", {"1: 第 1 行的红号 05 重复出现"}},
      {"a red out of range comes before a repeated one",
       "2026001 05 05 19 31 40 22 09\n",
       {"1: 第 1 行的第 5 个红号“40”不是 01–33 的两位数，升序红号中没有它"}},
      {"a repeated issue",
       Draw("2026001") + Draw("2026002") + Draw("2026002") + Draw("2026003"),
       {"3: 第 3 行的期号与上一行相同，这一期可能重复了"}},
      {"a decreasing pair",
       Draw("2026001") + Draw("2026002") + Draw("2026001"),
       {"3: 第 3 行的期号小于上一行的 2026002，顺序有误"}},
      {"a line's fields come before its order",
       Draw("2026001") + "2026001 27 05 19 31 12 22\n",
       {"2: 第 2 行有 7 项，应为 8 项：期号、6 个红号和蓝号；表中把最后一项“22”当作蓝号"}},
      {"newest first", Draw("2026003") + Draw("2026002") + Draw("2026001"), {}, true},
      {"newest first, a draw missing",
       Draw("2026005") + Draw("2026004") + Draw("2026002"),
       {"3: 第 3 行的期号与上一行的 2026004 之间缺了 1 期，可能漏记了"},
       true},
      {"a gap within a year",
       Draw("2026001") + Draw("2026004") + Draw("2026005"),
       {"2: 第 2 行的期号与上一行的 2026001 之间缺了 2 期，可能漏记了"}},
      // Issues of other lengths are ordered, but hold no year.
      {"no gap in issues that are not seven digits", Draw("17") + Draw("20") + Draw("20260010"), {}},
      {"issues that are no numbers", Draw("B") + Draw("A") + Draw("A") + Draw("+5") + Draw("4"), {}},
      {"a number after one that is not", Draw("2026005") + Draw("x") + Draw("2026001"), {}},
      {"an issue of 19 digits is a number", Draw("1") + Draw("9999999999999999999") + Draw("5"),
       {"3: 第 3 行的期号小于上一行的 9999999999999999999，顺序有误"}},
      {"one of 20 digits, beyond 64 bits, is none", Draw("1") + Draw("99999999999999999999") + Draw("5"), {}},
  };
  for (const ChecksCase& c : cases) ExpectChecks(c);
}

// The latest draw is the highest whole-number issue, the last row of those
// that hold it; where it is not on the last row, the last row's set is
// stale, and its line is told.
TEST(CheckHistory, FindsTheLatestDraw) {
  const struct {
    const char* what;
    std::string history;
    int latestRow, latestLine;
    bool stale;
  } cases[] = {
      {"oldest first", Draw("2026001") + Draw("2026002"), 2, 0, false},
      {"newest first", Draw("2026002") + Draw("2026001"), 1, 1, true},
      {"added at the top, after an empty line", "\n" + Draw("2026003") + Draw("2026001") + Draw("2026002"), 1, 2, true},
      {"the latest given twice, last", Draw("2026001") + Draw("2026002") + Draw("2026002"), 3, 0, false},
      {"no issue a number", Draw("A") + Draw("B"), 0, 0, false},
      {"the last issue no number, maybe the latest mistyped", Draw("2026001") + Draw("x"), 0, 0, false},
  };
  for (const auto& c : cases) {
    const history::LineList lines = history::ParseHistory(c.history);
    const checks::HistoryChecks checks = checks::CheckHistory(lines);
    EXPECT_EQ(checks.latestRow, c.latestRow) << c.what;
    EXPECT_EQ(checks.latestLine, c.latestLine) << c.what;
    EXPECT_EQ(checks.LastRowStale(), c.stale) << c.what;
  }
}

// A flagged line names the separators typed in place of single spaces, or
// that it is no draw at all, and gives the line as it should be typed
// where a draw can be recognised; the table still splits it at spaces.
TEST(TypingText, NamesEachMistakeAndTheLineAsItShouldBeTyped) {
  const std::string right = "\n应写作：2025101 05 12 19 22 27 31 12";
  const std::string only = "；各项之间只应有一个半角空格";
  const struct {
    const char* line;
    std::string typing;
  } cases[] = {
      {"2025101\t05\t12\t19\t22\t27\t31\t12", "\n这一行的各项之间用了制表符" + only + right},
      {"2025101  05 12 19 22 27 31 12", "\n这一行的各项之间用了连续两个或更多空格" + only + right},
      {"2025101,05,12,19,22,27,31,12", "\n这一行的各项之间用了逗号或顿号（, 、 ，）" + only + right},
      {"2025101、05、12、19、22、27、31、12", "\n这一行的各项之间用了逗号或顿号（, 、 ，）" + only + right},
      {"2025101，05， 12，19，22，27，31，12", "\n这一行的各项之间用了逗号或顿号（, 、 ，）" + only + right},
      {"2025101　05　12　19　22　27　31　12", "\n这一行的各项之间用了全角空格" + only + right},
      {"2025101\t05  12 19 22 27 31 12", "\n这一行的各项之间用了制表符、连续两个或更多空格" + only + right},
      {"2025101 5 12 19 22 27 31 12", right},
      // No draw to recognise: a red given twice, a field missing.
      {"2025101\t05\t05\t19\t22\t27\t31\t12", "\n这一行的各项之间用了制表符" + only},
      {"2025101   05   12   19   22   27   31", "\n这一行的各项之间用了连续两个或更多空格" + only},
      {"期号 红1 红2 红3 红4 红5 红6 蓝",
       "\n这一行不是开奖记录：每行应为期号、6 个红号和蓝号，以一个半角空格分隔，如 2008131 27 05 19 31 12 22 09"},
      {"2025101 05 12 19 22 27 31", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(texts::TypingText(c.line), c.typing) << c.line;

  // On the flag of a line split by tabs, after what the split found.
  const history::LineList lines = history::ParseHistory("\n" + Draw("2025100") + "2025101\t05\t12\t19\t22\t27\t31\t12\n");
  const checks::HistoryChecks checks = checks::CheckHistory(lines);
  ASSERT_EQ(checks.flags.size(), 1u);
  const std::string told = words::FlagText(checks.flags[0], lines);
  EXPECT_TRUE(told.starts_with("第 3 行有 1 项，应为 8 项")) << told;
  EXPECT_TRUE(told.ends_with("\n这一行的各项之间用了制表符" + only + right)) << told;
}

// Two neighbours swapped are one fault, told once on the second with both
// issues; the draws around them are judged as if the two stood in their
// places, so that a swap shows no gap and a real gap still does.
TEST(CheckHistory, TellsASwapOnceAndEveryGap) {
  const ChecksCase cases[] = {
      {"a swap", Draw("2025029") + Draw("2025031") + Draw("2025030") + Draw("2025032"),
       {"3: 第 3 行的期号 2025030 与上一行的 2025031 前后颠倒，两行应对调"}},
      {"a swap at the start", Draw("2025002") + Draw("2025001") + Draw("2025003"),
       {"2: 第 2 行的期号 2025001 与上一行的 2025002 前后颠倒，两行应对调"}},
      {"a swap at the end", Draw("2025001") + Draw("2025003") + Draw("2025002"),
       {"3: 第 3 行的期号 2025002 与上一行的 2025003 前后颠倒，两行应对调"}},
      {"a swap across a year's end", Draw("2025149") + Draw("2026001") + Draw("2025150") + Draw("2026002"),
       {"3: 第 3 行的期号 2025150 与上一行的 2026001 前后颠倒，两行应对调"}},
      {"a swap, then a gap",
       Draw("2025029") + Draw("2025031") + Draw("2025030") + Draw("2025032") + Draw("2025035"),
       {"3: 第 3 行的期号 2025030 与上一行的 2025031 前后颠倒，两行应对调",
        "5: 第 5 行的期号与上一行的 2025032 之间缺了 2 期，可能漏记了"}},
      {"a gap, then a swap",
       Draw("2025020") + Draw("2025029") + Draw("2025031") + Draw("2025030") + Draw("2025032"),
       {"2: 第 2 行的期号与上一行的 2025020 之间缺了 8 期，可能漏记了",
        "4: 第 4 行的期号 2025030 与上一行的 2025031 前后颠倒，两行应对调"}},
      // Swapped, 2025002 and 2025004 would still leave 2025003 out.
      {"a draw two places early is no swap", Draw("2025001") + Draw("2025004") + Draw("2025002") + Draw("2025003"),
       {"2: 第 2 行的期号与上一行的 2025001 之间缺了 2 期，可能漏记了", "3: 第 3 行的期号小于上一行的 2025004，顺序有误"}},
      {"a repeated issue is no swap", Draw("2025001") + Draw("2025002") + Draw("2025002") + Draw("2025003"),
       {"3: 第 3 行的期号与上一行相同，这一期可能重复了"}},
      {"a gap", Draw("2025001") + Draw("2025002") + Draw("2025005"),
       {"3: 第 3 行的期号与上一行的 2025002 之间缺了 2 期，可能漏记了"}},
      {"a gap just after a year's end", Draw("2025150") + Draw("2026001") + Draw("2026003"),
       {"3: 第 3 行的期号与上一行的 2026001 之间缺了 1 期，可能漏记了"}},
      // How many draws a year holds is not known: a gap across its end is not counted.
      {"a gap across a year's end", Draw("2025149") + Draw("2026002"), {}},
      {"newest first, a swap", Draw("2025032") + Draw("2025030") + Draw("2025031") + Draw("2025029"),
       {"3: 第 3 行的期号 2025031 与上一行的 2025030 前后颠倒，两行应对调"}, true},
      {"newest first, a swap and a gap",
       Draw("2025035") + Draw("2025032") + Draw("2025030") + Draw("2025031") + Draw("2025029"),
       {"2: 第 2 行的期号与上一行的 2025035 之间缺了 2 期，可能漏记了",
        "4: 第 4 行的期号 2025031 与上一行的 2025030 前后颠倒，两行应对调"},
       true},
      // Read newest first, the first two are a swap; the file is then judged
      // oldest first as it stands.
      {"oldest first, after two that read newest first as a swap",
       Draw("2025002") + Draw("2025003") + Draw("2025001") + Draw("2025005"),
       {"3: 第 3 行的期号小于上一行的 2025003，顺序有误", "4: 第 4 行的期号与上一行的 2025001 之间缺了 3 期，可能漏记了"}},
      // An issue that is no number is no neighbour: the other one decides.
      {"a swap after an issue that is no number", Draw("x") + Draw("2025002") + Draw("2025001") + Draw("2025003"),
       {"3: 第 3 行的期号 2025001 与上一行的 2025002 前后颠倒，两行应对调"}},
      {"a swap before an issue that is no number", Draw("2025001") + Draw("2025003") + Draw("2025002") + Draw("x"),
       {"3: 第 3 行的期号 2025002 与上一行的 2025003 前后颠倒，两行应对调"}},
      {"no swap between two issues that are no numbers", Draw("x") + Draw("2025002") + Draw("2025001") + Draw("y"),
       {"3: 第 3 行的期号小于上一行的 2025002，顺序有误"}},
      // Read newest first, the last two draws are a swap, but the issue that
      // is no number disproves that reading: the file is judged oldest first
      // as it stands, the two in their own places.
      {"oldest first, after a swap read newest first beside an issue that is no number",
       Draw("2025003") + Draw("2025001") + Draw("2025002") + Draw("x"),
       {"2: 第 2 行的期号小于上一行的 2025003，顺序有误"}},
      {"oldest first, a swap read newest first after an issue that is no number",
       Draw("2025005") + Draw("2025004") + Draw("x") + Draw("2025002") + Draw("2025003") + Draw("2025001"),
       {"2: 第 2 行的期号小于上一行的 2025005，顺序有误", "6: 第 6 行的期号小于上一行的 2025003，顺序有误"}},
      // Two draws alone, one before the other, run one way or the other.
      {"two draws, newest first", Draw("2025002") + Draw("2025001"), {}, true},
  };
  for (const ChecksCase& c : cases) ExpectChecks(c);
}

TEST(CheckHistory, FlagsTellAFieldByItsBeginning) {
  const history::LineList lines = history::ParseHistory("2026001 27 05 19 31 12 22 " + std::string(40, '9') + "红\n");
  const checks::HistoryChecks checks = checks::CheckHistory(lines);
  ASSERT_EQ(checks.flags.size(), 1u);
  EXPECT_EQ(words::FlagText(checks.flags[0], lines), "第 1 行的蓝号“" + std::string(24, '9') + "…”不是 01–16 的两位数");
}

// An issue is a whole number only where it is all digits, up to 2^64 - 1;
// seven digits are a year's four and a draw's three.
TEST(IssueNumber, IsAllDigitsWithinSixtyFourBits) {
  struct Case {
    std::string_view issue;
    std::optional<std::uint64_t> value;
    bool sevenDigits;
  };
  const Case cases[] = {
      {"2026001", 2026001, true},   {"7", 7, false},      {"00000010", 10, false},
      {"18446744073709551615", 18446744073709551615u, false}, {"18446744073709551616", std::nullopt, false},
      {"", std::nullopt, false},    {"+1", std::nullopt, false}, {"202600a", std::nullopt, false},
      {"2026 01", std::nullopt, false}, {"-1", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::optional<checks::IssueNumber> number = checks::IssueNumberOf(c.issue);
    ASSERT_EQ(number.has_value(), c.value.has_value()) << c.issue;
    if (!number) continue;
    EXPECT_EQ(number->value, *c.value) << c.issue;
    EXPECT_EQ(number->sevenDigits, c.sevenDigits) << c.issue;
  }
}

TEST(SummaryText, TellsTheWholeFile) {
  struct Case {
    const char* what;
    std::string history;
    std::string summary;
  };
  const Case cases[] = {
      {"well-formed, in order", Draw("2026001") + Draw("2026002"), "共 2 期，每一行都是格式正确的开奖记录，顺序无误"},
      {"newest first", Draw("2026002") + Draw("2026001"),
       "共 2 期，每一行都是格式正确的开奖记录\n文件从新到旧排列；判定需要从旧到新"},
      {"two flagged", Draw("2026001") + "2026002 01\n\n" + Draw("2026003") + Draw("2026003"),
       "共 4 期，2 行有问题：2026002（第 2 行）、2026003（第 5 行）"},
      {"more flagged than it names", "a\nb\nc\nd\n", "共 4 期，4 行有问题：a（第 1 行）、b（第 2 行）、c（第 3 行）等"},
      {"flagged and newest first", Draw("2026009") + "2026005 01\n",
       "共 2 期，1 行有问题：2026005（第 2 行）\n文件从新到旧排列；判定需要从旧到新"},
  };
  for (const Case& c : cases) {
    const history::LineList lines = history::ParseHistory(c.history);
    EXPECT_EQ(words::SummaryText(checks::CheckHistory(lines), lines), c.summary) << c.what;
  }
}

}  // namespace
