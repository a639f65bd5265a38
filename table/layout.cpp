/*
 * Hides the grid during a batch of changes and shows it again only once widths, alignments, fixed
 * cells and top row are set.
 */
#include "table/layout.h"

#include "table/columns.h"

namespace table {

void BeginChanges(Grid& grid) {
  grid.SetVisible(false);
}

void ShowLaidOut(Grid& grid, int issueColWidth) {
  for (int col = 0; col < grid.Cols(); ++col) {
    grid.SetColWidth(col, col == kIssueCol ? issueColWidth : 400);
    grid.SetColAlignment(col, Alignment::Center);
  }
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetTopRow(grid.Rows() - 1);
  grid.SetVisible(true);
}

}  // namespace table
