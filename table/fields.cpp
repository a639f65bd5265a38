/*
 * Cuts a line at each single space, until the last of kMaxFields fields takes the rest uncut.
 */
#include "table/fields.h"

namespace table {

int SplitFields(std::string_view line, Fields& fields) {
  if (line.empty()) return 0;
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at < line.size() && count + 1 < kMaxFields; ++at) {
    if (line[at] != ' ') continue;
    fields[count++] = line.substr(start, at - start);
    start = at + 1;
  }
  // No space ends this field: "a " gives "a" and an empty one.
  fields[count++] = line.substr(start);
  return static_cast<int>(count);
}

}  // namespace table
