#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "history/line_scanner.h"

namespace history {

// The draws of the history file, one trimmed line each, indexed from 1 to N.
// All lines share one buffer, so that a load costs no allocation per draw.
class LineList {
 public:

  // The most entries the list holds: N counts in a 16-bit signed integer.
  static constexpr int kMaxEntries = 32767;

  // N; 0 while the list has no entries.
  int Count() const noexcept { return static_cast<int>(spans_.size()); }

  // N. A list without entries has no index range: that is a subscript failure.
  int LastIndex() const;

  // Entry index, 1 <= index <= N; any other index is a subscript failure.
  std::string_view operator[](int index) const {
    if (index < 1 || index > Count()) NoEntry(index);
    const Span& span = spans_[static_cast<std::size_t>(index - 1)];
    return std::string_view(text_.data() + span.offset, span.length);
  }

  // Appends entry N + 1, copying it; past kMaxEntries it is an overflow
  // failure and nothing is appended.
  void Add(std::string_view line);

  // Takes text whose parts become the entries without a copy: AddPart then
  // appends the part at offset, of length bytes, with Add's limit.
  void AdoptText(std::string text);
  void AddPart(std::size_t offset, std::size_t length);
  std::string_view Text() const noexcept { return text_; }

 private:
  // The overflow failure of one entry too many.
  [[noreturn]] static void TooManyEntries();
  // Beyond 4 GiB the text is no history, and no memory would hold its
  // table: an allocation failure.
  [[noreturn]] static void TooLongText();
  static constexpr std::size_t kMaxTextBytes = std::numeric_limits<std::uint32_t>::max();
  // The subscript failure of an entry that does not exist.
  [[noreturn]] static void NoEntry(int index);

  // The text is at most a history file's 16 MiB, or what Add appended.
  struct Span {
    std::uint32_t offset;
    std::uint32_t length;
  };
  std::string text_;
  std::vector<Span> spans_;
};

// The line of the file each entry of a list read from it began on, counted
// from 1 in its text, the lines as the parse took them (LineScanner). The
// entries are asked in ascending order, so that each line is taken once.
class FileLineCounter {
 public:
  explicit FileLineCounter(const LineList& lines) : lines_(lines), scanner_(lines.Text()) {}
  int LineOf(int index);

 private:
  const LineList& lines_;
  LineScanner scanner_;
  int linesTaken_ = 0;
};

}  // namespace history
