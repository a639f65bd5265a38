#pragma once

#include "exclusion/slot_table.h"
#include "history/line_list.h"
#include "table/grid.h"

namespace exclusion {

// Computes the exclusions into `exclusions` and adds to the draw table's
// columns the five that hold slots 5 to 1 of every draw. An exclusion whose
// text equals the next draw's blue text is marked failed and coloured red.
// Then the table gets its final layout.
void ShowExclusions(table::Grid& grid, const history::LineList& lines, SlotTable& exclusions);

}  // namespace exclusion
