#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/number_text.h"

namespace checks {

// A row's writes reach column 14, which the table does not have, at the
// fifteenth field of a line of sixteen or more: no field past the sixteenth
// is ever written, so a line is split into at most that many.
constexpr std::size_t kMaxFields = 16;

// A line split at every single space, with common::TwoDigitValue of each
// field: the draw table and the checks of the lines both take the fields
// and their numbers. Two spaces in a row give an empty field between them;
// an empty line has no field at all; a line of more than kMaxFields fields
// keeps its rest in the last one.
struct SplitLine {
  std::array<std::string_view, kMaxFields> fields;
  std::array<int, kMaxFields> twoDigitValues;
  int count = 0;
};

// Splits line into split.
inline void SplitFields(std::string_view line, SplitLine& split) {
  split.count = 0;
  if (line.empty()) return;
  const auto end = [&](std::size_t start, std::size_t stop) {
    const auto at = static_cast<std::size_t>(split.count++);
    split.fields[at] = line.substr(start, stop - start);
    split.twoDigitValues[at] = common::TwoDigitValue(split.fields[at]);
  };
  std::size_t start = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] != ' ') continue;
    if (static_cast<std::size_t>(split.count) + 1 == kMaxFields) break;
    end(start, at);
    start = at + 1;
  }
  end(start, line.size());
}

// The line's first field, its issue; empty for an empty line.
inline std::string_view IssueField(std::string_view line) { return line.substr(0, line.find(' ')); }

}  // namespace checks
