#pragma once

#include <optional>
#include <string>

#include "common/failure.h"
#include "history/line_list.h"
#include "table/grid.h"

namespace fuzz {

// What the plain twins of the fill and the formulas make of the lines: the
// failure they end in, if any.
std::optional<common::FailureKind> PlainFailure(const history::LineList& lines);

// Where the grid differs from the table the plain twins make of the lines,
// or where they fail though the grid was finished; empty where it agrees.
std::string PlainDifference(const history::LineList& lines, const table::Grid& grid);

}  // namespace fuzz
