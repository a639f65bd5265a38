/*
 * Checks how text is read as a double and how doubles and 16-bit sums become whole numbers. The
 * text cases run through one parameterized test. Reading takes the longest numeric beginning,
 * gives 0 when there is none, and fails only when the value is too large for a double. The
 * whole-number tests cover rounding, range limits and digit sums apart from any text.
 */
#include "exclusion/number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "common/failure.h"
#include "failure_of.h"

namespace {

using common::Failure;
using common::FailureKind;
using exclusion::NumberFromText;
using testing_support::FailureOf;

struct NumberCase {
  std::string text;
  double value;
};

// Must stay in the namespace of NumberCase, where GoogleTest finds it by argument-dependent
// lookup. The cut at 60 bytes keeps long texts from flooding the output.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text.substr(0, 60) << '"'; }

class NumberFromTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberFromTextTest, Reads) {
  EXPECT_EQ(NumberFromText(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// An exponent counts only once it has a digit, so "1E+" reads as 1, and a second one ends the
// number: "1E1E1" is 10. The cases are named by index because test names may not hold blanks or
// signs.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFromTextTest,
    testing::Values(NumberCase{"07", 7}, NumberCase{"-7", -7}, NumberCase{"2.5", 2.5}, NumberCase{"1E2", 100},
                    NumberCase{"12x", 12}, NumberCase{"x12", 0}, NumberCase{"", 0},
                    // Blanks are skipped wherever they stand; a CR is no blank.
                    NumberCase{" \t\n1 2", 12}, NumberCase{"- 1\t2 . 5", -12.5}, NumberCase{"1\r2", 1},
                    NumberCase{"+5", 5}, NumberCase{"--5", 0}, NumberCase{"+", 0}, NumberCase{"-", 0},
                    NumberCase{".5", 0.5}, NumberCase{"5.", 5}, NumberCase{".", 0}, NumberCase{"2.5.5", 2.5},
                    NumberCase{"1e2", 100}, NumberCase{"1E+2", 100}, NumberCase{"25E-1", 2.5}, NumberCase{"1E", 1},
                    NumberCase{"1E+", 1}, NumberCase{"1Ex", 1}, NumberCase{"1E1E1", 10}, NumberCase{"1 E 2", 100},
                    NumberCase{"1D2", 1},
                    // Radix prefixes are not read as numbers.
                    NumberCase{"&H10", 0}, NumberCase{"&O10", 0},
                    // Not numbers to this reader, whatever strtod makes of them.
                    NumberCase{"inf", 0}, NumberCase{"nan", 0}, NumberCase{"0x1A", 0}, NumberCase{"1E-400", 0},
                    NumberCase{"0E99999", 0}, NumberCase{"00000000000000000000000000000000000000000000000012", 12}),
    [](const testing::TestParamInfo<NumberCase>& info) { return "Case" + std::to_string(info.index); });

TEST(NumberFromText, TooLargeForADoubleIsOverflow) {
  for (const std::string& text : {std::string("1E400"), std::string(5000, '9'), std::string("-1E309")}) {
    const auto failure = FailureOf([&] { NumberFromText(text); });
    // ASSERT leaves the test here, so the next line never dereferences an empty result.
    ASSERT_TRUE(failure) << "no failure for " << text.substr(0, 20);
    EXPECT_EQ(failure->kind(), FailureKind::Overflow);
  }
}

TEST(NumberFromText, IgnoresTheLocaleDecimalSeparator) {
  // Copied at once, since a later setlocale call may overwrite the string it returned.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  // EXPECT, not ASSERT: a mismatch must still reach the line that restores the locale for later
  // tests.
  EXPECT_EQ(NumberFromText("2.5"), 2.5);
  EXPECT_EQ(NumberFromText("2,5"), 2);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(WholeNumbers, RoundHalvesToEvenAndCheckRange) {
  using exclusion::ToInt16;
  EXPECT_EQ(ToInt16(2.5), 2);
  EXPECT_EQ(ToInt16(3.5), 4);
  EXPECT_EQ(ToInt16(-2.5), -2);
  EXPECT_EQ(ToInt16(2.51), 3);
  EXPECT_EQ(ToInt16(32767.4), 32767);
  // The range is checked after rounding: -32768.5 goes to the even -32768 and fits, while 32767.5
  // goes to the even 32768 and does not.
  EXPECT_EQ(ToInt16(-32768.5), -32768);
  EXPECT_THROW(ToInt16(32767.5), Failure);
  EXPECT_THROW(ToInt16(-32769), Failure);
  EXPECT_EQ(exclusion::ToInt32(2147483647.0), INT32_MAX);
  EXPECT_THROW(exclusion::ToInt32(2147483647.5), Failure);
  EXPECT_EQ(exclusion::Add16(32760, 7), 32767);
  EXPECT_THROW(exclusion::Add16(32760, 8), Failure);
  EXPECT_THROW(exclusion::Add16(-32768, -1), Failure);
}

TEST(WholeNumbers, DigitSumKeepsTheDividendsSign) {
  using exclusion::DigitSumOnes;
  EXPECT_EQ(DigitSumOnes(12), 3);
  // 2 + 9 = 11, whose ones digit is 1.
  EXPECT_EQ(DigitSumOnes(29), 1);
  EXPECT_EQ(DigitSumOnes(5), 5);
  EXPECT_EQ(DigitSumOnes(0), 0);
  // (-7 + -2) Mod 10: the remainder of a negative dividend is negative.
  EXPECT_EQ(DigitSumOnes(-27), -9);
}

}  // namespace
