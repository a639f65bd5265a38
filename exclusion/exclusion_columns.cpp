#include "exclusion/exclusion_columns.h"

#include <string_view>

#include "exclusion/formulas.h"
#include "table/layout.h"

namespace exclusion {

void ShowExclusions(table::Grid& grid, const history::LineList& lines, SlotTable& exclusions) {
  exclusions = ComputeExclusions(grid, lines);
  table::BeginChanges(grid);
  grid.SetCols(grid.Cols() + table::kExclusionCols);
  const int draws = lines.LastIndex();
  for (int b = 1; b <= draws; ++b) {
    // The next draw's blue, as the table holds it, decides the match.
    const std::string_view nextBlue = b < draws ? grid.TextMatrix(b + 1, table::kBlueCol) : std::string_view();
    for (int c = SlotTable::kSlots; c >= 1; --c) {
      const std::string_view text = exclusions.Text(b, c);
      grid.SetTextMatrix(b, table::ExclusionCol(c), text);
      if (b < draws && nextBlue == text) {
        grid.SetRow(b);
        grid.SetCol(table::ExclusionCol(c));
        grid.SetCellForeColor(table::Color::Red);
      }
    }
  }
  table::ShowLaidOut(grid, 560);
}

}  // namespace exclusion
