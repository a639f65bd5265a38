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
// last one. Inlined where it runs once a line: it is most of a line's cost.
[[gnu::always_inline]] inline int SplitFields(std::string_view line, Fields& fields) {
  if (line.empty()) return 0;
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at < line.size() && count + 1 < kMaxFields; ++at) {
    if (line[at] != ' ') continue;
    fields[count++] = line.substr(start, at - start);
    start = at + 1;
  }
  fields[count++] = line.substr(start);
  return static_cast<int>(count);
}

}  // namespace table
