#include "exclusion/exclusion_columns.h"

#include <string_view>

#include "exclusion/formulas.h"
#include "table/columns.h"
#include "table/layout.h"

namespace exclusion {

void ShowExclusions(table::Grid& grid, const history::LineList& lines, SlotTable& exclusions) {
  exclusions = ComputeExclusions(grid, lines);
  table::BeginChanges(grid);
  grid.SetCols(grid.Cols() + table::kExclusionCols);
  const int draws = lines.LastIndex();
  for (int b = 1; b <= draws; ++b) {
    for (int c = SlotTable::kSlots; c >= 1; --c) {
      const int col = grid.Cols() - c;
      grid.SetTextMatrix(b, col, exclusions.Text(b, c));
      // The next draw's blue, exactly as the table holds it, decides.
      if (b < draws && grid.TextMatrix(b + 1, table::kBlueCol) == exclusions.Text(b, c)) {
        exclusions.MarkFailed(b, c);
        grid.SetRow(b);
        grid.SetCol(col);
        grid.SetCellForeColor(table::Color::Red);
      }
    }
  }
  table::ShowLaidOut(grid, 560);
}

}  // namespace exclusion
