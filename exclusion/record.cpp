/*
 * Counts how a table's exclusions fared and sets the counts against chance. RecordExclusions only
 * reads the failure marks, so they must be in the table before it runs. Its column counts feed
 * ChanceOfColumn and, through it, HolmPValuesOfColumns; its set counts feed ChanceOfSets.
 * VerdictOf and PendingNumbers read the table directly and take the last draw as undecided.
 */
#include "exclusion/record.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "exclusion/chance.h"

namespace exclusion {

ExclusionRecords RecordExclusions(const SlotTable& exclusions) {
  const int draws = exclusions.Draws();
  const int trials = std::max(draws - 1, 0);
  const int recentTrials = std::min(trials, kRecentTrials);
  ExclusionRecords records;
  for (ColumnRecord& record : records.bySlot) {
    record.trials = trials;
    record.recentTrials = recentTrials;
  }
  records.set.trials = trials;
  for (int draw = 1; draw < draws; ++draw) {
    bool setFailed = false;
    std::uint32_t numbers = 0;
    for (int slot = 1; slot <= SlotTable::kSlots; ++slot) {
      ColumnRecord& record = records.bySlot[static_cast<std::size_t>(slot - 1)];
      const bool failed = exclusions.Failed(draw, slot);
      record.failures += failed;
      // With 101 draws there are 100 trials, and the recent 30 are draws 71 to 100.
      record.recentFailures += failed && draw > trials - recentTrials;
      record.currentRun = failed ? 0 : record.currentRun + 1;
      record.longestRun = std::max(record.longestRun, record.currentRun);
      setFailed |= failed;
      // One bit per number, so a repeat within a draw counts once: 3, 7, 3, 9, 7 sets three bits
      // and the draw goes under size 3.
      numbers |= std::uint32_t{1} << exclusions.Number(draw, slot);
    }
    records.set.held += !setFailed;
    ++records.set.trialsBySize[static_cast<std::size_t>(std::popcount(numbers))];
  }
  return records;
}

ColumnChance ChanceOfColumn(const ColumnRecord& record) {
  return {BinomialTestP(record.failures, record.trials, kChanceOfFailure),
          record.failures < record.trials * kChanceOfFailure};
}

std::array<double, SlotTable::kSlots> HolmPValuesOfColumns(const std::array<ColumnRecord, SlotTable::kSlots>& columns) {
  std::array<double, SlotTable::kSlots> pValues{};
  for (std::size_t t = 0; t < columns.size(); ++t) pValues[t] = ChanceOfColumn(columns[t]).pValue;
  const std::vector<double> adjusted = HolmAdjusted(pValues);
  std::copy(adjusted.begin(), adjusted.end(), pValues.begin());
  return pValues;
}

SetChance ChanceOfSets(const SetRecord& record) {
  double expected = 0, variance = 0;
  for (int size = 1; size <= SlotTable::kSlots; ++size) {
    const double held = 1 - size * kChanceOfFailure;
    expected += record.trialsBySize[static_cast<std::size_t>(size)] * held;
    // Each trial adds its own p(1 - p), since the chance of holding varies with set size: five
    // numbers hold with 11/16, adding about 0.215.
    variance += record.trialsBySize[static_cast<std::size_t>(size)] * held * (1 - held);
  }
  return {expected, NormalTestP(record.held, expected, variance), record.held > expected};
}

Verdict VerdictOf(const SlotTable& exclusions, int draw, int slot) {
  // Tested first, so a draw past the end is also pending, not a subscript failure.
  if (draw >= exclusions.Draws()) return Verdict::Pending;
  return exclusions.Failed(draw, slot) ? Verdict::Failed : Verdict::Held;
}

std::vector<int> PendingNumbers(const SlotTable& exclusions) {
  std::vector<int> numbers;
  const int last = exclusions.Draws();
  for (int slot = 1; slot <= SlotTable::kSlots && last > 0; ++slot) numbers.push_back(exclusions.Number(last, slot));
  // std::unique drops only adjacent repeats, so sorting must come first.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace exclusion
