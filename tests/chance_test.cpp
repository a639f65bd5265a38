// Whether a record differs from chance by more than chance gives, against
// p-values computed independently: exact sums of binomial probabilities in
// rational arithmetic.
#include "exclusion/chance.h"
#include "words/sentences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(BinomialTestP, SumsTheOutcomesNoMoreLikelyThanTheObserved) {
  struct Case {
    int observed, trials;
    double pValue;
  };
  const Case cases[] = {
      {9, 242, 0.11106371606232178},  // the real draws' column 14
      {25, 242, 0.015666782282166287},
      {4, 39, 0.3058743745582797},
      {5, 100, 0.8352310280137397},
      {15, 242, 1.0},  // the likeliest outcome
      {0, 242, 3.396096227162876e-07},
      {242, 242, 4.008336720017946e-292},
      {0, 1, 1.0},
      {1, 1, 0.0625},
      {0, 0, 1.0},
      {0, 2000, 1.6296384157122033e-56},
      // The largest history, where a product of probabilities would
      // underflow long before its sum is taken.
      {1950, 32766, 0.02530617759338381},
      {2150, 32766, 0.020524274711883308},
      {2048, 32766, 0.9908955239004225},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(exclusion::BinomialTestP(c.observed, c.trials, 1.0 / 16), c.pValue, c.pValue * 1e-9)
        << c.observed << " of " << c.trials;
  }
  // e^-2114: too small for a double, never negative.
  EXPECT_EQ(exclusion::BinomialTestP(0, 32766, 1.0 / 16), 0.0);
}

TEST(NormalTestP, ApproximatesWithAContinuityCorrection) {
  // |0 - 0.8125| - 0.5 = 0.3125 standard deviations of sqrt(39 / 256).
  EXPECT_NEAR(exclusion::NormalTestP(0, 0.8125, 39.0 / 256), std::erfc(0.3125 / std::sqrt(39.0 / 256) / std::sqrt(2.0)),
              1e-15);
  EXPECT_NEAR(exclusion::NormalTestP(0, 0.8125, 39.0 / 256), 0.42334, 1e-5);
  EXPECT_EQ(exclusion::NormalTestP(10.4, 10, 4), 1.0);  // within the correction
  EXPECT_EQ(exclusion::NormalTestP(3, 3, 0), 1.0);
  // Two standard deviations and a half on either side.
  EXPECT_NEAR(exclusion::NormalTestP(15, 10, 4), std::erfc(2.25 / std::sqrt(2.0)), 1e-15);
  EXPECT_NEAR(exclusion::NormalTestP(5, 10, 4), std::erfc(2.25 / std::sqrt(2.0)), 1e-15);
}

// Sorted ascending, the j-th of m counts m - j + 1 times, capped at 1, and
// none is adjusted below one smaller than it.
TEST(HolmAdjusted, StepsDownFromTheSmallest) {
  struct Case {
    const char* what;
    std::vector<double> pValues, adjusted;
  };
  const Case cases[] = {
      {"in their places", {0.01, 0.04, 0.03, 0.005, 0.5}, {0.04, 0.09, 0.09, 0.025, 0.5}},
      // 2 x 0.04 = 0.08 is raised to the 0.09 of the smaller 0.03 before it.
      {"kept from falling", {0.005, 0.01, 0.03, 0.04, 0.5}, {0.025, 0.04, 0.09, 0.09, 0.5}},
      {"capped at 1", {0.001, 0.5, 0.3, 0.02, 0.04}, {0.005, 0.6, 0.6, 0.08, 0.12}},
      {"over 1 stays 1", {0.3, 0.25, 0.9, 0.6, 0.2}, {1, 1, 1, 1, 1}},
      {"ties", {0.01, 0.01, 0.5, 0.5, 0.5}, {0.05, 0.05, 1, 1, 1}},
      {"all within chance", {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
      {"one test is itself", {0.03}, {0.03}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<double> adjusted = exclusion::HolmAdjusted(c.pValues);
    ASSERT_EQ(adjusted.size(), c.adjusted.size()) << c.what;
    for (std::size_t i = 0; i < adjusted.size(); ++i) {
      EXPECT_NEAR(adjusted[i], c.adjusted[i], 1e-15) << c.what << ", p-value " << i;
    }
  }
}

TEST(ChanceText, TellsTheTestInWordsWithItsPValue) {
  struct Case {
    double pValue;
    bool better, approximate;
    const char* text;
  };
  const Case cases[] = {
      {0.11106, true, false, "与随机无明显差别：纯随机也常有这样的差距（p = 0.11）"},
      {0.11106, false, true, "与随机无明显差别：纯随机也常有这样的差距（p ≈ 0.11）"},
      {1.0, true, false, "与随机无明显差别：纯随机也常有这样的差距（p = 1）"},
      {0.0157, true, false, "明显好于随机：纯随机很少这样好（p = 0.016）"},
      {0.0157, false, false, "明显差于随机：纯随机很少这样差（p = 0.016）"},
      {3.4e-7, true, false, "明显好于随机：纯随机很少这样好（p < 0.0001）"},
      // The figure never rounds over the line the words are drawn at.
      {0.04996, false, false, "明显差于随机：纯随机很少这样差（p = 0.04996）"},
      {0.0500004, false, false, "与随机无明显差别：纯随机也常有这样的差距（p = 0.05）"},
  };
  for (const Case& c : cases) EXPECT_EQ(words::ChanceText(c.pValue, c.better, c.approximate), c.text) << c.pValue;
}

}  // namespace
