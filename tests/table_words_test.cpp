// What the finished table tells beyond its cells' texts, and its copy.
#include "words/table_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exclusion/formulas.h"
#include "table/columns.h"
#include "worked_example.h"
#include "words/sentences.h"

namespace {

using testing_support::kWorkedExample;
using testing_support::LoadOf;

// The worked example's one trial: draw 1's set 01 12 15 failed on draw 2's
// blue 12, where chance holds 13 times in 16 (a normal approximation gives
// p = erfc(0.3125 / sqrt(3 * 13 / 256) / sqrt 2) = 0.423).
const std::string kWorkedSetRecord =
    "以往整组排除成功 0/1 期（0.0%），随机约 0.8 期（81.2%）\n与随机无明显差别：纯随机也常有这样的差距（p ≈ 0.42）";

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

TEST(TableText, ShowsALongTextByItsBeginning) {
  EXPECT_EQ(words::ShownText("2008131"), "2008131");
  const std::string exact(words::kMaxShownBytes, '7');
  EXPECT_EQ(words::ShownText(exact), exact);
  // "红" takes three bytes: the cut falls inside the last whole one and
  // backs off to its start.
  std::string text(words::kMaxShownBytes - 1, 'a');
  text += "红红";
  EXPECT_EQ(words::ShownText(text), std::string(words::kMaxShownBytes - 1, 'a') + "…");
}

// The worked example: each exclusion column's record at its header, each
// exclusion's derivation and verdict, the next draw's exclusions at the last
// issue.
TEST(TableText, RecordsVerdictsAndPendingExclusions) {
  const load::FormData form = LoadOf(kWorkedExample);
  // Columns 14 to 18 hold slots 5 to 1.
  const char* records[] = {"失败 1/1", "失败 0/1", "失败 1/1", "失败 1/1", "失败 0/1"};
  const char* verdicts[] = {"排除失败：下期蓝号 12", "排除成功：下期蓝号 12", "排除失败：下期蓝号 12",
                            "排除失败：下期蓝号 12", "排除成功：下期蓝号 12"};
  for (int i = 0; i < 5; ++i) {
    const int col = 14 + i;
    for (const auto tells : {words::CellToolTip, words::CellDescription}) {
      // The header tells the column's formula first, then its record.
      const std::string header = tells(form, 0, col);
      EXPECT_NE(header.find(std::string("\n") + records[i] + "\n"), std::string::npos) << header;
      const std::string first = tells(form, 1, col), second = tells(form, 2, col);
      EXPECT_TRUE(StartsWith(first, "第 " + std::to_string(5 - i) + " 号排除 = ")) << first;
      EXPECT_NE(first.find(std::string("\n") + verdicts[i]), std::string::npos) << first;
      EXPECT_EQ(second.substr(second.size() - std::string("\n待开奖").size()), "\n待开奖") << second;
    }
    // The screen reader reads the number itself as the cell's text.
    EXPECT_EQ(words::CellText(form, 2, col), form.MainGrid.TextMatrix(2, col));
  }
  EXPECT_NE(words::CellDescription(form, 1, 14).find("= 5 + 31 + 27 + 13 = 76，除以 16 余 12"), std::string::npos);

  // The last issue tells the next draw's exclusions; the first does not.
  EXPECT_EQ(words::CellToolTip(form, 2, 0), "2008132\n下期排除：01 11 12 13\n" + kWorkedSetRecord);
  EXPECT_EQ(words::CellDescription(form, 2, 0), "期号，下期排除：01 11 12 13\n" + kWorkedSetRecord);
  EXPECT_EQ(words::CellToolTip(form, 1, 0), "2008131");
  EXPECT_EQ(words::CellDescription(form, 1, 0), "期号");

  // 排除失败 is said by the failed cells alone: three of draw 1, each in its
  // tooltip and its description.
  int said = 0;
  for (const auto tells : {words::CellText, words::CellToolTip, words::CellDescription}) {
    for (int row = 0; row < form.MainGrid.Rows(); ++row) {
      for (int col = 0; col < form.MainGrid.Cols(); ++col) said += tells(form, row, col).find("排除失败") != std::string::npos;
    }
  }
  EXPECT_EQ(said, 6);
}

TEST(TableText, OneDrawCannotBeJudgedYet) {
  const load::FormData form = LoadOf(std::string(testing_support::kFirstDraw) + "\r\n");
  for (int col = 14; col < 19; ++col) {
    EXPECT_EQ(words::CellToolTip(form, 0, col), words::ColumnName(form.MainGrid, col) + " = " +
                                                  words::FormulaText(table::SlotOfCol(col)) +
                                                  "\n失败 0/0\n尚无可判定的一期：还没有下一期开奖");
  }
  EXPECT_EQ(words::CellToolTip(form, 1, 0), "2008131\n下期排除：01 12 15");
}

// A flagged line tells what is wrong on its issue, before the next draw's
// exclusions at the last one, on a background of its own; the corner tells
// the whole file.
TEST(TableText, FlaggedIssuesAndTheCorner) {
  const load::FormData form = LoadOf("2008131 27 05 19 31 12 22 09\r\n2008131 05 12 19 22 27 31 12\r\n");
  const std::string flag = "第 2 行的期号与上一行相同，这一期可能重复了";
  EXPECT_EQ(words::CellToolTip(form, 2, 0), "2008131\n" + flag + "\n下期排除：01 11 12 13\n" + kWorkedSetRecord);
  EXPECT_EQ(words::CellDescription(form, 2, 0), "期号，" + flag + "，下期排除：01 11 12 13\n" + kWorkedSetRecord);
  EXPECT_EQ(words::CellToolTip(form, 1, 0), "2008131");
  EXPECT_EQ(words::CellDescription(form, 1, 0), "期号");
  EXPECT_NE(form.Checks.FlagOf(2), nullptr);
  EXPECT_EQ(form.Checks.FlagOf(1), nullptr);
  EXPECT_EQ(words::CellDescription(form, 0, 0), "共 2 期，1 行有问题：2008131（第 2 行）");
  EXPECT_TRUE(words::CellToolTip(form, 0, 0).starts_with("共 2 期，1 行有问题：2008131（第 2 行）\n文件："));
  EXPECT_EQ(words::CellText(form, 0, 0), "期号");

  const load::FormData clean = LoadOf(kWorkedExample);
  EXPECT_EQ(words::CellDescription(clean, 0, 0), "共 2 期，每一行都是格式正确的开奖记录，顺序无误");
  EXPECT_EQ(clean.Checks.FlagOf(2), nullptr);
}

// The real draws, oldest first, one line each (without its end).
std::vector<std::string> RealDraws() {
  std::ifstream file(REAL_DRAWS_FILE, std::ios::binary);
  std::vector<std::string> draws;
  for (std::string line; std::getline(file, line);) draws.push_back(line.substr(0, line.find('\r')));
  return draws;
}

std::string FileOf(const std::vector<std::string>& draws) {
  std::string history;
  for (const std::string& draw : draws) history += draw + "\r\n";
  return history;
}

TEST(RealDraws, WellFormedInOrderAndWithinChance) {
  std::vector<std::string> draws = RealDraws();
  ASSERT_EQ(draws.size(), 243u);
  const load::FormData form = LoadOf(FileOf(draws));
  EXPECT_EQ(words::CellDescription(form, 0, 0), "共 243 期，每一行都是格式正确的开奖记录，顺序无误");
  EXPECT_TRUE(form.Checks.flags.empty());
  // Column 14 fails least often, 9 times in 242 where chance gives 15: within
  // chance still (p = 0.111). Its header names slot 5 and its formula first.
  EXPECT_TRUE(StartsWith(words::CellToolTip(form, 0, 14),
                         "第 5 号排除 = " + words::FormulaText(5) +
                             "\n失败 9/242\n失败率 3.7%，随机为 6.25%\n与随机无明显差别：纯随机也常有这样的差距（p = 0.11）\n"));
  EXPECT_EQ(words::CellToolTip(form, 243, 0),
            "2026096\n下期排除：01 08 12 14\n以往整组排除成功 189/242 期（78.1%），随机约 176.7 期（73.0%）\n"
            "与随机无明显差别：纯随机也常有这样的差距（p ≈ 0.086）");

  // 2026050's blue removed (line 197), 2026060 (line 207) given twice.
  std::vector<std::string> edited = draws;
  ASSERT_EQ(edited[196], "2026050 06 09 25 27 28 30 03");
  edited[196].resize(edited[196].size() - 3);
  ASSERT_TRUE(StartsWith(edited[206], "2026060 "));
  edited.insert(edited.begin() + 207, edited[206]);
  const load::FormData flagged = LoadOf(FileOf(edited));
  EXPECT_EQ(words::CellDescription(flagged, 0, 0), "共 244 期，2 行有问题：2026050（第 197 行）、2026060（第 208 行）");
  std::vector<int> flaggedRows;
  for (int row = 1; row <= 244; ++row) {
    if (flagged.Checks.FlagOf(row)) flaggedRows.push_back(row);
  }
  EXPECT_EQ(flaggedRows, (std::vector<int>{197, 208}));
  EXPECT_EQ(words::CellToolTip(flagged, 197, 0),
            "2026050\n第 197 行有 7 项，应为 8 项：期号、6 个红号和蓝号；表中把最后一项“30”当作蓝号");
  EXPECT_EQ(words::CellToolTip(flagged, 208, 0), "2026060\n第 208 行的期号与上一行相同，这一期可能重复了");

  const std::vector<std::string> reversed(draws.rbegin(), draws.rend());
  const load::FormData newestFirst = LoadOf(FileOf(reversed));
  EXPECT_EQ(words::CellDescription(newestFirst, 0, 0),
            "共 243 期，每一行都是格式正确的开奖记录\n文件从新到旧排列；判定需要从旧到新");
  EXPECT_TRUE(newestFirst.Checks.flags.empty());
  // Its last row is the oldest draw: the set there follows it, not the next.
  const std::string oldest =
      "下期排除：01 09 10 16\n文件从新到旧排列：这是最早的一期，这组排除跟在它之后，并非下一期的排除\n"
      "请把文件各行倒过来，从旧到新排列；新的开奖加在文件末尾\n"
      "以往整组排除成功 163/242 期（67.4%），随机约 176.7 期（73.0%）\n"
      "与随机无明显差别：纯随机也常有这样的差距（p ≈ 0.055）";
  EXPECT_EQ(words::CellToolTip(newestFirst, 243, 0), "2025005\n" + oldest);
  EXPECT_EQ(words::CellDescription(newestFirst, 243, 0), "期号，" + oldest);

  // A new draw added at the top of the file: the last row's set is last
  // week's, and the table tells it there, at the exclusions' headers and at
  // the corner, with the line to move.
  std::vector<std::string> atTop = draws;
  atTop.insert(atTop.begin(), "2026097 01 02 03 04 05 06 07");
  const load::FormData stale = LoadOf(FileOf(atTop));
  EXPECT_TRUE(stale.Checks.LastRowStale());
  EXPECT_EQ(stale.Checks.latestLine, 1);
  const std::string warning =
      "最新的一期 2026097 在第 1 行，不在文件末尾：这组排除跟在最后一行的 2026096 之后，并非下一期的排除\n"
      "请把第 1 行移到文件末尾；新的开奖应加在文件末尾";
  EXPECT_TRUE(words::CellToolTip(stale, 244, 0).starts_with("2026096\n下期排除：01 08 12 14\n" + warning + "\n"));
  for (int col = table::kDrawCols; col < table::kTableCols; ++col) {
    EXPECT_TRUE(words::CellToolTip(stale, 244, col).ends_with("待开奖\n" + warning)) << col;
    EXPECT_TRUE(words::CellToolTip(stale, 0, col).ends_with("\n文件顺序有误：这些记录按文件顺序计算，不能当真")) << col;
    EXPECT_EQ(words::CellToolTip(form, 0, col).find("文件顺序有误"), std::string::npos) << col;
  }
  EXPECT_EQ(words::CellDescription(stale, 0, 0),
            "共 244 期，1 行有问题：2025005（第 2 行）\n"
            "最新的一期 2026097 在第 1 行而非最后一行：表中的判定和下期排除按文件顺序计算，顺序有误");
}

// The real draws saved as Windows saves "Unicode", UTF-16 with its mark,
// in either byte order: the same table, cell for cell, as from UTF-8.
TEST(RealDraws, AsUtf16GiveTheSameTable) {
  std::ifstream file(REAL_DRAWS_FILE, std::ios::binary);
  const std::string utf8((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  const load::FormData expected = LoadOf(utf8);
  for (const bool bigEndian : {false, true}) {
    std::string utf16 = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : utf8) utf16 += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    const load::FormData form = LoadOf(utf16);
    ASSERT_EQ(form.MainGrid.Rows(), expected.MainGrid.Rows());
    ASSERT_EQ(form.MainGrid.Cols(), expected.MainGrid.Cols());
    for (int row = 0; row < form.MainGrid.Rows(); ++row) {
      for (int col = 0; col < form.MainGrid.Cols(); ++col) {
        ASSERT_EQ(form.MainGrid.TextMatrix(row, col), expected.MainGrid.TextMatrix(row, col)) << row << "," << col;
        ASSERT_EQ(form.MainGrid.CellForeColor(row, col), expected.MainGrid.CellForeColor(row, col)) << row << "," << col;
      }
    }
    EXPECT_EQ(words::CellDescription(form, 0, 0), words::CellDescription(expected, 0, 0));
  }
}

// The corner's tooltip tells what its description tells, then the file
// shown and when it was last changed.
TEST(TableText, CornerNamesTheFileAndWhenItChanged) {
  const load::FormData form = LoadOf(kWorkedExample);
  EXPECT_TRUE(form.SourcePath.ends_with("HisData.txt")) << form.SourcePath;
  const std::time_t now = std::time(nullptr);
  EXPECT_LE(std::abs(static_cast<long long>(form.SourceModified - now)), 60);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", std::localtime(&form.SourceModified));
  EXPECT_EQ(words::FileShownText(form.SourcePath, form.SourceModified),
            "\n文件：" + form.SourcePath + "\n最后修改：" + when);
  EXPECT_EQ(words::CellToolTip(form, 0, 0),
            words::CellDescription(form, 0, 0) + words::FileShownText(form.SourcePath, form.SourceModified));
  EXPECT_TRUE(words::FileShownText("/a/HisData.txt", 0).starts_with("\n文件：/a/HisData.txt\n最后修改："));
}

// What each column's header says it holds; the copy's line of names.
TEST(TableText, HeadersNameTheirColumns) {
  const load::FormData form = LoadOf(kWorkedExample);
  struct Case {
    int col;
    const char* name;
    const char* tells;
  };
  const Case cases[] = {
      // The corner tells the whole file.
      {0, "期号", "共 2 期，每一行都是格式正确的开奖记录，顺序无误"},
      {1, "红1", "红1：第 1 个开出的红球"},
      {6, "红6", "红6：第 6 个开出的红球"},
      {7, "升序红1", "升序红1：最小的红球"},
      {9, "升序红3", "升序红3：第 3 小的红球"},
      {12, "升序红6", "升序红6：最大的红球"},
      {13, "蓝", "蓝：开出的蓝球"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(words::ColumnName(form.MainGrid, c.col), c.name) << c.col;
    // The corner's tooltip ends with the file shown.
    const std::string file = c.col == 0 ? words::FileShownText(form.SourcePath, form.SourceModified) : "";
    EXPECT_EQ(words::CellToolTip(form, 0, c.col), c.tells + file) << c.col;
    // The header's own text stays as the table has it.
    EXPECT_EQ(words::CellText(form, 0, c.col), form.MainGrid.TextMatrix(0, c.col)) << c.col;
  }
  EXPECT_EQ(words::CellDescription(form, 0, 7), "升序红1：最小的红球");
  // Columns 14 to 18 hold slots 5 to 1: each header names its slot and its
  // formula, by the same words as the slot's derivations, before its record.
  for (int slot = 1; slot <= 5; ++slot) {
    const int col = table::ExclusionCol(slot);
    const std::string name = "第 " + std::to_string(slot) + " 号排除";
    EXPECT_EQ(words::ColumnName(form.MainGrid, col), name);
    EXPECT_EQ(words::CellText(form, 0, col), "");
    const std::string header = words::CellToolTip(form, 0, col);
    EXPECT_TRUE(StartsWith(header, name + " = " + words::FormulaText(slot) + "\n失败 ")) << header;
    EXPECT_TRUE(StartsWith(words::CellToolTip(form, 1, col), name + " = ")) << words::CellToolTip(form, 1, col);
  }
}

// A history of `count` draws of the reds 27 05 19 31 12 22, whose exclusions
// are 01 12 12 15 12, each with blue 09 (no exclusion fails) but those given.
std::string SameRedsHistory(int count, std::initializer_list<std::pair<int, const char*>> blues = {}) {
  std::string history;
  for (int draw = 1; draw <= count; ++draw) {
    const char* blue = "09";
    for (const auto& [at, given] : blues) blue = at == draw ? given : blue;
    history += std::to_string(2008000 + draw) + " 27 05 19 31 12 22 " + blue + "\r\n";
  }
  return history;
}

// Five columns tested at once: a column told as better or worse than chance
// also tells its p-value adjusted by Holm's step-down over the five, and
// whether the difference holds after it. None failing in N trials has
// p = 0.022 for 70 and 0.0097 for 80; the smallest of five counts five
// times.
TEST(TableText, ExclusionHeadersTellTheFiveTestsAtOnce) {
  const std::string fades = "\n五列同时检验，经 Holm 校正后 p = 0.11：差别不再明显，五列中碰巧有一列如此并不稀奇\n最近";
  const std::string holds = "\n五列同时检验，经 Holm 校正后 p = 0.049：差别仍然明显\n最近";
  // Five failures of slot 1 in 80 trials are what chance gives: four equal
  // p-values of 0.0097 remain, the smallest of which counts five times.
  const std::string slot1Fails = SameRedsHistory(81, {{3, "01"}, {9, "01"}, {27, "01"}, {40, "01"}, {66, "01"}});
  struct Case {
    const char* what;
    std::string history;
    int slot;
    std::string told;  // the lines from the test's words on; "" for none beyond them
  };
  const Case cases[] = {
      {"60 trials, within chance", SameRedsHistory(61), 5, ""},
      {"70 trials, better than chance alone", SameRedsHistory(71), 5,
       "明显好于随机：纯随机很少这样好（p = 0.022）" + fades},
      {"80 trials, better than chance among the five", SameRedsHistory(81), 3,
       "明显好于随机：纯随机很少这样好（p = 0.0097）" + holds},
      {"the four columns that never failed", slot1Fails, 2, "明显好于随机：纯随机很少这样好（p = 0.0097）" + holds},
      {"the column within chance beside them", slot1Fails, 1, ""},
  };
  for (const Case& c : cases) {
    const std::string header = words::CellToolTip(LoadOf(c.history), 0, table::ExclusionCol(c.slot));
    if (c.told.empty()) {
      EXPECT_NE(header.find("与随机无明显差别"), std::string::npos) << c.what << ": " << header;
      EXPECT_EQ(header.find("Holm"), std::string::npos) << c.what << ": " << header;
    } else {
      EXPECT_NE(header.find("\n" + c.told), std::string::npos) << c.what << ": " << header;
    }
  }
}

class CopyTest : public testing::Test {
 protected:
  using Blocks = std::vector<words::CellBlock>;
  struct Case {
    const char* what;
    Blocks selection;
    std::string copy;
  };
  // A three-draw history: draws 1 and 2 each have exclusions that the next
  // blue (12, then 01) proves wrong.
  const load::FormData form_ = LoadOf(std::string(kWorkedExample) + "2008133 01 02 03 04 05 06 01\r\n");
};

TEST_F(CopyTest, CopiesTheSelectionAsTabSeparatedLinesBehindTheirIssues) {
  const std::string names = "期号\t红1\t红2\t红3\t红4\t红5\t红6\t升序红1\t升序红2\t升序红3\t升序红4\t升序红5\t升序红6\t蓝\t"
                            "第 5 号排除\t第 4 号排除\t第 3 号排除\t第 2 号排除\t第 1 号排除";
  const std::string draws[] = {
      "2008131\t27\t05\t19\t31\t12\t22\t05\t12\t19\t22\t27\t31\t09\t12\t15\t12\t12\t01",
      "2008132\t05\t12\t19\t22\t27\t31\t05\t12\t19\t22\t27\t31\t12\t11\t13\t12\t12\t01",
      "2008133\t01\t02\t03\t04\t05\t06\t01\t02\t03\t04\t05\t06\t01\t04\t15\t06\t15\t10"};
  const Case cases[] = {
      {"nothing", {}, ""},
      {"one cell", {{2, 13, 2, 13}}, "2008132\t12"},
      {"draw 1's and draw 2's first two reds", {{1, 1, 2, 2}}, "2008131\t27\t05\n2008132\t05\t12"},
      {"two cells apart: the cells between them stay empty, the rows between them keep their issue",
       {{1, 1, 1, 1}, {3, 3, 3, 3}},
       "2008131\t27\t\t\n2008132\t\t\t\n2008133\t\t\t03"},
      {"a block of the issue column itself: the issue once", {{2, 0, 2, 1}}, "2008132\t05"},
      {"every draw but one is no whole column", {{1, 13, 2, 13}}, "2008131\t09\n2008132\t12"},
      {"the whole table, with the line of names", {{1, 1, 3, 18}}, names + "\n" + draws[0] + "\n" + draws[1] + "\n" + draws[2]},
      {"two whole columns apart: the names of those two",
       {{1, 13, 3, 13}, {1, 18, 3, 18}},
       "期号\t蓝\t\t\t\t\t第 1 号排除\n2008131\t09\t\t\t\t\t01\n2008132\t12\t\t\t\t\t01\n2008133\t01\t\t\t\t\t10"},
  };
  for (const Case& c : cases) EXPECT_EQ(words::CopyText(form_, c.selection), c.copy) << c.what;
}

// The HTML flavour holds the same cells, each in its colour, a failed
// exclusion underlined; texts escaped.
TEST_F(CopyTest, CopiesTheSameCellsAsAnHtmlTableInTheirColours) {
  // A cell with a text is marked as text for either spreadsheet; a coloured
  // one carries its colour in CSS and in a <font>.
  const std::string open = "<td class=\"text\" sdnum=\"2052;0;@\"";
  const auto td = [&](std::string_view text, std::string_view rgb = {}) {
    if (rgb.empty()) return open + ">" + std::string(text) + "</td>";
    return open + " style=\"color:#" + std::string(rgb) + "\"><font color=\"#" + std::string(rgb) + "\">" +
           std::string(text) + "</font></td>";
  };
  // A failed exclusion: red, and underlined in CSS and by a <u>.
  const auto failed = [&](std::string_view text) {
    return open + " style=\"color:#ff0000;text-decoration:underline\"><font color=\"#ff0000\"><u>" +
           std::string(text) + "</u></font></td>";
  };
  const std::string empty = "<td></td>";
  const Case cases[] = {
      {"nothing", {}, ""},
      {"draw 1's last red, first ascending red, blue and its failed slot 5",
       {{1, 6, 1, 7}, {1, 13, 1, 14}},
       "<tr>" + td("2008131") + td("22", "ff0000") + td("05", "ff00ff") + empty + empty + empty + empty + empty +
           td("09", "0000ff") + failed("12") + "</tr>"},
      {"a slot that held: no colour", {{1, 15, 1, 15}}, "<tr>" + td("2008131") + td("15") + "</tr>"},
      {"a whole column: the names as header cells",
       {{1, 18, 3, 18}},
       "<tr><th>期号</th><th>第 1 号排除</th></tr><tr>" + td("2008131") + td("01") + "</tr><tr>" + td("2008132") +
           failed("01") + "</tr><tr>" + td("2008133") + td("10") + "</tr>"},
  };
  const std::string begin =
      "<html><head><meta charset=\"utf-8\"><style>.text{mso-number-format:\"\\@\"}</style></head><body><table>";
  const std::string end = "</table></body></html>";
  for (const Case& c : cases) {
    const std::string html = words::CopyHtml(form_, c.selection);
    EXPECT_EQ(html, c.copy.empty() ? "" : begin + c.copy + end) << c.what;
  }
  const load::FormData odd = LoadOf("<b>&\"x\" 27 05 19 31 12 22 09\r\n");
  EXPECT_NE(words::CopyHtml(odd, Blocks{{1, 1, 1, 1}}).find(td("&lt;b&gt;&amp;&quot;x&quot;")), std::string::npos);
}

}  // namespace
