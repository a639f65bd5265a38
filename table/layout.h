#pragma once

#include "table/grid.h"

namespace table {

// The draw table's columns: the issue, the six reds as drawn, the same reds
// ascending, the blue, and then the exclusions of slots 5 to 1.
inline constexpr int kIssueCol = 0;
inline constexpr int kFirstDrawnRedCol = 1;
inline constexpr int kFirstOrderedRedCol = 7;
inline constexpr int kBlueCol = 13;
inline constexpr int kDrawCols = 14;
inline constexpr int kExclusionCols = 5;

// Hides the grid and switches its painting off, before a batch of changes.
void BeginChanges(Grid& grid);

// Ends a batch: gives column 0 issueColWidth twips and every other column
// 400, all centred, switches painting on, fixes the header row and the issue
// column, scrolls to the last row and shows the grid.
void ShowLaidOut(Grid& grid, int issueColWidth);

}  // namespace table
