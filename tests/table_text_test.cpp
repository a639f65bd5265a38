// What the finished table tells beyond its cells' texts, and its copy.
#include "app/table_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "worked_example.h"

namespace {

using testing_support::kWorkedExample;
using testing_support::LoadOf;

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The worked example's one trial: draw 1's set 01 12 15 failed on draw 2's
// blue 12, where chance holds 13 times in 16 (a normal approximation gives
// p = erfc(0.3125 / sqrt(3 * 13 / 256) / sqrt 2) = 0.423).
const std::string kWorkedSetRecord =
    "以往整组排除成功 0/1 期（0.0%），随机约 0.8 期（81.2%）\n与随机无明显差别：纯随机也常有这样的差距（p ≈ 0.42）";

TEST(TableText, ShowsALongTextByItsBeginning) {
  EXPECT_EQ(app::ShownText("2008131"), "2008131");
  const std::string exact(app::kMaxShownBytes, '7');
  EXPECT_EQ(app::ShownText(exact), exact);
  // "红" takes three bytes: the cut falls inside the last whole one and
  // backs off to its start.
  std::string text(app::kMaxShownBytes - 1, 'a');
  text += "红红";
  EXPECT_EQ(app::ShownText(text), std::string(app::kMaxShownBytes - 1, 'a') + "…");
}

// The worked example: each exclusion column's record at its header, each
// exclusion's derivation and verdict, the next draw's exclusions at the last
// issue.
TEST(TableText, RecordsVerdictsAndPendingExclusions) {
  const app::FormData form = LoadOf(kWorkedExample);
  // Columns 14 to 18 hold slots 5 to 1.
  const char* records[] = {"失败 1/1", "失败 0/1", "失败 1/1", "失败 1/1", "失败 0/1"};
  const char* verdicts[] = {"排除失败：下期蓝号 12", "排除成功：下期蓝号 12", "排除失败：下期蓝号 12",
                            "排除失败：下期蓝号 12", "排除成功：下期蓝号 12"};
  for (int i = 0; i < 5; ++i) {
    const int col = 14 + i;
    for (const auto tells : {app::CellToolTip, app::CellDescription}) {
      EXPECT_TRUE(StartsWith(tells(form, 0, col), records[i] + std::string("\n"))) << tells(form, 0, col);
      const std::string first = tells(form, 1, col), second = tells(form, 2, col);
      EXPECT_TRUE(StartsWith(first, "第 " + std::to_string(5 - i) + " 号排除 = ")) << first;
      EXPECT_NE(first.find(std::string("\n") + verdicts[i]), std::string::npos) << first;
      EXPECT_EQ(second.substr(second.size() - std::string("\n待开奖").size()), "\n待开奖") << second;
    }
    // The screen reader reads the number itself as the cell's text.
    EXPECT_EQ(app::CellText(form, 2, col), form.MainGrid.TextMatrix(2, col));
  }
  EXPECT_NE(app::CellDescription(form, 1, 14).find("= 5 + 31 + 27 + 13 = 76，÷ 16 余 12 → 12"), std::string::npos);

  // The last issue tells the next draw's exclusions; the first does not.
  EXPECT_EQ(app::CellToolTip(form, 2, 0), "2008132\n下期排除：01 11 12 13\n" + kWorkedSetRecord);
  EXPECT_EQ(app::CellDescription(form, 2, 0), "期号，下期排除：01 11 12 13\n" + kWorkedSetRecord);
  EXPECT_EQ(app::CellToolTip(form, 1, 0), "2008131");
  EXPECT_EQ(app::CellDescription(form, 1, 0), "期号");

  // 排除失败 is said by the failed cells alone: three of draw 1, each in its
  // tooltip and its description.
  int said = 0;
  for (const auto tells : {app::CellText, app::CellToolTip, app::CellDescription}) {
    for (int row = 0; row < form.MainGrid.Rows(); ++row) {
      for (int col = 0; col < form.MainGrid.Cols(); ++col)
        said += tells(form, row, col).find("排除失败") != std::string::npos;
    }
  }
  EXPECT_EQ(said, 6);
}

TEST(TableText, OneDrawCannotBeJudgedYet) {
  const app::FormData form = LoadOf("2008131 27 05 19 31 12 22 09\r\n");
  for (int col = 14; col < 19; ++col) {
    EXPECT_EQ(app::CellToolTip(form, 0, col), "失败 0/0\n尚无可判定的一期：还没有下一期开奖");
  }
  EXPECT_EQ(app::CellToolTip(form, 1, 0), "2008131\n下期排除：01 12 15");
}

// A flagged line tells what is wrong on its issue, before the next draw's
// exclusions at the last one, on a background of its own; the corner tells
// the whole file.
TEST(TableText, FlaggedIssuesAndTheCorner) {
  const app::FormData form = LoadOf("2008131 27 05 19 31 12 22 09\r\n2008131 05 12 19 22 27 31 12\r\n");
  const std::string flag = "第 2 行的期号与上一行相同，这一期可能重复了";
  EXPECT_EQ(app::CellToolTip(form, 2, 0), "2008131\n" + flag + "\n下期排除：01 11 12 13\n" + kWorkedSetRecord);
  EXPECT_EQ(app::CellDescription(form, 2, 0), "期号，" + flag + "，下期排除：01 11 12 13\n" + kWorkedSetRecord);
  EXPECT_EQ(app::CellToolTip(form, 1, 0), "2008131");
  EXPECT_EQ(app::CellDescription(form, 1, 0), "期号");
  EXPECT_EQ(app::CellBackground(form, 2, 0), app::kFlagBackground);
  for (const auto& [row, col] : {std::pair{0, 0}, {1, 0}, {2, 1}, {2, 13}, {0, 14}}) {
    EXPECT_EQ(app::CellBackground(form, row, col), std::nullopt) << row << ", " << col;
  }
  for (const auto tells : {app::CellToolTip, app::CellDescription}) {
    EXPECT_EQ(tells(form, 0, 0), "共 2 期，1 行有问题：2008131（第 2 行）");
  }
  EXPECT_EQ(app::CellText(form, 0, 0), "期号");

  const app::FormData clean = LoadOf(kWorkedExample);
  EXPECT_EQ(app::CellToolTip(clean, 0, 0), "共 2 期，每一行都是格式正确的开奖记录，顺序无误");
  EXPECT_EQ(app::CellBackground(clean, 2, 0), std::nullopt);
}

// The real draws, oldest first, one line each (without its end).
std::vector<std::string> RealDraws() {
  std::ifstream file(REAL_DRAWS_FILE, std::ios::binary);
  std::vector<std::string> draws;
  for (std::string line; std::getline(file, line);) draws.push_back(line.substr(0, line.find('\r')));
  return draws;
}

std::string HistoryOf(const std::vector<std::string>& draws) {
  std::string history;
  for (const std::string& draw : draws) history += draw + "\r\n";
  return history;
}

TEST(RealDraws, WellFormedInOrderAndWithinChance) {
  std::vector<std::string> draws = RealDraws();
  ASSERT_EQ(draws.size(), 243u);
  const app::FormData form = LoadOf(HistoryOf(draws));
  EXPECT_EQ(app::CellToolTip(form, 0, 0), "共 243 期，每一行都是格式正确的开奖记录，顺序无误");
  EXPECT_TRUE(form.Checks.flags.empty());
  // Column 14 fails least often, 9 times in 242 where chance gives 15: within
  // chance still (p = 0.111).
  EXPECT_TRUE(
      StartsWith(app::CellToolTip(form, 0, 14),
                 "失败 9/242\n失败率 3.7%，随机为 6.25%\n与随机无明显差别：纯随机也常有这样的差距（p = 0.11）\n"));
  EXPECT_EQ(app::CellToolTip(form, 243, 0),
            "2026096\n下期排除：01 08 12 14\n以往整组排除成功 189/242 期（78.1%），随机约 176.7 期（73.0%）\n"
            "与随机无明显差别：纯随机也常有这样的差距（p ≈ 0.086）");

  // 2026050's blue removed (line 197), 2026060 (line 207) given twice.
  std::vector<std::string> edited = draws;
  ASSERT_EQ(edited[196], "2026050 06 09 25 27 28 30 03");
  edited[196].resize(edited[196].size() - 3);
  ASSERT_TRUE(StartsWith(edited[206], "2026060 "));
  edited.insert(edited.begin() + 207, edited[206]);
  const app::FormData flagged = LoadOf(HistoryOf(edited));
  EXPECT_EQ(app::CellToolTip(flagged, 0, 0), "共 244 期，2 行有问题：2026050（第 197 行）、2026060（第 208 行）");
  std::vector<int> flaggedRows;
  for (int row = 1; row <= 244; ++row) {
    if (app::CellBackground(flagged, row, 0)) flaggedRows.push_back(row);
  }
  EXPECT_EQ(flaggedRows, (std::vector<int>{197, 208}));
  EXPECT_EQ(app::CellToolTip(flagged, 197, 0),
            "2026050\n第 197 行有 7 项，应为 8 项：期号、6 个红号和蓝号；表中把最后一项“30”当作蓝号");
  EXPECT_EQ(app::CellToolTip(flagged, 208, 0), "2026060\n第 208 行的期号与上一行相同，这一期可能重复了");

  const std::vector<std::string> reversed(draws.rbegin(), draws.rend());
  const app::FormData newestFirst = LoadOf(HistoryOf(reversed));
  EXPECT_EQ(app::CellToolTip(newestFirst, 0, 0),
            "共 243 期，每一行都是格式正确的开奖记录\n文件从新到旧排列；判定需要从旧到新");
  EXPECT_TRUE(newestFirst.Checks.flags.empty());
}

TEST(TableText, CopiesTheSelectionAsTabSeparatedLines) {
  const app::FormData form = LoadOf(kWorkedExample);
  using Blocks = std::vector<app::CellBlock>;
  struct Case {
    const char* what;
    Blocks selection;
    std::string copy;
  };
  const Case cases[] = {
      {"nothing", {}, ""},
      {"draw 1's and draw 2's first two reds", {{1, 1, 2, 2}}, "27\t05\n05\t12"},
      {"two cells apart: the cells between them stay empty", {{1, 1, 1, 1}, {2, 3, 2, 3}}, "27\t\t\n\t\t19"},
      {"the whole table, the exclusions included",
       {{1, 1, 2, 18}},
       "27\t05\t19\t31\t12\t22\t05\t12\t19\t22\t27\t31\t09\t12\t15\t12\t12\t01\n"
       "05\t12\t19\t22\t27\t31\t05\t12\t19\t22\t27\t31\t12\t11\t13\t12\t12\t01"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::CopyText(form, c.selection), c.copy) << c.what;
}

}  // namespace
