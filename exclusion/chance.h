#pragma once

#include <span>
#include <vector>

namespace exclusion {

// Whether a record differs from what chance gives by more than chance
// itself would.

// The two-sided p-value of an exact binomial test: of `observed` successes
// in `trials` independent trials of the given probability, the sum of the
// probabilities of every outcome no more likely than the observed one (with
// a relative tolerance of 1e-7). Computed in log space, so that it stays
// exact enough for the 32,766 trials of the largest history. 1 for no
// trial; 0 < probability < 1.
double BinomialTestP(int observed, int trials, double probability);

// The two-sided p-value of an observed sum of independent trials against
// the normal distribution of the sum's mean and variance, with a continuity
// correction of one half. 1 where the variance is 0.
double NormalTestP(double observed, double mean, double variance);

// The p-values of m tests made at once, adjusted by Holm's step-down so that
// the chance that any of them falls below a line by chance alone stays
// within that line: sorted ascending, the i-th (from 1) becomes the largest
// of min(1, (m - j + 1) p_(j)) over j <= i. Each is returned in its place.
std::vector<double> HolmAdjusted(std::span<const double> pValues);

// The p-value below which a difference is more than chance gives.
inline constexpr double kSignificance = 0.05;

}  // namespace exclusion
