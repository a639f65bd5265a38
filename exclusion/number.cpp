#include "exclusion/number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "common/failure.h"

namespace exclusion {

using common::Failure;
using common::FailureKind;

namespace {

bool Skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace detail {

double ReadNumber(std::string_view text) {
  // The number's characters are gathered here, blanks dropped, and handed to
  // std::from_chars, which is locale-independent. strtod is no help: it
  // would also take "inf", "nan", hexadecimal floats and the locale's
  // decimal separator, and it cannot skip blanks inside a number.
  std::string number;
  std::size_t i = 0;
  const auto next = [&]() -> char {
    while (i < text.size() && Skipped(text[i])) ++i;
    return i < text.size() ? text[i] : '\0';
  };

  bool negative = false;
  if (char c = next(); c == '+' || c == '-') {
    negative = c == '-';
    ++i;
  }
  bool anyDigit = false, point = false;
  // Decimal magnitude of the mantissa: the exponent of its leading digit.
  long long magnitude = 0;
  bool leadingSeen = false;
  for (char c = next(); Digit(c) || (c == '.' && !point); c = next()) {
    if (c == '.') {
      point = true;
    } else {
      anyDigit = true;
      if (c != '0' && !leadingSeen) leadingSeen = true;
      if (leadingSeen && !point) ++magnitude;
      if (!leadingSeen && point) --magnitude;
    }
    number += c;
    ++i;
  }
  if (!anyDigit) return 0;

  // The exponent counts only when at least one digit follows its letter.
  long long exponent = 0;
  if (char c = next(); c == 'E' || c == 'e') {
    const std::size_t mark = i;
    std::string exp = "e";
    ++i;
    if (char s = next(); s == '+' || s == '-') {
      exp += s;
      ++i;
    }
    bool expDigit = false;
    for (char d = next(); Digit(d); d = next()) {
      expDigit = true;
      exp += d;
      if (exponent < 100000) exponent = exponent * 10 + (d - '0');
      ++i;
    }
    if (expDigit) {
      number += exp;
      if (exp[1] == '-') exponent = -exponent;
    } else {
      i = mark;
    }
  }

  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large is an overflow; too small rounds to zero.
    if (leadingSeen && magnitude + exponent > 0) {
      throw Failure(FailureKind::Overflow, "数字“" + std::string(text.substr(0, 40)) + "”过大");
    }
    value = 0;
  }
  return negative ? -value : value;
}

template <typename Int>
Int RoundChecked(double value) {
  // std::nearbyint rounds by the current mode, which is to nearest, halves
  // to even, unless someone changed it.
  const double rounded = std::nearbyint(value);
  if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
    throw Failure(FailureKind::Overflow, "数值超出 " + std::to_string(sizeof(Int) * 8) + " 位整数范围");
  }
  return static_cast<Int>(rounded);
}

template std::int16_t RoundChecked<std::int16_t>(double);
template std::int32_t RoundChecked<std::int32_t>(double);

void Overflow16() { throw Failure(FailureKind::Overflow, "数值超出 16 位整数范围"); }

}  // namespace detail

}  // namespace exclusion
