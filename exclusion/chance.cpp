#include "exclusion/chance.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace exclusion {

namespace {

// Terms of a tail below this share of its largest add nothing a double holds.
constexpr double kNegligible = 1e-17;

// The log of the sum of the probabilities from k = first on, one step at a
// time in the direction `step`, as long as each term stays within the
// trials, starting from the term of log probability logFirst. The terms fall
// away from the mode, so the sum stops once they are negligible.
double LogTail(int first, int step, double logFirst, int trials, double probability) {
  const double odds = probability / (1 - probability);
  double sum = 0, term = 1;
  for (int k = first; k >= 0 && k <= trials && term > kNegligible * sum; k += step) {
    sum += term;
    // P(k + 1) / P(k) = (n - k) / (k + 1) * p / q; downwards its inverse.
    term *= step > 0 ? (trials - k) / (k + 1.0) * odds : k / ((trials - k + 1.0) * odds);
  }
  return logFirst + std::log(sum);
}

}  // namespace

double BinomialTestP(int observed, int trials, double probability) {
  const double logP = std::log(probability), logQ = std::log1p(-probability);
  const double logTrialsFactorial = std::lgamma(trials + 1.0);
  const auto logPmf = [&](int k) {
    return logTrialsFactorial - std::lgamma(k + 1.0) - std::lgamma(trials - k + 1.0) + k * logP + (trials - k) * logQ;
  };
  const int mode = std::min(trials, static_cast<int>((trials + 1) * probability));
  const double bound = logPmf(observed) + std::log1p(1e-7);
  if (logPmf(mode) <= bound) return 1;

  // The outcomes no more likely than the observed one are two tails: those
  // up to some `below` under the mode, and those from some `above` over it.
  // The probabilities rise up to the mode and fall after it: each tail's
  // end is found by bisection.
  int low = 0, high = mode;  // the first k in [low, high] whose probability is over the bound
  while (low < high) {
    const int mid = (low + high) / 2;
    logPmf(mid) > bound ? high = mid : low = mid + 1;
  }
  const int below = low - 1;
  low = mode + 1, high = trials + 1;  // the first k in [low, high] whose probability is within the bound
  while (low < high) {
    const int mid = (low + high) / 2;
    logPmf(mid) <= bound ? high = mid : low = mid + 1;
  }
  const int above = low;

  double pValue = 0;
  if (below >= 0) pValue += std::exp(LogTail(below, -1, logPmf(below), trials, probability));
  if (above <= trials) pValue += std::exp(LogTail(above, +1, logPmf(above), trials, probability));
  return std::min(pValue, 1.0);
}

double NormalTestP(double observed, double mean, double variance) {
  if (variance <= 0) return 1;
  const double z = std::max(std::abs(observed - mean) - 0.5, 0.0) / std::sqrt(variance);
  return std::erfc(z / std::sqrt(2.0));
}

std::vector<double> HolmAdjusted(std::span<const double> pValues) {
  std::vector<std::size_t> order(pValues.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
  std::vector<double> adjusted(pValues.size());
  double largest = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const double scaled = static_cast<double>(order.size() - i) * pValues[order[i]];
    largest = std::max(largest, std::min(1.0, scaled));
    adjusted[order[i]] = largest;
  }
  return adjusted;
}

}  // namespace exclusion
