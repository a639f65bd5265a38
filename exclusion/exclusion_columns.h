#pragma once

#include "exclusion/slot_table.h"
#include "history/line_list.h"
#include "table/grid.h"

namespace exclusion {

// Computes the exclusions into `exclusions`, adds five columns holding slots
// 5 to 1 of every draw, marks as failed, and colours red, each one whose
// text equals the next draw's blue text, and gives the table its final
// layout.
void ShowExclusions(table::Grid& grid, const history::LineList& lines, SlotTable& exclusions);

}  // namespace exclusion
