#include "stats/spearman.h"

#include <climits>

#include "stats/pearson.h"
#include "stats/ranking.h"

namespace vorantik {
namespace {

// Twice a rank is a whole number of at most twice the observations.
static_assert(kObservationSlots * (2 * kObservationSlots) * (2 * kObservationSlots) < INT_MAX,
              "the doubled differences are summed in an int");
// The exact coefficient lies between -1 and 1 (D is at most n (n^2 - 1) / 3, mid-ranks
// or not), so its numerator is no larger than its denominator, and the fixed-point
// writing of a fraction asks for a denominator of at most LLONG_MAX / 10.
static_assert(2LL * kObservationSlots * (1LL * kObservationSlots * kObservationSlots - 1) <=
                  LLONG_MAX / 10,
              "the exact coefficients fit their fixed-point writing");

// 4 D: the sum of squared differences of two rank vectors over the included
// observations, whose ranks are 0 in both, taken on the doubled ranks. Ranks are whole
// or half numbers, so the sum is an exact whole number.
int SquaredDoubledRankDifferences(const double* first, const double* second, int observations) {
  int doubled_sum = 0;
  for (int i = 1; i <= observations; ++i) {
    const int doubled_difference = static_cast<int>(2 * second[i]) - static_cast<int>(2 * first[i]);
    doubled_sum += doubled_difference * doubled_difference;
  }
  return doubled_sum;
}

}  // namespace

void ComputeSpearman(int variables, int observations, WorkingStorage& storage,
                     const std::function<void()>& row_finished) {
  const double n = CountIncludedObservations(observations, storage);
  RankAllVariables(variables, observations, storage);
  for (int j = 1; j <= variables; ++j) {
    storage.Correlation(j, j) = 1.0;
    storage.RankDifferenceSum(j, j) = 0;
    for (int k = j + 1; k <= variables; ++k) {
      const int sum =
          SquaredDoubledRankDifferences(storage.RanksOf(j), storage.RanksOf(k), observations);
      const double d = sum / 4.0;
      const double rho = 1 - ((6 * d) / n) / (n * n - 1);
      storage.Correlation(j, k) = rho;
      storage.Correlation(k, j) = rho;
      storage.RankDifferenceSum(j, k) = sum;
      storage.RankDifferenceSum(k, j) = sum;
    }
    row_finished();
  }
}

// 1 - 6 (S / 4) / (n (n^2 - 1)) = (2 n (n^2 - 1) - 3 S) / (2 n (n^2 - 1)) for S = 4 D.
ExactFraction ExactSpearman(int included, int rank_difference_sum) {
  const long long n = included;
  const long long denominator = 2 * n * (n * n - 1);
  return ExactFraction{denominator - 3LL * rank_difference_sum, denominator};
}

}  // namespace vorantik
