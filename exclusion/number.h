#pragma once

#include <cstdint>
#include <limits>
#include <string_view>


namespace exclusion {

// The value of the number a text begins with. Spaces, tabs and line feeds
// are skipped wherever they stand; the number is an optional sign, digits
// with at most one period, and an optional exponent (E or e, an optional
// sign, digits). Reading stops at the first character that cannot continue
// it; a text with no such number gives 0. Radix prefixes (&H, &O) are not
// numbers here and give 0. A value too large for a double is an overflow
// failure; one too small for it gives 0.
double NumberFromText(std::string_view text);

// Conversions rounding to the nearest whole number, halves to the even one;
// a result out of range is an overflow failure.
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);

// 16-bit addition; a sum out of range is an overflow failure.
constexpr std::int16_t Add16(std::int16_t left, std::int16_t right);

// The ones digit of a 16-bit whole number's digit sum: its ones digit and
// its tens digit added, and the ones digit of that kept, where the ones
// digit is the remainder divided by 10 with the number's sign and the tens
// digit the quotient truncated towards zero. 19 gives 0, 29 gives 1, -27
// gives -9.
constexpr std::int16_t DigitSumOnes(std::int16_t value);

namespace detail {
[[noreturn]] void Overflow16();
}  // namespace detail

constexpr std::int16_t Add16(std::int16_t left, std::int16_t right) {
  const int sum = left + right;
  if (sum < std::numeric_limits<std::int16_t>::min() || sum > std::numeric_limits<std::int16_t>::max()) {
    detail::Overflow16();
  }
  return static_cast<std::int16_t>(sum);
}

constexpr std::int16_t DigitSumOnes(std::int16_t value) {
  return static_cast<std::int16_t>(Add16(static_cast<std::int16_t>(value % 10), static_cast<std::int16_t>(value / 10)) %
                                   10);
}

}  // namespace exclusion
