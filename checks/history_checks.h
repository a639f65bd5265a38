#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/line_list.h"
#include "checks/fields.h"

namespace checks {

// What the table tells about the history itself. The table shows and
// computes every line as it stands; these checks only say where a line is
// not a well-formed draw, or stands out of order, since every verdict
// compares a draw with the next line.

// What is wrong with a line, the first found in this order.
enum class LineFault : std::uint8_t {
  FieldCount,           // not eight fields
  BadRed,               // a red that is not a two-digit text from 01 to 33
  RepeatedRed,          // a red given twice
  BadBlue,              // a blue that is not a two-digit text from 01 to 16
  RepeatedIssue,        // a whole-number issue equal to the one before
  NotAfterPrevious,     // a whole-number issue smaller than the one before
  MissingDraw,          // a seven-digit issue more than one after the one before, in the same year
  SwappedWithPrevious,  // an issue out of order with the one before, where the two swapped fit their neighbours
};

// Whether a line is a well-formed draw: no LineFault of its own fields.
bool IsWellFormedDraw(std::string_view line);

struct LineFlag {
  int row = 0;   // the draw row, 1 to N
  int line = 0;  // the file's line, from 1
  LineFault fault = LineFault::FieldCount;
  // The field it is about: the field count for FieldCount, the red's field
  // (1 to 6) for BadRed and RepeatedRed; unused for the others.
  int field = 0;
  // How many draws lie between the two issues, for MissingDraw.
  std::uint64_t missing = 0;
};

// An issue that is a whole number: its value, and whether it has the seven
// digits of a year's four and a draw's three.
struct IssueNumber {
  std::uint64_t value = 0;
  bool sevenDigits = false;
};

// The issue's number, if it is all digits (up to 2^64 - 1).
std::optional<IssueNumber> IssueNumberOf(std::string_view issue);

struct HistoryChecks {
  int draws = 0;
  // Every pair of neighbouring issues is whole numbers, and each is smaller
  // than the one before, but for neighbours swapped: told once, in place of
  // a flag on every row, and then a missing draw is looked for downwards.
  bool newestFirst = false;
  // The row of the latest draw, the highest whole-number issue (the last
  // row of those that hold it), and its file line; 0 where no issue is a
  // whole number or the last row's issue is none; the line is taken only
  // where the row is not the last.
  int latestRow = 0;
  int latestLine = 0;
  // At most one a row, in ascending rows.
  std::vector<LineFlag> flags;

  // Whether the last row's exclusions are not the next draw's: the latest
  // draw stands on a line other than the last, as in a file run newest
  // first or one with a new draw added at the top.
  bool LastRowStale() const { return latestRow != 0 && latestRow != draws; }
  // Whether the table has anything to tell about its file.
  bool AnyFault() const { return !flags.empty() || newestFirst || LastRowStale(); }

  // The row's flag, or none.
  const LineFlag* FlagOf(int row) const;
};

// The checks of every line, in one pass over the history, each split into
// fields as the table splits it.
HistoryChecks CheckHistory(const history::LineList& lines);

// The same checks made line by line on lines split elsewhere, so that the
// draw table's fill makes them on its own split of each line.
class LineChecker {
 public:
  explicit LineChecker(int draws);
  // Draw row `row`'s line, split. Rows come 1 to N in turn.
  void Check(int row, const SplitLine& line);
  // What the lines came to, once rows 1 to N were checked.
  HistoryChecks Finish(const history::LineList& lines);

 private:
  HistoryChecks checks_;
  std::vector<LineFlag> fieldFlags_;
  // Each row's issue, where it is a whole number, at index row - 1: the
  // order is judged at the end, both ways, since whether the file runs
  // newest first is known only there, and a swap only from the row after it.
  std::vector<std::optional<IssueNumber>> issues_;
};

}  // namespace checks
