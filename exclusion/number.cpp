#include "exclusion/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "common/failure.h"
#include "common/number_text.h"
#include "common/utf8.h"

namespace exclusion {

using common::Failure;
using common::FailureKind;

namespace {

bool Skipped(char character) { return character == ' ' || character == '\t' || character == '\n'; }
bool Digit(char character) { return character >= '0' && character <= '9'; }

// Ends the step: a value left the range of the whole numbers of Int.
template <typename Int>
[[noreturn]] void OutOfRange() {
  throw Failure(FailureKind::Overflow, "数值超出 " + std::to_string(sizeof(Int) * 8) + " 位整数范围");
}

}  // namespace

namespace {

// The number a text begins with, read character by character.
double ReadNumber(std::string_view text) {
  // The significant digits are gathered here, without blanks, leading zeros
  // or the point, and the decimal exponent is kept apart, saturating, so
  // that no length of digits or exponent can wrap it; std::from_chars, which
  // is locale-independent and rounds correctly, then reads the value. strtod
  // is no help: it would also take "inf", "nan", hexadecimal floats and the
  // locale's decimal separator, and it cannot skip blanks inside a number.
  std::size_t at = 0;
  const auto next = [&]() -> char {
    while (at < text.size() && Skipped(text[at])) ++at;
    return at < text.size() ? text[at] : '\0';
  };

  bool negative = false;
  if (const char sign = next(); sign == '+' || sign == '-') {
    negative = sign == '-';
    ++at;
  }
  std::string digits;
  // The value is 0.digits times ten to the power pointShift + exponent.
  long long pointShift = 0;
  bool anyDigit = false, point = false;
  for (char character = next(); Digit(character) || (character == '.' && !point); character = next()) {
    if (character == '.') {
      point = true;
    } else {
      anyDigit = true;
      if (digits.empty() && character == '0') {
        pointShift -= point;
      } else {
        digits += character;
        pointShift += !point;
      }
    }
    ++at;
  }
  if (!anyDigit) return 0;

  // The exponent counts only when at least one digit follows its letter.
  constexpr long long kSaturated = 1'000'000'000'000'000;
  long long exponent = 0;
  if (const char letter = next(); letter == 'E' || letter == 'e') {
    const std::size_t mark = at;
    ++at;
    bool minus = false;
    if (const char sign = next(); sign == '+' || sign == '-') {
      minus = sign == '-';
      ++at;
    }
    bool expDigit = false;
    for (char digit = next(); Digit(digit); digit = next()) {
      expDigit = true;
      exponent = std::min(exponent * 10 + (digit - '0'), kSaturated);
      ++at;
    }
    if (!expDigit) at = mark;
    exponent = !expDigit ? 0 : minus ? -exponent : exponent;
  }
  if (digits.empty()) return 0;

  // With 0.1 <= 0.digits < 1, a decimal exponent above 309 is too large for
  // a double, and one below -323 too small for it.
  const long long decimalExponent = pointShift + exponent;
  const auto tooLarge = [&] {
    throw Failure(FailureKind::Overflow, "数字“" + std::string(common::Utf8Prefix(text, 40)) + "”过大");
  };
  if (decimalExponent > 309) tooLarge();
  if (decimalExponent < -323) return 0;
  const std::string number = digits + "e" + std::to_string(decimalExponent - static_cast<long long>(digits.size()));
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (decimalExponent > 0) tooLarge();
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
    OutOfRange<Int>();
  }
  return static_cast<Int>(rounded);
}

}  // namespace

double NumberFromText(std::string_view text) {
  // Every number of a well-formed history is two digits, which need none
  // of the general reading's work.
  if (const int value = common::TwoDigitValue(text); value >= 0) return value;
  return ReadNumber(text);
}

// A whole value in range, as every value of a well-formed history is,
// converts as it is.
template <typename Int>
Int ToWhole(double value) {
  if (value >= std::numeric_limits<Int>::min() && value <= std::numeric_limits<Int>::max()) {
    if (const auto whole = static_cast<Int>(value); whole == value) return whole;
  }
  return RoundChecked<Int>(value);
}

std::int16_t ToInt16(double value) { return ToWhole<std::int16_t>(value); }
std::int32_t ToInt32(double value) { return ToWhole<std::int32_t>(value); }

namespace detail {

void Overflow16() { OutOfRange<std::int16_t>(); }

}  // namespace detail

}  // namespace exclusion
