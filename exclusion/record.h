#pragma once

#include <array>
#include <vector>

#include "exclusion/slot_table.h"

namespace exclusion {

// What the finished exclusion table tells of one slot's column. A trial is
// a draw that has a next draw; it failed where the next draw's blue equals
// the exclusion.
struct ColumnRecord {
  int trials = 0;
  int failures = 0;
  // Of the last (at most) kRecentTrials trials: how many, and how many failed.
  int recentTrials = 0;
  int recentFailures = 0;
  // Trials since the last failure, and the longest run without one.
  int currentRun = 0;
  int longestRun = 0;
};
inline constexpr int kRecentTrials = 30;

// An exclusion fails by chance where the next blue, one of 16, equals it.
inline constexpr double kChanceOfFailure = 1.0 / 16;

// What the finished table tells of a draw's whole set of exclusions, its
// distinct numbers: it held where the next draw's blue was none of them,
// that is where none of the draw's exclusions failed.
struct SetRecord {
  int trials = 0;
  int held = 0;
  // The trials by the size of their set, 1 to 5 numbers, at index size.
  std::array<int, SlotTable::kSlots + 1> trialsBySize{};
};

// The record of every exclusion column, slot t at index t - 1, and of the
// draws' sets, in one pass over the exclusion table.
struct ExclusionRecords {
  std::array<ColumnRecord, SlotTable::kSlots> bySlot{};
  SetRecord set;
};
ExclusionRecords RecordExclusions(const SlotTable& exclusions);

// A column's failures against chance: the two-sided p-value of an exact
// binomial test against kChanceOfFailure, and whether it failed less often
// than chance would.
struct ColumnChance {
  double pValue = 1;
  bool better = false;
};
ColumnChance ChanceOfColumn(const ColumnRecord& record);

// The five columns tested at once: each column's p-value adjusted by Holm's
// step-down over the five, slot t at index t - 1. With five tests, one of
// them below the line by chance alone is no rare thing.
std::array<double, SlotTable::kSlots> HolmPValuesOfColumns(const std::array<ColumnRecord, SlotTable::kSlots>& columns);

// The sets held against chance, which holds a set of s numbers with
// probability 1 - s / 16: the held count chance gives, and a normal
// approximation's two-sided p-value of the difference.
struct SetChance {
  double expectedHeld = 0;
  double pValue = 1;
  bool better = false;
};
SetChance ChanceOfSets(const SetRecord& record);

// How one exclusion of a draw fared: it held, it failed, or its next draw
// is still to come.
enum class Verdict { Held, Failed, Pending };
Verdict VerdictOf(const SlotTable& exclusions, int draw, int slot);

// The last draw's exclusions as a set, ascending, each once.
std::vector<int> PendingNumbers(const SlotTable& exclusions);

}  // namespace exclusion
