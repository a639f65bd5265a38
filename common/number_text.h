#pragma once

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace common {

// Two-digit number texts, as the history writes its numbers and the table
// its ordered reds and exclusions: 0 to 99, with a leading "0" below 10.

namespace detail {
inline constexpr std::array<char, 200> kTwoDigitTexts = [] {
  std::array<char, 200> texts{};
  for (int n = 0; n < 100; ++n) {
    texts[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
    texts[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
  }
  return texts;
}();
}  // namespace detail

// The text of value, 0 <= value <= 99: "00" to "99".
constexpr std::string_view TwoDigitText(int value) {
  return std::string_view(detail::kTwoDigitTexts.data() + 2 * value, 2);
}

// The value of a text of exactly two decimal digits, else -1.
constexpr int TwoDigitValue(std::string_view text) {
  if (text.size() != 2) return -1;
  const unsigned tens = static_cast<unsigned char>(text[0]) - unsigned{'0'};
  const unsigned ones = static_cast<unsigned char>(text[1]) - unsigned{'0'};
  return tens <= 9 && ones <= 9 ? static_cast<int>(tens * 10 + ones) : -1;
}

// A value's decimal text with a period, whatever the locale (printf would
// take the user's, which the toolkit sets for the program): `precision`
// digits after the point for std::chars_format::fixed, or significant ones
// for general, as printf's %.*f and %.*g.
inline std::string DecimalText(double value, std::chars_format format, int precision) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, format, precision);
  return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace common
