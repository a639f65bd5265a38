#pragma once

#include "history/line_list.h"
#include "table/grid.h"
#include "checks/history_checks.h"

namespace table {

// What the grid's placement is taken from, in twips: the origin of the
// window's client coordinates and the window's outer size (frame included).
struct WindowMetrics {
  float scaleLeft = 0;
  float scaleTop = 0;
  float outerWidth = 0;
  float outerHeight = 0;
};

// Places the grid in the window and fills columns 0 to 13 of the draw table
// from the history. The header row's texts come from texts/strings.h. Each
// draw's row holds the issue, the reds as drawn (red), the reds ascending
// (magenta) and the blue (blue). Where a checker is given, it checks every
// line on the fill's split of it.
void FillDrawTable(Grid& grid, const history::LineList& lines, const WindowMetrics& window,
                   checks::LineChecker* checker = nullptr);

}  // namespace table
