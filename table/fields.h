#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/number_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace table {

// A row's writes reach column 14, which the table does not have, at the
// fifteenth field of a line of sixteen or more: no field past the sixteenth
// is ever written, so a line is split into at most that many.
constexpr std::size_t kMaxFields = 16;

using Fields = std::array<std::string_view, kMaxFields>;

namespace detail {
inline constexpr std::size_t kChunkBytes = 16;
// The spaces among the line's bytes from `at` on, at most 16 of them, as
// bits from bit 0.
[[gnu::always_inline]] inline unsigned SpacesFrom(std::string_view line, std::size_t at);
}  // namespace detail

// The line's fields split at every single space, and their count: two
// spaces in a row give an empty field between them. An empty line has no
// field at all. A line of more than kMaxFields fields keeps its rest in the
// last one. Inlined where it runs once a line: it is most of a line's cost,
// and finds the spaces sixteen bytes at a time.
// Each field, as it is found, is also handed to onField with its index.
template <typename OnField>
[[gnu::always_inline]] inline int SplitFields(std::string_view line, Fields& fields, OnField&& onField) {
  if (line.empty()) return 0;
  std::size_t count = 0;
  std::size_t start = 0;
  const auto found = [&](std::size_t end) {
    fields[count] = std::string_view(line.data() + start, end - start);
    onField(count, fields[count]);
    ++count;
  };
  for (std::size_t at = 0; at < line.size() && count + 1 < kMaxFields; at += detail::kChunkBytes) {
    for (unsigned spaces = detail::SpacesFrom(line, at); spaces != 0 && count + 1 < kMaxFields;
         spaces &= spaces - 1) {
      const std::size_t space = at + static_cast<std::size_t>(std::countr_zero(spaces));
      found(space);
      start = space + 1;
    }
  }
  found(line.size());
  return static_cast<int>(count);
}
[[gnu::always_inline]] inline int SplitFields(std::string_view line, Fields& fields) {
  return SplitFields(line, fields, [](std::size_t, std::string_view) {});
}

// A line split into its fields, with common::TwoDigitValue of each: the
// draw table and the checks of the lines both take the fields' numbers.
struct SplitLine {
  Fields fields;
  std::array<int, kMaxFields> twoDigitValues;
  int count = 0;
};

namespace detail {
// SplitWithValues of a well-formed draw, an issue and then seven two-digit
// numbers each after a space, where the processor has SSE2; false for any
// other line, which it leaves as it is.
[[gnu::always_inline]] inline bool SplitDraw(std::string_view line, SplitLine& split);
}  // namespace detail

// Splits line into split as SplitFields does, and reads each field's number.
// A well-formed draw is told by where its spaces and digits lie, and read
// at once.
[[gnu::always_inline]] inline void SplitWithValues(std::string_view line, SplitLine& split) {
  if (detail::SplitDraw(line, split)) return;
  split.count = SplitFields(line, split.fields, [&](std::size_t k, std::string_view field) {
    split.twoDigitValues[k] = common::TwoDigitValue(field);
  });
}

// The numbers of a line's reds, its fields from the second to the one
// before the last, as the draw table takes them: those from 1 to 33 as
// bits, and whether every red is two digits.
class RedNumbers {
 public:
  // The reds from 1 to 33, bit n for red n.
  std::uint64_t Bits() const { return seen_ & ~kNotTwoDigits; }
  bool AllTwoDigits() const { return (seen_ & kNotTwoDigits) == 0; }
  // How many of the reds from 1 to 33 differ. Counted bit by bit: a
  // processor without its own count instruction calls out for
  // std::popcount, which costs more for the six bits of a draw.
  int Distinct() const {
    int distinct = 0;
    for (std::uint64_t bits = Bits(); bits != 0; bits &= bits - 1) ++distinct;
    return distinct;
  }

  // Takes the next red's common::TwoDigitValue, -1 to 99. Inlined, as the
  // draw table's fill takes each red so.
  [[gnu::always_inline]] void Add(int value) { seen_ |= kSeenOf[static_cast<std::size_t>(value + 1)]; }

 private:
  // Bit 0 stands for a red of other than two digits: no red is 0.
  static constexpr std::uint64_t kNotTwoDigits = 1;
  // What each value from -1 to 99, at index value + 1, adds to seen_: one
  // lookup a red, where the tests of its value cost a dozen instructions.
  static constexpr auto kSeenOf = [] {
    std::array<std::uint64_t, 101> seen{};
    seen[0] = kNotTwoDigits;
    for (int value = 1; value <= 33; ++value) seen[static_cast<std::size_t>(value + 1)] = std::uint64_t{1} << value;
    return seen;
  }();
  std::uint64_t seen_ = 0;
};

// The reds' numbers of a split line.
inline RedNumbers RedNumbersOf(const SplitLine& line) {
  RedNumbers reds;
  for (int k = 1; k < line.count - 1; ++k) reds.Add(line.twoDigitValues[static_cast<std::size_t>(k)]);
  return reds;
}

namespace detail {

// Bit k set where byte k of the 16 at `bytes` is a space.
[[gnu::always_inline]] inline unsigned SpacesOfChunk(const char* bytes) {
#if defined(__SSE2__)
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '))));
#else
  unsigned spaces = 0;
  for (std::size_t k = 0; k < kChunkBytes; ++k) spaces |= unsigned{bytes[k] == ' '} << k;
  return spaces;
#endif
}

// Only the line's own bytes are read: a chunk that would run past its end is
// read as the line's last 16 bytes, or copied where the line is shorter.
[[gnu::always_inline]] inline unsigned SpacesFrom(std::string_view line, std::size_t at) {
  if (at + kChunkBytes <= line.size()) return SpacesOfChunk(line.data() + at);
  if (line.size() >= kChunkBytes) {
    return SpacesOfChunk(line.data() + line.size() - kChunkBytes) >> (at + kChunkBytes - line.size());
  }
  char chunk[kChunkBytes] = {};
  std::memcpy(chunk, line.data() + at, line.size() - at);
  return SpacesOfChunk(chunk);
}

// A draw's numbers after its issue: seven of two digits, each after a
// space, 21 bytes; bit k for byte k of them where a space stands, and where
// a digit does.
inline constexpr std::size_t kNumbersBytes = 21;
inline constexpr std::uint32_t kNumberSpaces = 0b001001001001001001001;
inline constexpr std::uint32_t kNumberDigits = ((std::uint32_t{1} << kNumbersBytes) - 1) & ~kNumberSpaces;

bool SplitDraw(std::string_view line, SplitLine& split) {
#if defined(__SSE2__)
  // A line of up to 32 bytes is its first 16 and its last 16, each read
  // within the line.
  const std::size_t size = line.size();
  if (size < kNumbersBytes || size > 2 * kChunkBytes) return false;
  const auto classify = [](const char* bytes, std::uint32_t& spaces, std::uint32_t& digits) {
    spaces = SpacesOfChunk(bytes);
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    // Signed comparisons: a byte from 0x80 up is below '0'.
    const __m128i digit =
        _mm_and_si128(_mm_cmpgt_epi8(chunk, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(chunk, _mm_set1_epi8('9' + 1)));
    digits = static_cast<std::uint32_t>(_mm_movemask_epi8(digit));
  };
  std::uint32_t firstSpaces, firstDigits, lastSpaces, lastDigits;
  classify(line.data(), firstSpaces, firstDigits);
  classify(line.data() + size - kChunkBytes, lastSpaces, lastDigits);
  const std::size_t lastAt = size - kChunkBytes;
  const std::uint32_t spaces = firstSpaces | lastSpaces << lastAt;
  const std::uint32_t digits = firstDigits | lastDigits << lastAt;
  // The issue is the bytes before the numbers, and holds no space.
  const std::size_t issue = size - kNumbersBytes;
  const std::uint32_t numberDigits = kNumberDigits << issue;
  if (spaces != kNumberSpaces << issue || (digits & numberDigits) != numberDigits) return false;

  split.count = 8;
  split.fields[0] = std::string_view(line.data(), issue);
  split.twoDigitValues[0] = common::TwoDigitValue(split.fields[0]);
#pragma GCC unroll 8
  for (std::size_t k = 1; k < 8; ++k) {
    const char* number = line.data() + issue + 3 * k - 2;
    split.fields[k] = std::string_view(number, 2);
    split.twoDigitValues[k] = (number[0] - '0') * 10 + (number[1] - '0');
  }
  return true;
#else
  (void)line;
  (void)split;
  return false;
#endif
}

}  // namespace detail

}  // namespace table
