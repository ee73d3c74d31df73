#include "stats/spearman.h"

#include <algorithm>
#include <climits>

#include "stats/pearson.h"
#include "stats/ranking.h"

namespace vorantik {
namespace {

// The exact coefficient lies between -1 and 1 (D is at most n (n^2 - 1) / 3, mid-ranks
// or not), so its numerator is no larger than its denominator, and the fixed-point
// writing of a fraction asks for a denominator of at most LLONG_MAX / 10.
static_assert(kLargestSpearmanDenominator <= LLONG_MAX / 10,
              "the exact coefficients fit their fixed-point writing");
// 4 D, the sum of the squared differences of doubled ranks, is taken as the sums of
// squares of both rank vectors less twice the sum of their products: each of them and
// their total fit an int, and D = 4 D / 4 is exact in a double.
static_assert(2 * kObservationSlots * (2 * kObservationSlots) * (2 * kObservationSlots) <
                  INT_MAX,
              "two sums of squared doubled ranks fit an int, far below 2^53");

// The sum of the squared doubled ranks of a variable over the observations, 0 for the
// excluded ones.
int SumOfSquares(const DoubledRank* ranks, int observations) {
  int sum = 0;
#pragma GCC unroll 2
  for (int i = 1; i <= observations; ++i) sum += ranks[i] * ranks[i];
  return sum;
}

// The cells of a row of the matrix worked out in one pass over the observations.
constexpr int kCellsAtOnce = 4;
struct CellSums {
  int products[kCellsAtOnce];  // [other variable]
};

// The sums of products of the doubled rank vector of one variable with those of others,
// over the observations, whose ranks are 0 in the excluded ones, for a few cells of a row
// of the matrix. A few at once, so that each of the first's ranks is read once for all of
// them. In whole numbers the order of the sum does not matter, so that the compiler can
// take many observations at once: for each eight of them, a multiplication and addition
// of pairs of 16-bit ranks.
CellSums RankProducts(const DoubledRank* first, const DoubledRank* const (&others)[kCellsAtOnce],
                      int observations) {
  CellSums sums{};
  // unrolled, as the steps of the loop cost more than the products
#pragma GCC unroll 2
  for (int i = 1; i <= observations; ++i) {
    for (int c = 0; c < kCellsAtOnce; ++c) sums.products[c] += first[i] * others[c][i];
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
  int squares[kMaxVariables + 1];
  for (int v = 1; v <= variables; ++v) squares[v] = SumOfSquares(storage.RanksOf(v), observations);
  for (int j = 1; j <= variables; ++j) {
    storage.Correlation(j, j) = 1.0;
    storage.RankDifferenceSum(j, j) = 0;
    // the cells past the last of the row are the last one again
    for (int k = j + 1; k <= variables; k += kCellsAtOnce) {
      const DoubledRank* others[kCellsAtOnce];
      for (int c = 0; c < kCellsAtOnce; ++c) {
        others[c] = storage.RanksOf(std::min(k + c, variables));
      }
      const CellSums sums = RankProducts(storage.RanksOf(j), others, observations);
      for (int c = 0; c < kCellsAtOnce; ++c) {
        const int other = std::min(k + c, variables);
        const int four_d = squares[j] + squares[other] - 2 * sums.products[c];
        SetPair(j, other, four_d, n, storage);
      }
    }
    row_finished();
  }
}

}  // namespace vorantik
