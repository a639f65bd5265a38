#pragma once

// The table's rules written plainly, step by step as the program's own
// description tells them, with no care for speed: the twins that the quick
// rules of the fill and of the formulas are checked against, by the unit
// tests and by the fuzz target.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "exclusion/number.h"
#include "history/line_list.h"
#include "table/colours.h"
#include "table/grid.h"

namespace testing_support {

// The text of a number from 0 to 99 with two digits: "0" before one below 10.
inline std::string PlainTwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// The line split at every space, with no limit on the fields: two spaces in
// a row give an empty field between them, an empty line no field at all.
inline std::vector<std::string> PlainFields(std::string_view line) {
  std::vector<std::string> fields;
  if (line.empty()) return fields;
  std::size_t start = 0;
  for (std::size_t space = line.find(' '); space != std::string_view::npos; space = line.find(' ', start)) {
    fields.emplace_back(line.substr(start, space - start));
    start = space + 1;
  }
  fields.emplace_back(line.substr(start));
  return fields;
}

// Every occurrence of what in text replaced by nothing, left to right, the
// search going on after each removed one.
inline std::string PlainRemoveAll(const std::string& text, const std::string& what) {
  std::string kept;
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
    kept += text.substr(from, at - from);
    from = at + what.size();
  }
  return kept + text.substr(from);
}

// The ascending reds of a row's red fields, searched and removed as the
// ordering is told: the red list is every red field followed by ","; for
// l = 1 to the count of red fields, the first of "01" to "33" found in the
// list as a substring is the l-th ascending red, and every occurrence of it
// is removed from the list. Entry l - 1 is that red, or none where no
// candidate was found.
inline std::vector<std::optional<std::string>> PlainAscendingReds(const std::vector<std::string>& reds) {
  std::string list;
  for (const std::string& red : reds) list += red + ",";
  // The candidate texts "01" to "33", candidate t at index t.
  static const std::array<std::string, 34> candidates = [] {
    std::array<std::string, 34> texts;
    for (int t = 1; t <= 33; ++t) texts[static_cast<std::size_t>(t)] = PlainTwoDigits(t);
    return texts;
  }();
  std::vector<std::optional<std::string>> ascending;
  for (std::size_t l = 1; l <= reds.size(); ++l) {
    std::optional<std::string> found;
    for (std::size_t t = 1; t <= 33 && !found; ++t) {
      const std::string& candidate = candidates[t];
      if (list.find(candidate) != std::string::npos) {
        found = candidate;
        list = PlainRemoveAll(list, candidate);
      }
    }
    ascending.push_back(found);
  }
  return ascending;
}

// The five exclusions, slot t at index t - 1, of a draw row whose cells in
// columns 1 to 12 hold `cells` (index 0 unused), worked as plain arithmetic
// on the formulas as written; none where a value is out of range (an
// overflow failure).
inline std::optional<std::array<int, 5>> PlainExclusions(const std::array<std::string_view, 13>& cells) {
  struct OutOfRange {};
  // A double to a whole number of the range [low, high], rounded to the
  // nearest, halves to the even one.
  const auto whole = [](double value, double low, double high) -> long long {
    if (!(value >= low - 1 && value <= high + 1)) throw OutOfRange{};
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below + 1;
    if (fraction < 0.5 || (fraction == 0.5 && std::fmod(below, 2) == 0)) rounded = below;
    if (rounded < low || rounded > high) throw OutOfRange{};
    return static_cast<long long>(rounded);
  };
  const auto to16 = [&](double value) { return whole(value, -32768, 32767); };
  const auto to32 = [&](double value) { return whole(value, -2147483648.0, 2147483647); };
  const auto add16 = [&](long long left, long long right) { return to16(static_cast<double>(left + right)); };
  // C++'s % and / keep the dividend's sign and truncate towards zero.
  const auto digitSum = [&](long long x) { return add16(x % 10, x / 10) % 10; };
  try {
    std::array<double, 13> v{};
    for (std::size_t col = 1; col <= 12; ++col) {
      // R3 and S5 are read by no formula: a value of theirs too large for a
      // double fails nothing.
      if (col != 3 && col != 11) v[col] = exclusion::NumberFromText(cells[col]);
    }
    const double r1 = v[1], r2 = v[2], r4 = v[4], r5 = v[5], r6 = v[6];
    const double s1 = v[7], s2 = v[8], s3 = v[9], s4 = v[10], s6 = v[12];
    const long long a = digitSum(to16(r2));
    const long long b = digitSum(to16(s2));
    std::array<long long, 5> k{};
    k[0] = to16(static_cast<double>(to32(s3) % 10 + to32(s2) % 10));
    k[0] = add16(add16(k[0], b), 3);
    k[1] = to16(static_cast<double>(to32(s6) % 10 + to32(s1) / 10));
    k[1] = to16(static_cast<double>(k[1]) + s4 + 5);
    k[2] = to16(static_cast<double>(to32(s6) % 10 + to32(s4) / 10));
    k[2] = to16(static_cast<double>(k[2]) + s6 + 10);
    k[3] = to16(static_cast<double>(to32(r6) % 10 + to32(r5) / 10));
    k[3] = add16(add16(k[3], a), 7);
    k[4] = to16(static_cast<double>(a) + r4 + r1 + 13);
    std::array<int, 5> exclusions{};
    for (std::size_t t = 0; t < 5; ++t) {
      // The lowest four bits of the 16-bit two's complement form.
      const int n = static_cast<int>(static_cast<std::uint16_t>(static_cast<std::int16_t>(k[t])) & 15);
      exclusions[t] = n == 0 ? 16 : n;
    }
    return exclusions;
  } catch (const OutOfRange&) {
    return std::nullopt;
  } catch (const common::Failure& failure) {
    if (failure.kind() != common::FailureKind::Overflow) throw;
    return std::nullopt;
  }
}

// A cell of the finished table: its text and its text colour.
struct PlainCell {
  std::string text;
  table::Color color = table::Color::Default;
  friend bool operator==(const PlainCell&, const PlainCell&) = default;
};

// The finished table of a history worked plainly: the fill of every draw
// row, its exclusions, their marking; or the failure it ends in.
struct PlainTable {
  std::optional<common::FailureKind> failure;
  // Draw row h at index h - 1, columns 0 to 18; the header row is left out.
  std::vector<std::array<PlainCell, 19>> rows;
};

// Fills columns 0 to 13 of a draw row from its history entry as the fill is
// told; false where a write falls outside the 14 columns, or the entry has
// no field at all (kind says which).
inline bool PlainFillRow(std::string_view entry, std::array<PlainCell, 19>& row, common::FailureKind& kind) {
  const std::vector<std::string> fields = PlainFields(entry);
  if (fields.empty()) {
    kind = common::FailureKind::SubscriptOutOfRange;
    return false;
  }
  kind = common::FailureKind::InvalidCell;
  const std::size_t last = fields.size() - 1;
  row[0] = {fields[0], table::Color::Default};
  std::vector<std::string> reds;
  for (std::size_t j = 1; j + 1 <= last; ++j) {
    if (j >= 14) return false;
    row[j] = {fields[j], table::Color::Red};
    reds.push_back(fields[j]);
  }
  const std::vector<std::optional<std::string>> ascending = PlainAscendingReds(reds);
  for (std::size_t l = 1; l <= ascending.size(); ++l) {
    if (!ascending[l - 1]) continue;
    if (l + 6 >= 14) return false;
    row[l + 6] = {*ascending[l - 1], table::Color::Magenta};
  }
  row[13] = {fields[last], table::Color::Blue};
  return true;
}

// The whole load after the history is read, worked plainly: every row
// filled, then every row's exclusions written into columns 18 to 14 (slots 1
// to 5), each coloured red where it equals, as text, the next row's blue.
inline PlainTable PlainTableOf(const history::LineList& lines) {
  PlainTable table;
  if (lines.Count() == 0) {
    table.failure = common::FailureKind::SubscriptOutOfRange;
    return table;
  }
  table.rows.resize(static_cast<std::size_t>(lines.Count()));
  for (int h = 1; h <= lines.Count(); ++h) {
    common::FailureKind kind{};
    if (!PlainFillRow(lines[h], table.rows[static_cast<std::size_t>(h - 1)], kind)) {
      table.failure = kind;
      return table;
    }
  }
  for (std::size_t b = 0; b < table.rows.size(); ++b) {
    std::array<std::string_view, 13> cells;
    for (std::size_t col = 1; col <= 12; ++col) cells[col] = table.rows[b][col].text;
    const std::optional<std::array<int, 5>> exclusions = PlainExclusions(cells);
    if (!exclusions) {
      table.failure = common::FailureKind::Overflow;
      return table;
    }
    for (std::size_t t = 1; t <= 5; ++t) table.rows[b][19 - t].text = PlainTwoDigits((*exclusions)[t - 1]);
  }
  for (std::size_t b = 0; b + 1 < table.rows.size(); ++b) {
    for (std::size_t col = 14; col <= 18; ++col) {
      if (table.rows[b][col].text == table.rows[b + 1][13].text) table.rows[b][col].color = table::Color::Red;
    }
  }
  return table;
}

// Where the grid's draw rows differ from the plain table's, told for the
// first cell that differs; empty where they agree.
inline std::string PlainDifference(const PlainTable& plain, const table::Grid& grid) {
  if (grid.Rows() != static_cast<int>(plain.rows.size()) + 1 || grid.Cols() != 19) return "the table's size";
  for (int row = 1; row < grid.Rows(); ++row) {
    for (int col = 0; col < 19; ++col) {
      const PlainCell& expected = plain.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
      const std::string_view text = grid.TextMatrix(row, col);
      const table::Color color = grid.CellForeColor(row, col);
      if (text != expected.text || color != expected.color) {
        return "cell (" + std::to_string(row) + ", " + std::to_string(col) + ") holds \"" + std::string(text) +
               "\" in colour " + std::to_string(static_cast<int>(color)) + ", not \"" + expected.text + "\" in colour " +
               std::to_string(static_cast<int>(expected.color));
      }
    }
  }
  return "";
}

}  // namespace testing_support
