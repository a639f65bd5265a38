// Runs the whole start-up pipeline on the grid model with the input as the
// history file's bytes: loading, the draw table, the exclusions and their
// marking. Every input must end in a finished table or in a Failure; the
// finished table must hold what the program promises of it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/failure.h"
#include "exclusion/exclusions.h"
#include "history/history.h"
#include "table/draw_table.h"
#include "table/grid.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

void CheckFinished(const table::Grid& grid, const history::HistoryLines& lines,
                   const exclusion::ExclusionTable& exclusions) {
  const int n = lines.Count();
  Require(grid.Rows() == n + 1, "one row per draw and a header row");
  Require(grid.Cols() == 19, "19 columns");
  Require(grid.FixedRows() == 1 && grid.FixedCols() == 1, "fixed header row and issue column");
  Require(grid.TopRow() == n, "scrolled to the last draw");
  for (int b = 1; b <= n; ++b) {
    for (int c = 1; c <= 5; ++c) {
      const std::string_view text = exclusions.Text(b, c);
      Require(text.size() == 2 && text >= "01" && text <= "16", "exclusions are 01 to 16");
      Require(grid.TextMatrix(b, 19 - c) == text, "slot c is in column 19 - c");
      const bool marked = grid.CellForeColor(b, 19 - c).has_value();
      const bool matches = b < n && grid.TextMatrix(b + 1, table::kBlueCol) == text;
      Require(marked == matches, "marked exactly where the next blue equals the exclusion");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const history::HistoryLines lines =
        history::ParseHistory(std::string(reinterpret_cast<const char*>(data), size));
    table::Grid grid;
    table::FillDrawTable(grid, lines, {0, 0, 9720, 7200});
    exclusion::ExclusionTable exclusions;
    exclusion::ShowExclusions(grid, lines, exclusions);
    CheckFinished(grid, lines, exclusions);
  } catch (const common::Failure& failure) {
    Require(failure.what()[0] != '\0', "a failure has a message");
  }
  return 0;
}
