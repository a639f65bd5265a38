#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace table {

// A row's writes reach column 14, which the table does not have, at the
// fifteenth field of a line of sixteen or more: no field past the sixteenth
// is ever written, so a line is split into at most that many.
constexpr std::size_t kMaxFields = 16;

using Fields = std::array<std::string_view, kMaxFields>;

// The line's fields split at every single space, and their count: two
// spaces in a row give an empty field between them. An empty line has no
// field at all. A line of more than kMaxFields fields keeps its rest in the
// last one.
int SplitFields(std::string_view line, Fields& fields);

}  // namespace table
