/*
 * Flags at most one fault per row of a draw history: a bad field or, failing that, an issue out of
 * step with the row before. CheckHistory splits each line, passes it to LineChecker::Check in
 * ascending row order and calls Finish once at the end. Whether the file runs oldest or newest
 * first is known only after the last row, so Check gathers order faults for both directions;
 * Finish then picks one list and merges it with the field faults.
 */
#include "table/history_checks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "table/fields.h"

namespace table {

namespace {

constexpr int kDrawFields = 8;
constexpr int kBlueField = 7;
constexpr std::size_t kIssueDigits = 7;

struct Fault {
  LineFault fault;
  // The faulty field's index, 1 to 7, but for FieldCount the number of fields found.
  int field = 0;
};

// What is wrong with the fields of one line, if anything. A red out of
// range is told before a repeated one, wherever it stands.
std::optional<Fault> FieldFault(const SplitLine& line) {
  if (line.count != kDrawFields) return Fault{LineFault::FieldCount, line.count};
  int repeated = 0;
  std::uint64_t seen = 0;
  for (int j = 1; j < kBlueField; ++j) {
    const int red = line.twoDigitValues[static_cast<std::size_t>(j)];
    if (red < 1 || red > 33) return Fault{LineFault::BadRed, j};
    // The range check above keeps the shift between 1 and 33, within the 64 bits.
    const std::uint64_t bit = std::uint64_t{1} << red;
    if ((seen & bit) && repeated == 0) repeated = j;
    seen |= bit;
  }
  if (repeated > 0) return Fault{LineFault::RepeatedRed, repeated};
  const int blue = line.twoDigitValues[kBlueField];
  if (blue < 1 || blue > 16) return Fault{LineFault::BadBlue, kBlueField};
  return std::nullopt;
}

// How many draws lie between two issues of the same year, the earlier one
// first; 0 where they are neighbours or not of one year.
std::uint64_t MissingBetween(const IssueNumber& earlier, const IssueNumber& later) {
  constexpr std::uint64_t kDrawsOfAYear = 1000;
  const bool sameYear = earlier.sevenDigits && later.sevenDigits &&
                        earlier.value / kDrawsOfAYear == later.value / kDrawsOfAYear;
  // 2008131 and then 2008134 give 2. The comparison comes first because the unsigned subtraction
  // would wrap for a later issue that is not larger.
  return sameYear && later.value > earlier.value + 1 ? later.value - earlier.value - 1 : 0;
}

}  // namespace

std::optional<IssueNumber> IssueNumberOf(std::string_view issue) {
  std::uint64_t value = 0;
  const char* end = issue.data() + issue.size();
  const auto [stop, error] = std::from_chars(issue.data(), end, value);
  // from_chars stops at the first non-digit, so "2008a" is refused by the test on stop, and a
  // number too large for 64 bits by error.
  if (issue.empty() || error != std::errc() || stop != end) return std::nullopt;
  return IssueNumber{value, issue.size() == kIssueDigits};
}

const LineFlag* HistoryChecks::FlagOf(int row) const {
  // The binary search relies on flags ascending by row, the order in which Finish appends them.
  const auto at = std::lower_bound(flags.begin(), flags.end(), row,
                                   [](const LineFlag& flag, int wanted) { return flag.row < wanted; });
  return at != flags.end() && at->row == row ? &*at : nullptr;
}

HistoryChecks CheckHistory(const history::LineList& lines) {
  LineChecker checker(lines.Count());
  SplitLine line;
  for (int row = 1; row <= lines.Count(); ++row) {
    SplitFields(lines[row], line);
    checker.Check(row, line);
  }
  return checker.Finish(lines);
}

LineChecker::LineChecker(int draws) : downwards_(draws > 1) { checks_.draws = draws; }

void LineChecker::Check(int row, const SplitLine& line) {
  if (const std::optional<Fault> fault = FieldFault(line)) {
    fieldFlags_.push_back({row, 0, fault->fault, fault->field});
  }
  const std::optional<IssueNumber> issue = line.count > 0 ? IssueNumberOf(line.fields[0]) : std::nullopt;
  if (row > 1) {
    if (issue && previous_) {
      // A single repeated, rising or unreadable issue settles for good that the file is not newest
      // first.
      downwards_ &= issue->value < previous_->value;
      if (issue->value == previous_->value) upwardFlags_.push_back({row, 0, LineFault::RepeatedIssue});
      if (issue->value < previous_->value) upwardFlags_.push_back({row, 0, LineFault::NotAfterPrevious});
      if (const std::uint64_t missing = MissingBetween(*previous_, *issue)) {
        upwardFlags_.push_back({row, 0, LineFault::MissingDraw, 0, missing});
      }
      if (const std::uint64_t missing = MissingBetween(*issue, *previous_)) {
        downwardGaps_.push_back({row, 0, LineFault::MissingDraw, 0, missing});
      }
    } else {
      downwards_ = false;
    }
  }
  // Stored even when unreadable, so that the next row is not compared with an issue further back.
  previous_ = issue;
}

HistoryChecks LineChecker::Finish(const history::LineList& lines) {
  checks_.newestFirst = downwards_;
  const std::vector<LineFlag>& orderFlags = downwards_ ? downwardGaps_ : upwardFlags_;

  // A row's fault in its fields comes before one in its order.
  history::FileLineCounter fileLines(lines);
  auto fieldFlag = fieldFlags_.begin();
  auto orderFlag = orderFlags.begin();
  while (fieldFlag != fieldFlags_.end() || orderFlag != orderFlags.end()) {
    const bool takeField =
        orderFlag == orderFlags.end() || (fieldFlag != fieldFlags_.end() && fieldFlag->row <= orderFlag->row);
    LineFlag flag = takeField ? *fieldFlag : *orderFlag;
    if (takeField) {
      // Drops the order fault of a row already flagged for its fields. One step is enough, as each
      // order list holds at most one flag per row.
      if (orderFlag != orderFlags.end() && orderFlag->row == flag.row) ++orderFlag;
      ++fieldFlag;
    } else {
      ++orderFlag;
    }
    flag.line = fileLines.LineOf(flag.row);
    checks_.flags.push_back(flag);
  }
  // Moves the result out, so the checker is spent after this call.
  return std::move(checks_);
}

}  // namespace table
