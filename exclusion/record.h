#pragma once

#include <array>
#include <string>
#include <string_view>

#include "exclusion/slot_table.h"
#include "table/grid.h"

namespace exclusion {

// What the finished table tells of one exclusion column. A trial is a draw
// that has a next draw; it failed where the next draw's blue equals the
// exclusion, which the table marks red.
struct ColumnRecord {
  int trials = 0;
  int failures = 0;
  // Of the last (at most) 30 trials: how many, and how many failed.
  int recentTrials = 0;
  int recentFailures = 0;
  // Trials since the last failure, and the longest run without one.
  int currentRun = 0;
  int longestRun = 0;
};

// What the finished table tells of a draw's whole set of exclusions, its
// distinct numbers: it held where the next draw's blue was none of them,
// that is where none of the draw's exclusions is marked red.
struct SetRecord {
  int trials = 0;
  int held = 0;
  // The trials by the size of their set, 1 to 5 numbers, at index size.
  std::array<int, SlotTable::kSlots + 1> trialsBySize{};
};

// The record of every exclusion column, slot t at index t - 1, and of the
// draws' sets, taken once from the finished table's red marks in one pass.
struct ExclusionRecords {
  std::array<ColumnRecord, SlotTable::kSlots> bySlot{};
  SetRecord set;
};
ExclusionRecords RecordExclusions(const table::Grid& grid, int draws);

// How one exclusion of a draw fared: it held, it failed, or its next draw
// is still to come.
enum class Verdict { Held, Failed, Pending };
Verdict VerdictOf(const table::Grid& grid, int draws, int row, int col);

// The texts the table tells them by.
// "失败 K/N", then the rate against chance and whether the difference is
// more than chance gives (an exact binomial test against 1/16), the last
// 30 trials and the runs.
std::string RecordText(const ColumnRecord& record);
// How often a draw's set held, against what chance gives for sets of those
// sizes, with the same words of the test (a normal approximation of the
// held count); empty while there is no trial.
std::string SetRecordText(const SetRecord& record);
// "排除失败", "排除成功" or "待开奖", with the next draw's blue where there is
// one (its first 32 bytes).
std::string VerdictText(Verdict verdict, std::string_view nextBlue);
// The last draw's exclusions as a set, ascending: "下期排除：01 12 15".
std::string PendingText(const SlotTable& exclusions);

}  // namespace exclusion
