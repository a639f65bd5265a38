#pragma once

#include "table/grid.h"

namespace table {

// Hides the grid and switches its painting off, before a batch of changes.
void BeginChanges(Grid& grid);

// Ends a batch: gives column 0 issueColWidth twips and every other column
// 400, all centred, switches painting on, fixes the header row and the issue
// column, scrolls to the last row and shows the grid.
void ShowLaidOut(Grid& grid, int issueColWidth);

}  // namespace table
