#include "table/history_checks.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "common/number_text.h"
#include "common/utf8.h"
#include "table/fields.h"

namespace table {

namespace {

using common::TwoDigitValue;

constexpr int kDrawFields = 8;
constexpr int kBlueField = 7;
constexpr int kIssueDigits = 7;
// The corner names the first few flagged lines; their issue cells tell the rest.
constexpr std::size_t kNamedInSummary = 3;

struct Fault {
  LineFault fault;
  int field = 0;
};

// What is wrong with the reds of a line of eight fields, if anything.
std::optional<Fault> RedFault(const SplitLine& line) {
  // A red out of range is told before a repeated one, wherever it stands.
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
  return std::nullopt;
}

// What is wrong with the fields of one line, if anything.
std::optional<Fault> FieldFault(const SplitLine& line, const RedNumbers& reds) {
  if (line.count != kDrawFields) return Fault{LineFault::FieldCount, line.count};
  // Six different two-digit reds from 01 to 33, as in every well-formed
  // draw, are told by their numbers alone.
  if (!reds.AllTwoDigits() || reds.Distinct() != kBlueField - 1) {
    if (const std::optional<Fault> fault = RedFault(line)) return fault;
  }
  const int blue = line.twoDigitValues[kBlueField];
  if (blue < 1 || blue > 16) return Fault{LineFault::BadBlue, kBlueField};
  return std::nullopt;
}

using detail::IssueNumber;
using detail::IssueNumberOf;

// More than one draw lies between two issues of the same year, the earlier
// one first.
bool Gap(const IssueNumber& earlier, const IssueNumber& later) {
  constexpr std::uint64_t kDrawsOfAYear = 1000;
  return later.value > earlier.value + 1 && earlier.sevenDigits && later.sevenDigits &&
         earlier.value / kDrawsOfAYear == later.value / kDrawsOfAYear;
}

std::string_view IssueOf(const history::LineList& lines, int row) {
  Fields fields;
  return SplitFields(lines[row], fields) > 0 ? fields[0] : std::string_view();
}

// A field or an issue as a flag or the corner names it: a field may be as
// long as its line, and is told by its beginning.
std::string Beginning(std::string_view text) {
  constexpr std::size_t kMaxNamedBytes = 24;
  std::string beginning(common::Utf8Prefix(text, kMaxNamedBytes));
  if (text.size() > kMaxNamedBytes) beginning += "…";
  return beginning;
}

std::string Quoted(std::string_view field) { return "“" + Beginning(field) + "”"; }

}  // namespace

namespace detail {

std::optional<IssueNumber> IssueNumberOf(std::string_view issue, std::size_t readable) {
  if (issue.empty()) return std::nullopt;
  std::uint64_t value = 0;
  constexpr std::size_t kWordDigits = 8;
  // Up to 19 digits cannot overflow 64 bits: they are read digit by digit,
  // which costs half of what std::from_chars does, and up to eight, where
  // the bytes allow, as one word, which costs a fifth of that.
  constexpr std::size_t kSafeDigits = 19;
  if (std::endian::native == std::endian::little && issue.size() <= kWordDigits && readable >= kWordDigits) {
    constexpr std::uint64_t kZeros = 0x3030303030303030, kHighNibbles = 0xF0F0F0F0F0F0F0F0;
    std::uint64_t word;
    std::memcpy(&word, issue.data(), sizeof word);
    // The issue's first byte is the word's lowest: the bytes past the issue
    // are shifted out at the top, and '0's, which add nothing, fill in below.
    if (const auto padding = static_cast<unsigned>(kWordDigits - issue.size()) * 8; padding != 0) {
      word = word << padding | kZeros >> (64 - padding);
    }
    // A digit's byte is 0x30 to 0x39: its high nibble is 3, and stays 3 with
    // 6 added (which carries into no other byte once each is 0x3?).
    if ((word & kHighNibbles) != kZeros || ((word + 0x0606060606060606) & kHighNibbles) != kZeros) {
      return std::nullopt;
    }
    // Pairs of digits, then fours, then the eight, each step one multiply.
    word = (word & 0x0F0F0F0F0F0F0F0F) * 2561 >> 8;
    word = (word & 0x00FF00FF00FF00FF) * 6553601 >> 16;
    value = (word & 0x0000FFFF0000FFFF) * 42949672960001 >> 32;
  } else if (issue.size() <= kSafeDigits) {
    for (const char c : issue) {
      const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
      if (digit > 9) return std::nullopt;
      value = value * 10 + digit;
    }
  } else {
    const char* end = issue.data() + issue.size();
    const auto [stop, error] = std::from_chars(issue.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
  }
  return IssueNumber{value, issue.size() == kIssueDigits};
}

}  // namespace detail

const LineFlag* HistoryChecks::FlagOf(int row) const {
  const auto at = std::lower_bound(flags.begin(), flags.end(), row,
                                   [](const LineFlag& flag, int wanted) { return flag.row < wanted; });
  return at != flags.end() && at->row == row ? &*at : nullptr;
}

HistoryChecks CheckHistory(const history::LineList& lines) {
  LineChecker checker(lines.Count());
  SplitLine line;
  for (int row = 1; row <= lines.Count(); ++row) {
    SplitWithValues(lines[row], line);
    checker.Check(row, line, RedNumbersOf(line));
  }
  return checker.Finish(lines);
}

LineChecker::LineChecker(int draws) : downwards_(draws > 1) { checks_.draws = draws; }

void LineChecker::Check(int row, const SplitLine& line, const RedNumbers& reds) {
  if (const std::optional<Fault> fault = FieldFault(line, reds)) {
    fieldFlags_.push_back({row, 0, fault->fault, fault->field});
  }
  std::optional<IssueNumber> issue;
  if (line.count > 0) {
    // The line runs on from its issue to the end of its last field.
    const std::string_view last = line.fields[static_cast<std::size_t>(line.count - 1)];
    issue = IssueNumberOf(line.fields[0], static_cast<std::size_t>(last.data() + last.size() - line.fields[0].data()));
  }
  if (row > 1) {
    if (issue && hasPrevious_) {
      const IssueNumber previous{previousValue_, previousSevenDigits_};
      downwards_ &= issue->value < previous.value;
      if (issue->value <= previous.value) upwardFlags_.push_back({row, 0, LineFault::NotAfterPrevious});
      if (Gap(previous, *issue)) upwardFlags_.push_back({row, 0, LineFault::MissingDraw});
      if (Gap(*issue, previous)) downwardGaps_.push_back({row, 0, LineFault::MissingDraw});
    } else {
      downwards_ = false;
    }
  }
  hasPrevious_ = issue.has_value();
  if (issue) {
    previousValue_ = issue->value;
    previousSevenDigits_ = issue->sevenDigits;
  }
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

std::string FlagText(const LineFlag& flag, const history::LineList& lines) {
  Fields fields;
  const int count = SplitFields(lines[flag.row], fields);
  const std::string line = "第 " + std::to_string(flag.line) + " 行";
  if (count == 0) return line + "是空的";
  const std::string_view field = fields[static_cast<std::size_t>(std::clamp(flag.field, 0, count - 1))];
  switch (flag.fault) {
    case LineFault::FieldCount:
      return line + "有 " + std::to_string(count) + " 项，应为 8 项：期号、6 个红号和蓝号；表中把最后一项" +
             Quoted(fields[static_cast<std::size_t>(count - 1)]) + "当作蓝号";
    case LineFault::BadRed: {
      // A field of one or two characters that is no red holds no two-digit
      // red that the ascending columns could take from it.
      const bool leftOut = field.size() <= 2;
      return line + "的第 " + std::to_string(flag.field) + " 个红号" + Quoted(field) + "不是 01–33 的两位数" +
             (leftOut ? "，升序红号中没有它" : "");
    }
    case LineFault::RepeatedRed: return line + "的红号 " + std::string(field) + " 重复出现";
    case LineFault::BadBlue:
      // No exclusion, a two-digit text from 01 to 16, can equal it.
      return line + "的蓝号" + Quoted(field) + "不是 01–16 的两位数" + (flag.row > 1 ? "，上一期的排除都算作成功" : "");
    case LineFault::NotAfterPrevious: {
      const std::string_view before = IssueOf(lines, flag.row - 1);
      const bool same = IssueNumberOf(before, 0)->value == IssueNumberOf(fields[0], 0)->value;
      return same ? line + "的期号与上一行相同，这一期可能重复了"
                  : line + "的期号小于上一行的 " + Beginning(before) + "，顺序有误";
    }
    case LineFault::MissingDraw: {
      const std::string_view before = IssueOf(lines, flag.row - 1);
      const std::uint64_t earlier = IssueNumberOf(before, 0)->value, later = IssueNumberOf(fields[0], 0)->value;
      const std::uint64_t missing = (later > earlier ? later - earlier : earlier - later) - 1;
      return line + "的期号与上一行的 " + Beginning(before) + " 之间缺了 " + std::to_string(missing) +
             " 期，可能漏记了";
    }
  }
  return {};
}

std::string SummaryText(const HistoryChecks& checks, const history::LineList& lines) {
  std::string text = "共 " + std::to_string(checks.draws) + " 期";
  if (checks.flags.empty()) {
    text += "，每一行都是格式正确的开奖记录";
    if (!checks.newestFirst) text += "，顺序无误";
  } else {
    text += "，" + std::to_string(checks.flags.size()) + " 行有问题：";
    const std::size_t named = std::min(checks.flags.size(), kNamedInSummary);
    for (std::size_t i = 0; i < named; ++i) {
      const LineFlag& flag = checks.flags[i];
      if (i > 0) text += "、";
      text += Beginning(IssueOf(lines, flag.row)) + "（第 " + std::to_string(flag.line) + " 行）";
    }
    if (checks.flags.size() > named) text += "等";
  }
  if (checks.newestFirst) text += "\n文件从新到旧排列；判定需要从旧到新";
  return text;
}

}  // namespace table
