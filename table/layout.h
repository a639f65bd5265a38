#pragma once

#include "table/grid.h"

namespace table {

// Hides the grid before a batch of changes. The grid draws nothing itself,
// so no painting switch goes with it: a view shows the table once finished.
void BeginChanges(Grid& grid);

// Ends a batch: gives column 0 issueColWidth twips and every other column
// 400, all centred, fixes the header row and the issue column, scrolls to
// the last row and shows the grid.
void ShowLaidOut(Grid& grid, int issueColWidth);

}  // namespace table
