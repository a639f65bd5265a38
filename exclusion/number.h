#pragma once

#include <cstdint>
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
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);

// The same, with a whole value in range, the usual case, converted in place.
inline std::int16_t ToInt16(double value) {
  if (value >= -32768.0 && value <= 32767.0) {
    const auto whole = static_cast<std::int16_t>(value);
    if (whole == value) return whole;
  }
  return RoundToInt16(value);
}
inline std::int32_t ToInt32(double value) {
  if (value >= -2147483648.0 && value <= 2147483647.0) {
    const auto whole = static_cast<std::int32_t>(value);
    if (whole == value) return whole;
  }
  return RoundToInt32(value);
}

// 16-bit addition; a sum out of range is an overflow failure.
std::int16_t Add16(std::int16_t a, std::int16_t b);

// Digit sum modulo 10: ((x Mod 10) + (x \ 10)) Mod 10, remainders taking
// the dividend's sign and the quotient truncated towards zero.
std::int16_t DigitSum(std::int16_t x);

}  // namespace exclusion
