#pragma once

namespace table {

// The draw table's columns: the issue, the six reds as drawn, the same reds
// ascending, the blue, and then the exclusions of slots 5 to 1.
inline constexpr int kIssueCol = 0;
inline constexpr int kFirstDrawnRedCol = 1;
inline constexpr int kFirstOrderedRedCol = 7;
inline constexpr int kBlueCol = 13;
inline constexpr int kDrawCols = 14;
inline constexpr int kExclusionCols = 5;
// The finished table's columns.
inline constexpr int kTableCols = kDrawCols + kExclusionCols;

// The column of exclusion slot `slot` (1 to 5) in the finished table: slot 5
// is column 14 and slot 1 the last column, 18.
constexpr int ExclusionCol(int slot) { return kTableCols - slot; }

// The slot shown in column `col` of the finished table, or 0 for a column
// that holds no exclusion.
constexpr int SlotOfCol(int col) { return col >= kDrawCols && col < kTableCols ? kTableCols - col : 0; }

// The slot shown in column `col` of a table of `cols` columns: SlotOfCol in
// the finished table, and 0 everywhere in one that never got its exclusion
// columns.
constexpr int SlotShownIn(int cols, int col) { return cols == kTableCols ? SlotOfCol(col) : 0; }

// The place (1 to 6) of red column `col` in its group of six, the reds as
// drawn or the same reds ascending; 0 for a column of neither.
constexpr int RedPlaceOfCol(int col) {
  if (col >= kFirstDrawnRedCol && col < kFirstOrderedRedCol) return col - kFirstDrawnRedCol + 1;
  if (col >= kFirstOrderedRedCol && col < kBlueCol) return col - kFirstOrderedRedCol + 1;
  return 0;
}

}  // namespace table
