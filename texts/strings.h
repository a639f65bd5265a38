#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace texts {

// Every fixed text that the table tells (its headers and their
// explanations, its cells' tooltips and descriptions, the last issue's, the
// corner's and the copy's), in one table, so that a translation replaces
// this table alone. A "{}" stands for a value the sentence takes there, in
// the order given.
struct Strings {
  // The header row: the issue column's, each red's by its place in its
  // group of six (both groups alike), the blue's.
  std::string_view issueHeader = "期号";
  std::string_view redHeader = "红{}";
  std::string_view blueHeader = "蓝";

  // Columns. A red as drawn is named as its header reads, redHeader.
  std::string_view orderedRed = "升序红{}";
  std::string_view exclusionColumn = "第 {} 号排除";
  std::string_view drawnRedHolds = "{}：第 {} 个开出的红球";
  std::string_view smallestRedHolds = "{}：最小的红球";
  std::string_view largestRedHolds = "{}：最大的红球";
  std::string_view orderedRedHolds = "{}：第 {} 小的红球";
  std::string_view blueHolds = "{}：开出的蓝球";
  std::string_view formulaOfColumn = "{} = {}";

  // A formula's terms, by the names of the cells they read.
  std::string_view termSeparator = " + ";
  std::string_view onesDigit = "{}的个位";
  std::string_view tensDigit = "{}的十位";
  std::string_view digitSumOnes = "{}数字和的个位";

  // An exclusion's derivation and verdict.
  std::string_view derivation = "{} = {}\n= {} = {}";
  std::string_view roundedTo = "，取整为 {}";
  std::string_view remainderOf16 = "，除以 16 余 {}";
  std::string_view lowFourBits = "，按二进制取低 4 位得 {}";
  std::string_view zeroIs16 = "，记作 16";
  std::string_view roundedCells = "\n（取整：{}）";
  std::string_view roundedCell = "{} {} → {}";
  std::string_view listSeparator = "，";
  std::string_view failed = "排除失败：下期蓝号 {}";
  std::string_view held = "排除成功：下期蓝号 {}";
  std::string_view pending = "待开奖";

  // A column's record and the draws' sets.
  std::string_view failures = "失败 {}/{}";
  std::string_view noTrialYet = "\n尚无可判定的一期：还没有下一期开奖";
  std::string_view failureRate = "\n失败率 {}，随机为 6.25%";
  std::string_view recentFailures = "\n最近 {} 期失败 {} 次";
  std::string_view runs = "\n当前连续成功 {} 期，最长 {} 期";
  std::string_view setsHeld = "以往整组排除成功 {}/{} 期（{}），随机约 {} 期（{}）";
  std::string_view nextExclusions = "下期排除：{}";

  // A test against chance.
  std::string_view tinyP = "p < 0.0001";
  std::string_view exactP = "p = {}";
  std::string_view approximateP = "p ≈ {}";
  std::string_view withinChance = "与随机无明显差别：纯随机也常有这样的差距（{}）";
  std::string_view betterThanChance = "明显好于随机：纯随机很少这样好（{}）";
  std::string_view worseThanChance = "明显差于随机：纯随机很少这样差（{}）";
  std::string_view holdsAcrossColumns = "\n五列同时检验，经 Holm 校正后 {}：差别仍然明显";
  std::string_view fadesAcrossColumns = "\n五列同时检验，经 Holm 校正后 {}：差别不再明显，五列中碰巧有一列如此并不稀奇";

  // The history's checks: a flagged line, and the whole file at the corner.
  std::string_view fileLine = "第 {} 行";
  std::string_view emptyLine = "{}是空的";
  std::string_view fieldCount = "{}有 {} 项，应为 8 项：期号、6 个红号和蓝号；表中把最后一项{}当作蓝号";
  std::string_view badRed = "{}的第 {} 个红号{}不是 01–33 的两位数";
  std::string_view badRedLeftOut = "，升序红号中没有它";
  std::string_view repeatedRed = "{}的红号 {} 重复出现";
  std::string_view badBlue = "{}的蓝号{}不是 01–16 的两位数";
  std::string_view badBlueHeldBefore = "，上一期的排除都算作成功";
  std::string_view repeatedIssue = "{}的期号与上一行相同，这一期可能重复了";
  std::string_view issueBeforePrevious = "{}的期号小于上一行的 {}，顺序有误";
  std::string_view missingDraws = "{}的期号与上一行的 {} 之间缺了 {} 期，可能漏记了";
  std::string_view swappedWithPrevious = "{}的期号 {} 与上一行的 {} 前后颠倒，两行应对调";
  std::string_view separatedBy = "\n这一行的各项之间用了{}；各项之间只应有一个半角空格";
  std::string_view tabMistake = "制表符";
  std::string_view spaceRunMistake = "连续两个或更多空格";
  std::string_view commaMistake = "逗号或顿号（, 、 ，）";
  std::string_view fullWidthSpaceMistake = "全角空格";
  std::string_view notADraw = "\n这一行不是开奖记录：每行应为期号、6 个红号和蓝号，以一个半角空格分隔，如 2008131 27 05 19 31 12 22 09";
  std::string_view typedAs = "\n应写作：{}";
  std::string_view quoted = "“{}”";
  std::string_view fileShown = "\n文件：{}\n最后修改：{}";
  std::string_view draws = "共 {} 期";
  std::string_view allWellFormed = "，每一行都是格式正确的开奖记录";
  std::string_view inOrder = "，顺序无误";
  std::string_view flaggedLines = "，{} 行有问题：";
  std::string_view flaggedIssue = "{}（第 {} 行）";
  std::string_view namedSeparator = "、";
  std::string_view andMore = "等";
  std::string_view newestFirst = "\n文件从新到旧排列；判定需要从旧到新";
  std::string_view setAfterOldest = "文件从新到旧排列：这是最早的一期，这组排除跟在它之后，并非下一期的排除";
  std::string_view reverseTheFile = "请把文件各行倒过来，从旧到新排列；新的开奖加在文件末尾";
  std::string_view latestNotLast = "最新的一期 {} 在第 {} 行，不在文件末尾：这组排除跟在最后一行的 {} 之后，并非下一期的排除";
  std::string_view addAtTheEnd = "请把第 {} 行移到文件末尾；新的开奖应加在文件末尾";
  std::string_view latestNotLastAtCorner = "\n最新的一期 {} 在第 {} 行而非最后一行：表中的判定和下期排除按文件顺序计算，顺序有误";
  std::string_view recordsOutOfOrder = "\n文件顺序有误：这些记录按文件顺序计算，不能当真";

  // The load's failures, after their kind: the file and its line, what is
  // wrong, and what to do.
  std::string_view failureAt = "{} 第 {} 行";
  std::string_view emptyHistory = "{} 中没有一期开奖记录\n请在其中每行写一期：期号、6 个红号和蓝号，以一个半角空格分隔，从旧到新，如 2008131 27 05 19 31 12 22 09";
  std::string_view spacesLine = "只有空格，没有期号，读取到此为止\n请删去这一行，或在其中写上这一期的开奖记录";
  std::string_view tooManyFields = "有 {} 项，表格放不下：每行应为 8 项，期号、6 个红号和蓝号";
  std::string_view mendTheLine = "\n请改正这一行";
  std::string_view makeItReadable = "\n请让它成为本用户可读的普通文件（不是文件夹），或指向这样一个文件的链接";
  std::string_view keepOnlyTheDraws = "\n历史记录文件只应有开奖记录，每行一期：32767 期约 1 MiB";
  std::string_view tooManyDraws = "{} 中的开奖记录超过 {} 期\n请删去最早的一些记录，只留最近的 {} 期";
  std::string_view overflowingRed = "的第 {} 个红号“{}”太大，计算排除号时出错（{}）\n红号应为 01–33 的两位数：请改正这一项";

  // A text told by its beginning.
  std::string_view cut = "…";
};

inline constexpr Strings kStrings;

// pattern with each "{}" replaced by the next of values, in order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// A text told by its beginning: at most maxBytes of it, cut at a character
// boundary and followed by "…".
std::string Beginning(std::string_view text, std::size_t maxBytes);

// A field or an issue as a sentence names it: a field may be as long as its
// line.
std::string Named(std::string_view text);

}  // namespace texts
