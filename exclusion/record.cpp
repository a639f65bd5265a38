#include "exclusion/record.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "common/number_text.h"
#include "common/utf8.h"
#include "exclusion/chance.h"
#include "table/layout.h"

namespace exclusion {

namespace {

constexpr int kRecentTrials = 30;

// An exclusion fails by chance where the next blue, one of 16, equals it.
constexpr double kChanceOfFailure = 1.0 / 16;

// A share as a percentage of one decimal: "3.7%".
std::string Percent(double part, int whole) {
  return common::DecimalText(100.0 * part / whole, std::chars_format::fixed, 1) + "%";
}

}  // namespace

ExclusionRecords RecordExclusions(const table::Grid& grid, int draws) {
  const int trials = std::max(draws - 1, 0);
  const int recentTrials = std::min(trials, kRecentTrials);
  // Counted in locals, slot t at index t - 1, and stored once at the end:
  // nothing the loop writes can then be taken for part of the grid it reads.
  std::array<int, SlotTable::kSlots> failures{}, recentFailures{}, currentRuns{}, longestRuns{};
  std::array<int, SlotTable::kSlots + 1> trialsBySize{};
  int held = 0;
  for (int row = 1; row < draws; ++row) {
    bool setFailed = false;
    // The set's numbers as bits, and how many differ: counted as they come,
    // which costs less than a population count without the instruction.
    std::uint32_t numbers = 0;
    int setSize = 0;
#pragma GCC unroll 8
    for (int slot = 1; slot <= SlotTable::kSlots; ++slot) {
      const auto at = static_cast<std::size_t>(slot - 1);
      const int col = table::ExclusionCol(slot);
      const bool failed = VerdictOf(grid, draws, row, col) == Verdict::Failed;
      failures[at] += failed;
      recentFailures[at] += failed && row > trials - recentTrials;
      currentRuns[at] = failed ? 0 : currentRuns[at] + 1;
      longestRuns[at] = std::max(longestRuns[at], currentRuns[at]);

      setFailed |= failed;
      // An exclusion is a two-digit text from 01 to 16: the mask only keeps
      // the shift defined.
      const std::uint32_t number = std::uint32_t{1} << (grid.TwoDigitValueAt(row, col) & 31);
      setSize += (numbers & number) == 0;
      numbers |= number;
    }
    held += !setFailed;
    ++trialsBySize[static_cast<std::size_t>(setSize)];
  }

  ExclusionRecords records;
  for (std::size_t at = 0; at < records.bySlot.size(); ++at) {
    records.bySlot[at] = {trials, failures[at], recentTrials, recentFailures[at], currentRuns[at], longestRuns[at]};
  }
  records.set = {trials, held, trialsBySize};
  return records;
}

Verdict VerdictOf(const table::Grid& grid, int draws, int row, int col) {
  if (row >= draws) return Verdict::Pending;
  return grid.CellForeColor(row, col) == table::Color::Red ? Verdict::Failed : Verdict::Held;
}

std::string RecordText(const ColumnRecord& record) {
  std::string text = "失败 " + std::to_string(record.failures) + "/" + std::to_string(record.trials);
  if (record.trials == 0) return text + "\n尚无可判定的一期：还没有下一期开奖";
  text += "\n失败率 " + Percent(record.failures, record.trials) + "，随机为 6.25%";
  const bool better = record.failures < record.trials * kChanceOfFailure;
  text += "\n" + ChanceText(BinomialTestP(record.failures, record.trials, kChanceOfFailure), better);
  text += "\n最近 " + std::to_string(record.recentTrials) + " 期失败 " + std::to_string(record.recentFailures) + " 次";
  text +=
      "\n当前连续成功 " + std::to_string(record.currentRun) + " 期，最长 " + std::to_string(record.longestRun) + " 期";
  return text;
}

std::string SetRecordText(const SetRecord& record) {
  if (record.trials == 0) return {};
  // A set of s numbers holds by chance with probability 1 - s / 16.
  double expected = 0, variance = 0;
  for (int size = 1; size <= SlotTable::kSlots; ++size) {
    const double held = 1 - size * kChanceOfFailure;
    expected += record.trialsBySize[static_cast<std::size_t>(size)] * held;
    variance += record.trialsBySize[static_cast<std::size_t>(size)] * held * (1 - held);
  }
  const std::string chance = common::DecimalText(expected, std::chars_format::fixed, 1);
  return "以往整组排除成功 " + std::to_string(record.held) + "/" + std::to_string(record.trials) + " 期（" +
         Percent(record.held, record.trials) + "），随机约 " + chance + " 期（" + Percent(expected, record.trials) +
         "）\n" + ChanceText(NormalTestP(record.held, expected, variance), record.held > expected, true);
}

std::string VerdictText(Verdict verdict, std::string_view nextBlue) {
  // A blue is two digits; a field of any length may stand there, and is
  // told by its beginning.
  constexpr std::size_t kMaxBlueBytes = 32;
  std::string blue(common::Utf8Prefix(nextBlue, kMaxBlueBytes));
  if (nextBlue.size() > kMaxBlueBytes) blue += "…";
  switch (verdict) {
    case Verdict::Failed: return "排除失败：下期蓝号 " + blue;
    case Verdict::Held: return "排除成功：下期蓝号 " + blue;
    case Verdict::Pending: break;
  }
  return "待开奖";
}

std::string PendingText(const SlotTable& exclusions) {
  std::set<std::string_view> numbers;
  const int last = exclusions.Draws();
  for (int slot = 1; slot <= SlotTable::kSlots && last > 0; ++slot) numbers.insert(exclusions.Text(last, slot));
  std::string text = "下期排除：";
  bool first = true;
  for (const std::string_view number : numbers) {
    if (!first) text += ' ';
    text += number;
    first = false;
  }
  return text;
}

}  // namespace exclusion
