/*
 * Pins down how text from a table cell becomes a number and how such numbers are rounded, added
 * and folded into one digit. A table of texts with their expected values drives one parameterised
 * test, while overflow and locale have tests of their own because they need a caught failure or a
 * changed process state. The whole-number tests work at the edges of the 16-bit and 32-bit ranges,
 * where one step more must throw.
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
  const char* name;
  std::string text;
  // Compared with exact equality, so a reader that is off in the last bit, say on 0.0007, fails
  // its case.
  double value;
};

// GoogleTest finds this by its name and signature and uses it to show the parameter; the cut at 60
// characters keeps a long text from flooding the output.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text.substr(0, 60) << '"'; }

class NumberFromTextTest : public testing::TestWithParam<NumberCase> {};

// Negative zero equals zero here, so the cases that expect 0 do not settle the sign of the zero.
TEST_P(NumberFromTextTest, Reads) {
  EXPECT_EQ(NumberFromText(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// The names become part of the test names, so each must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFromTextTest,
    testing::Values(NumberCase{"LeadingZero", "07", 7}, NumberCase{"Negative", "-7", -7},
                    NumberCase{"Decimal", "2.5", 2.5}, NumberCase{"Exponent", "1E2", 100},
                    NumberCase{"StopsAtALetter", "12x", 12}, NumberCase{"LetterFirst", "x12", 0},
                    NumberCase{"Empty", "", 0},
                    // Blanks are skipped wherever they stand; a CR is no blank.
                    NumberCase{"BlanksBetweenDigits", " \t\n1 2", 12},
                    NumberCase{"BlanksAfterSignAndPoint", "- 1\t2 . 5", -12.5}, NumberCase{"StopsAtACr", "1\r2", 1},
                    NumberCase{"PlusSign", "+5", 5}, NumberCase{"TwoSigns", "--5", 0}, NumberCase{"OnlyPlus", "+", 0},
                    NumberCase{"OnlyMinus", "-", 0}, NumberCase{"PointFirst", ".5", 0.5},
                    NumberCase{"PointLast", "5.", 5}, NumberCase{"OnlyPoint", ".", 0},
                    NumberCase{"SecondPointStops", "2.5.5", 2.5},
                    // Zeros after the point shift the digits after them, and only
                    // those; zeros before it shift nothing.
                    NumberCase{"ZeroAfterPoint", "0.05", 0.05}, NumberCase{"ZerosAfterPoint", "0.0007", 0.0007},
                    NumberCase{"ZerosAfterBarePoint", ".005", 0.005}, NumberCase{"ZerosBeforePoint", "00.05", 0.05},
                    NumberCase{"ZerosInsideFraction", "100.05", 100.05},
                    NumberCase{"ZeroAfterPointWithExponent", "0.05E2", 5},
                    NumberCase{"NegativeZeroAfterPoint", "-0.05", -0.05}, NumberCase{"OnlyZeros", "000.000", 0},
                    NumberCase{"LowerCaseExponent", "1e2", 100}, NumberCase{"SignedExponent", "1E+2", 100},
                    NumberCase{"NegativeExponent", "25E-1", 2.5}, NumberCase{"ExponentWithoutDigits", "1E", 1},
                    NumberCase{"ExponentWithOnlyASign", "1E+", 1}, NumberCase{"ExponentThenLetter", "1Ex", 1},
                    NumberCase{"SecondExponentStops", "1E1E1", 10}, NumberCase{"BlanksAroundExponent", "1 E 2", 100},
                    NumberCase{"OtherExponentLetter", "1D2", 1},
                    // Radix prefixes are not read as numbers.
                    NumberCase{"HexadecimalPrefix", "&H10", 0}, NumberCase{"OctalPrefix", "&O10", 0},
                    // Not numbers to this reader, whatever strtod makes of them.
                    NumberCase{"Infinity", "inf", 0}, NumberCase{"NotANumber", "nan", 0},
                    NumberCase{"HexadecimalFloat", "0x1A", 0}, NumberCase{"TooSmallForADouble", "1E-400", 0},
                    NumberCase{"ZeroWithHugeExponent", "0E99999", 0},
                    NumberCase{"ManyLeadingZeros", "00000000000000000000000000000000000000000000000012", 12}),
    [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

TEST(NumberFromText, TooLargeForADoubleIsOverflow) {
  // The largest double is about 1.8E308. The three texts pass it by exponent, by sheer count of
  // digits without one, and on the negative side.
  for (const std::string& text : {std::string("1E400"), std::string(5000, '9'), std::string("-1E309")}) {
    const auto failure = FailureOf([&] { NumberFromText(text); });
    ASSERT_TRUE(failure) << "no failure for " << text.substr(0, 20);
    EXPECT_EQ(failure->kind(), FailureKind::Overflow);
  }
}

TEST(NumberFromText, IgnoresTheLocaleDecimalSeparator) {
  // Copied into a string because a later setlocale call may overwrite the buffer it returned.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  // A setlocale call that fails changes nothing, so the skip has no locale to restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  // EXPECT rather than ASSERT: a mismatch must still reach the restoring call below, as the locale
  // belongs to the whole process and later tests would inherit it.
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
  // The range holds for the rounded value: 32767.4 becomes 32767 and fits, while 32767.5 goes to
  // the even 32768 and throws.
  EXPECT_EQ(ToInt16(32767.4), 32767);
  EXPECT_EQ(ToInt16(-32768.5), -32768);
  EXPECT_THROW(ToInt16(32767.5), Failure);
  EXPECT_THROW(ToInt16(-32769), Failure);
  EXPECT_EQ(exclusion::ToInt32(2147483647.0), INT32_MAX);
  // A double holds 2147483647.5 exactly, so this is a true half that rounds to 2147483648, one
  // past the range.
  EXPECT_THROW(exclusion::ToInt32(2147483647.5), Failure);
  EXPECT_EQ(exclusion::Add16(32760, 7), 32767);
  EXPECT_THROW(exclusion::Add16(32760, 8), Failure);
  EXPECT_THROW(exclusion::Add16(-32768, -1), Failure);
}

TEST(WholeNumbers, DigitSumKeepsTheDividendsSign) {
  using exclusion::DigitSumOnes;
  EXPECT_EQ(DigitSumOnes(12), 3);
  // 9 + 2 is 11, and only its last digit is kept.
  EXPECT_EQ(DigitSumOnes(29), 1);
  EXPECT_EQ(DigitSumOnes(5), 5);
  EXPECT_EQ(DigitSumOnes(0), 0);
  // (-7 + -2) Mod 10: the remainder of a negative dividend is negative.
  EXPECT_EQ(DigitSumOnes(-27), -9);
}

}  // namespace
