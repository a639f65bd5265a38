#pragma once

#include "history/history.h"
#include "table/grid.h"

namespace table {

// What the grid's placement is taken from, in twips: the origin of the
// window's client coordinates and the window's outer size (frame included).
struct WindowMetrics {
  float scaleLeft = 0;
  float scaleTop = 0;
  float outerWidth = 0;
  float outerHeight = 0;
};

// Columns of the draw table.
inline constexpr int kIssueCol = 0;
inline constexpr int kBlueCol = 13;
inline constexpr int kDrawCols = 14;

// Hides the grid and switches its painting off, before a batch of changes.
void BeginBatch(Grid& grid);

// Gives every column its width (issueColWidth for column 0, 400 twips for
// the others) and centred text, switches painting on, fixes the header row and
// the issue column, scrolls to the last row and shows the grid.
void FinishTable(Grid& grid, int issueColWidth);

// Places the grid in the window and fills columns 0 to 13 of the draw table
// from the history: the header row, then per draw the issue, the reds as
// drawn (red), the reds ascending (magenta) and the blue (blue).
void FillDrawTable(Grid& grid, const history::HistoryLines& lines, const WindowMetrics& window);

}  // namespace table
