#include "stats/spearman.h"

#include <algorithm>
#include <climits>
#include <cstdint>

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
// 4 D, the sum of the squared differences of doubled ranks, fits an int, and D = 4 D / 4
// is exact in a double.
static_assert(kObservationSlots * (2 * kObservationSlots) * (2 * kObservationSlots) < INT_MAX,
              "4 D fits an int, far below 2^53");

// The cells of a row of the matrix worked out in one pass over the observations.
constexpr int kCellsAtOnce = 4;
struct CellSums {
  int four_d[kCellsAtOnce];  // [other variable]
};

// 4 D of a few cells of a row of the matrix: the sums of squared differences of the doubled
// rank vector of one variable to those of others, over the included observations, whose
// ranks are 0 in all. A few at once, so that each of the first's ranks is read once for
// all of them. In whole numbers the order of the sum does not matter, so that the compiler
// can take many observations at once.
CellSums FourTimesSquaredRankDifferences(const DoubledRank* first,
                                         const DoubledRank* const (&others)[kCellsAtOnce],
                                         int observations) {
  CellSums sums{};
  // unrolled, as the steps of the loop cost more than the differences
#pragma GCC unroll 2
  for (int i = 1; i <= observations; ++i) {
    for (int c = 0; c < kCellsAtOnce; ++c) {
      // 16 bits hold a difference, so that each square is a product of 16-bit numbers
      const auto difference = static_cast<int16_t>(others[c][i] - first[i]);
      sums.four_d[c] += difference * difference;
    }
  }
  return sums;
}

// Puts Spearman's coefficient of variables j and k, from 4 D of the pair and the number
// n of included observations, and 4 D itself into both triangles.
void SetPair(int j, int k, int four_d, double n, WorkingStorage& storage) {
  const double d = four_d / 4.0;  // exact: a whole number of quarters
  const double rho = 1 - ((6 * d) / n) / (n * n - 1);
  storage.Correlation(j, k) = rho;
  storage.Correlation(k, j) = rho;
  storage.RankDifferenceSum(j, k) = four_d;
  storage.RankDifferenceSum(k, j) = four_d;
}

}  // namespace

void ComputeSpearman(int variables, int observations, WorkingStorage& storage,
                     const std::function<void()>& row_finished) {
  const double n = CountIncludedObservations(observations, storage);
  RankAllVariables(variables, observations, storage);
  for (int j = 1; j <= variables; ++j) {
    storage.Correlation(j, j) = 1.0;
    storage.RankDifferenceSum(j, j) = 0;
    // the cells past the last of the row are the last one again
    for (int k = j + 1; k <= variables; k += kCellsAtOnce) {
      const DoubledRank* others[kCellsAtOnce];
      for (int c = 0; c < kCellsAtOnce; ++c) {
        others[c] = storage.RanksOf(std::min(k + c, variables));
      }
      const CellSums sums =
          FourTimesSquaredRankDifferences(storage.RanksOf(j), others, observations);
      for (int c = 0; c < kCellsAtOnce; ++c) {
        SetPair(j, std::min(k + c, variables), sums.four_d[c], n, storage);
      }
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
