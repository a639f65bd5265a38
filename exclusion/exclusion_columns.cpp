#include "exclusion/exclusion_columns.h"

#include <string_view>

#include "common/number_text.h"
#include "exclusion/formulas.h"
#include "table/columns.h"
#include "table/layout.h"

namespace exclusion {

void ShowExclusions(table::Grid& grid, const history::LineList& lines, SlotTable& exclusions) {
  exclusions = ComputeExclusions(grid, lines);
  table::BeginChanges(grid);
  grid.SetCols(table::kTableCols);
  const int draws = lines.LastIndex();
  for (int b = 1; b <= draws; ++b) {
    // The next draw's blue, exactly as the table holds it, decides. Every
    // exclusion is a two-digit text, so that the texts are equal just where
    // the blue is two digits of the same number.
    const int nextBlue = b < draws ? common::TwoDigitValue(grid.TextMatrix(b + 1, table::kBlueCol)) : -1;
    for (int c = SlotTable::kSlots; c >= 1; --c) {
      const int col = table::ExclusionCol(c);
      if (exclusions.Number(b, c) == nextBlue) {
        exclusions.MarkFailed(b, c);
        grid.SetColoredText(b, col, exclusions.Text(b, c), table::Color::Red);
      } else {
        grid.SetTextMatrix(b, col, exclusions.Text(b, c));
      }
    }
  }
  table::ShowLaidOut(grid, 560);
}

}  // namespace exclusion
