#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exclusion/formulas.h"
#include "exclusion/record.h"
#include "history/line_list.h"
#include "checks/history_checks.h"
#include "texts/file_words.h"

namespace words {

// The sentences of the exclusions and of the history's checks, in UTF-8,
// each from the numbers and plain structs that exclusion/ and table/ give.

// A red cell's column (1 to 12) by its name: "红1" to "红6" for the reds as
// drawn, "升序红1" to "升序红6" for the same reds ascending.
std::string RedCellName(int col);

// Slot `slot`'s formula (1 to 5) by the names of the cells it reads, as a
// derivation begins: "升序红3的个位 + 升序红2的个位 + 升序红2数字和的个位 + 3".
std::string FormulaText(int slot);

// How slot `slot` (1 to 5) of a row came out of its cells, in a few lines:
// the formula, the values it took with any rounding, and the reduction.
std::string DescribeSlot(const exclusion::RowArithmetic& arithmetic, int slot);

// "排除失败", "排除成功" or "待开奖", with the next draw's blue where there is
// one (its first 32 bytes).
std::string VerdictText(exclusion::Verdict verdict, std::string_view nextBlue);

// A test against chance in words a player understands, with its p-value:
// within chance at p >= 0.05, else better or worse than chance; approximate
// marks a p-value that an approximation gave.
std::string ChanceText(double pValue, bool better, bool approximate = false);

// "失败 K/N", then the rate against chance and whether the difference is
// more than chance gives, the last 30 trials and the runs. Given the
// column's p-value adjusted over the five columns tested at once, a
// difference told as more than chance gives is told with it too, and
// whether it holds after it.
std::string RecordText(const exclusion::ColumnRecord& record, std::optional<double> adjustedP = std::nullopt);

// How often a draw's set held, against what chance gives for sets of those
// sizes; empty while there is no trial.
std::string SetRecordText(const exclusion::SetRecord& record);

// The last draw's exclusions as a set, ascending: "下期排除：01 12 15".
std::string PendingText(const exclusion::SlotTable& exclusions);

// What a flag tells on its issue cell: one short sentence, with the line's
// number in the file, and for a fault in its fields the line's TypingText.
std::string FlagText(const checks::LineFlag& flag, const history::LineList& lines);

// Why the last row's exclusions are not the next draw's, and what to do,
// where the file's order makes it so: a line each; empty where they are.
std::string LastRowWarning(const checks::HistoryChecks& checks, const history::LineList& lines);

// The file shown and when it was last changed, in local time to the minute,
// as the corner's tooltip ends.
std::string FileShownText(std::string_view path, std::int64_t modifiedSeconds);

// What the table's corner tells of the whole file: how many draws, and that
// every line is a well-formed draw in order, or how many lines are flagged
// and the first few of them, and that the file runs newest first or has its
// latest draw on a line other than the last.
std::string SummaryText(const checks::HistoryChecks& checks, const history::LineList& lines);

}  // namespace words
