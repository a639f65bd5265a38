#include "checks/history_checks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "checks/fields.h"

namespace checks {

namespace {

constexpr int kDrawFields = 8;
constexpr int kBlueField = 7;
constexpr std::size_t kIssueDigits = 7;
// A seven-digit issue is its year's four digits, then its draw's three.
constexpr std::uint64_t kDrawsOfAYear = 1000;

struct Fault {
  LineFault fault;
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
    const std::uint64_t bit = std::uint64_t{1} << red;
    if ((seen & bit) && repeated == 0) repeated = j;
    seen |= bit;
  }
  if (repeated > 0) return Fault{LineFault::RepeatedRed, repeated};
  const int blue = line.twoDigitValues[kBlueField];
  if (blue < 1 || blue > 16) return Fault{LineFault::BadBlue, kBlueField};
  return std::nullopt;
}

}  // namespace

bool IsWellFormedDraw(std::string_view line) {
  SplitLine split;
  SplitFields(line, split);
  return !FieldFault(split);
}

namespace {

// How many draws lie between two issues of the same year, the earlier one
// first; 0 where they are neighbours or not of one year.
std::uint64_t MissingBetween(const IssueNumber& earlier, const IssueNumber& later) {
  const bool sameYear = earlier.sevenDigits && later.sevenDigits &&
                        earlier.value / kDrawsOfAYear == later.value / kDrawsOfAYear;
  return sameYear && later.value > earlier.value + 1 ? later.value - earlier.value - 1 : 0;
}

// The order of the issues as the file runs: oldest first, or newest first
// (downwards), where "before" and "after" are the draws' order in time.
class Direction {
 public:
  explicit Direction(bool downwards) : downwards_(downwards) {}
  // Whether issue `later` may follow `earlier` in the file: it is a later draw.
  bool InOrder(const IssueNumber& earlier, const IssueNumber& later) const {
    return downwards_ ? later.value < earlier.value : later.value > earlier.value;
  }
  // How many draws lie between two neighbours of the file in order.
  std::uint64_t Missing(const IssueNumber& earlier, const IssueNumber& later) const {
    return downwards_ ? MissingBetween(later, earlier) : MissingBetween(earlier, later);
  }
  // Whether `later` follows `earlier` in order with no draw between.
  bool Fits(const IssueNumber& earlier, const IssueNumber& later) const {
    return InOrder(earlier, later) && Missing(earlier, later) == 0;
  }
  // Whether `later` is known to be the very draw after `earlier`: the next
  // of the same year.
  bool Next(const IssueNumber& earlier, const IssueNumber& later) const {
    const IssueNumber &older = downwards_ ? later : earlier, &newer = downwards_ ? earlier : later;
    return older.sevenDigits && newer.sevenDigits && newer.value == older.value + 1 &&
           older.value / kDrawsOfAYear == newer.value / kDrawsOfAYear;
  }

 private:
  bool downwards_;
};

using Issues = std::vector<std::optional<IssueNumber>>;

// Whether the issues at indexes `at` and `at + 1`, out of order, are two
// neighbours swapped: in each other's place, each follows the one before it
// with no draw between, where that one is a whole number; at least one of
// their neighbours is, and somewhere among the four a draw is known to be
// the very next of the one before it, as issues of no year never are.
bool SwapFits(const Issues& issues, std::size_t at, const Direction& direction) {
  if (at + 1 >= issues.size() || !issues[at] || !issues[at + 1]) return false;
  const IssueNumber &first = *issues[at], &second = *issues[at + 1];
  if (!direction.Fits(second, first)) return false;
  const IssueNumber* before = at > 0 && issues[at - 1] ? &*issues[at - 1] : nullptr;
  const IssueNumber* after = at + 2 < issues.size() && issues[at + 2] ? &*issues[at + 2] : nullptr;
  if (!before && !after) return false;
  if ((before && !direction.Fits(*before, second)) || (after && !direction.Fits(first, *after))) return false;
  return direction.Next(second, first) || (before && direction.Next(*before, second)) ||
         (after && direction.Next(first, *after));
}

struct OrderJudgement {
  // Every pair of neighbouring issues is whole numbers in order, but for
  // neighbours swapped.
  bool holds = true;
  // Each row out of order: a repeated or earlier issue, a swap, a missing draw.
  std::vector<LineFlag> flags;
};

// The issues' order as the file would run in `downwards`' direction. A swap
// is told once, on the second of the two; the rows after it are judged as
// if the two stood in their places, so that it shows no gap. Run newest
// first, the file tells only its swaps and gaps: another fault disproves
// the direction. The two of each swap trade places in `issues` while it is
// judged, and are given back in their own places at the end, so that both
// directions are judged on the one list, copied for neither. Newest first,
// the judgement ends where the direction is disproved, since its flags then
// tell nothing.
OrderJudgement JudgeOrder(Issues& issues, bool downwards) {
  const Direction direction(downwards);
  OrderJudgement judgement;
  // The index of the second of the last two swapped, and the first of every
  // two swapped.
  std::size_t swapped = 0;
  std::vector<std::size_t> swaps;
  for (std::size_t at = 0; at < issues.size() && (judgement.holds || !downwards); ++at) {
    const int row = static_cast<int>(at) + 1;
    if (at > 0 && at == swapped) {
      judgement.flags.push_back({row, 0, LineFault::SwappedWithPrevious});
      continue;
    }
    if (SwapFits(issues, at, direction)) {
      std::swap(issues[at], issues[at + 1]);
      swapped = at + 1;
      swaps.push_back(at);
    }
    if (at == 0) continue;
    const std::optional<IssueNumber>& previous = issues[at - 1];
    const std::optional<IssueNumber>& issue = issues[at];
    if (!previous || !issue) {
      judgement.holds = false;
      continue;
    }
    if (!direction.InOrder(*previous, *issue)) {
      judgement.holds = false;
      if (downwards) continue;
      const LineFault fault = issue->value == previous->value ? LineFault::RepeatedIssue : LineFault::NotAfterPrevious;
      judgement.flags.push_back({row, 0, fault});
    } else if (const std::uint64_t missing = direction.Missing(*previous, *issue)) {
      judgement.flags.push_back({row, 0, LineFault::MissingDraw, 0, missing});
    }
  }
  // No two swaps share an issue: each goes back on its own.
  for (const std::size_t at : swaps) std::swap(issues[at], issues[at + 1]);
  return judgement;
}

}  // namespace

std::optional<IssueNumber> IssueNumberOf(std::string_view issue) {
  std::uint64_t value = 0;
  const char* end = issue.data() + issue.size();
  const auto [stop, error] = std::from_chars(issue.data(), end, value);
  if (issue.empty() || error != std::errc() || stop != end) return std::nullopt;
  return IssueNumber{value, issue.size() == kIssueDigits};
}

const LineFlag* HistoryChecks::FlagOf(int row) const {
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

LineChecker::LineChecker(int draws) {
  checks_.draws = draws;
  issues_.reserve(static_cast<std::size_t>(std::max(draws, 0)));
}

void LineChecker::Check(int row, const SplitLine& line) {
  if (const std::optional<Fault> fault = FieldFault(line)) {
    fieldFlags_.push_back({row, 0, fault->fault, fault->field});
  }
  issues_.push_back(line.count > 0 ? IssueNumberOf(line.fields[0]) : std::nullopt);
}

HistoryChecks LineChecker::Finish(const history::LineList& lines) {
  // Only a last row with a whole-number issue is judged: one without may be
  // the latest draw mistyped.
  std::optional<std::uint64_t> latest;
  for (std::size_t at = 0; !issues_.empty() && issues_.back() && at < issues_.size(); ++at) {
    if (issues_[at] && (!latest || issues_[at]->value >= *latest)) {
      latest = issues_[at]->value;
      checks_.latestRow = static_cast<int>(at) + 1;
    }
  }
  // Only a stale last row tells the latest draw's line.
  if (checks_.LastRowStale()) checks_.latestLine = history::FileLineCounter(lines).LineOf(checks_.latestRow);
  OrderJudgement order = JudgeOrder(issues_, true);
  checks_.newestFirst = checks_.draws > 1 && order.holds;
  if (!checks_.newestFirst) order = JudgeOrder(issues_, false);
  const std::vector<LineFlag>& orderFlags = order.flags;

  // A row's fault in its fields comes before one in its order.
  history::FileLineCounter fileLines(lines);
  auto fieldFlag = fieldFlags_.begin();
  auto orderFlag = orderFlags.begin();
  while (fieldFlag != fieldFlags_.end() || orderFlag != orderFlags.end()) {
    const bool takeField =
        orderFlag == orderFlags.end() || (fieldFlag != fieldFlags_.end() && fieldFlag->row <= orderFlag->row);
    LineFlag flag = takeField ? *fieldFlag : *orderFlag;
    if (takeField) {
      if (orderFlag != orderFlags.end() && orderFlag->row == flag.row) ++orderFlag;
      ++fieldFlag;
    } else {
      ++orderFlag;
    }
    flag.line = fileLines.LineOf(flag.row);
    checks_.flags.push_back(flag);
  }
  return std::move(checks_);
}

}  // namespace checks
