#include "exclusion/exclusion_columns.h"

#include <string_view>

#include "common/number_text.h"
#include "exclusion/formulas.h"
#include "table/layout.h"

namespace exclusion {

void ShowExclusions(table::Grid& grid, const history::LineList& lines, SlotTable& exclusions) {
  // Made where the table lies, so that it is moved in, not copied.
  exclusions = ComputeExclusions(grid, lines, exclusions.Memory());
  table::BeginChanges(grid);
  grid.SetCols(grid.Cols() + table::kExclusionCols);
  const int draws = lines.LastIndex();
  for (int b = 1; b <= draws; ++b) {
    // The next draw's blue, as the table holds it, decides the match. Every
    // exclusion is a two-digit text, so that the texts are equal just where
    // the blue is two digits of the same number.
    const int nextBlue = b < draws ? grid.TwoDigitValueAt(b + 1, table::kBlueCol) : -1;
    for (int c = SlotTable::kSlots; c >= 1; --c) {
      // Every entry is set, 1 to 16.
      const common::TwoDigits exclusion{exclusions.Number(b, c)};
      if (exclusion.value == nextBlue) {
        grid.SetColoredText(b, table::ExclusionCol(c), exclusion, table::Color::Red);
      } else {
        grid.SetTextMatrix(b, table::ExclusionCol(c), exclusion);
      }
    }
  }
  table::ShowLaidOut(grid, 560);
}

}  // namespace exclusion
