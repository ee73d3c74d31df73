#include "stats/spearman.h"

#include <climits>

#include "stats/pearson.h"
#include "stats/ranking.h"

namespace vorantik {
namespace {

// The exact coefficient lies between -1 and 1 (D is at most n (n^2 - 1) / 3, mid-ranks
// or not), so its numerator is no larger than its denominator, and the fixed-point
// writing of a fraction asks for a denominator of at most LLONG_MAX / 10.
static_assert(2LL * kObservationSlots * (1LL * kObservationSlots * kObservationSlots - 1) <=
                  LLONG_MAX / 10,
              "the exact coefficients fit their fixed-point writing");
// Ranks are whole or half numbers of at most the observations, so every partial sum of
// squared rank differences is a whole number of quarters, at most 4 D quarters; 4 D
// fits an int, and a double holds each such sum exactly.
static_assert(kObservationSlots * (2 * kObservationSlots) * (2 * kObservationSlots) < INT_MAX,
              "4 D fits an int, far below 2^53");

// D: the sum of squared differences of two rank vectors over the included
// observations, whose ranks are 0 in both; exact (see above).
double SquaredRankDifferences(const double* first, const double* second, int observations) {
  double sum = 0;
  for (int i = 1; i <= observations; ++i) {
    const double difference = second[i] - first[i];
    sum += difference * difference;
  }
  return sum;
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
      const double d =
          SquaredRankDifferences(storage.RanksOf(j), storage.RanksOf(k), observations);
      const double rho = 1 - ((6 * d) / n) / (n * n - 1);
      const int four_d = static_cast<int>(4 * d);  // exact: a whole number of quarters
      storage.Correlation(j, k) = rho;
      storage.Correlation(k, j) = rho;
      storage.RankDifferenceSum(j, k) = four_d;
      storage.RankDifferenceSum(k, j) = four_d;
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
