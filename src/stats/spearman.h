// Spearman's rank correlation coefficients of all variables of the data set, over the
// complete observations only.
#ifndef VORANTIK_STATS_SPEARMAN_H_
#define VORANTIK_STATS_SPEARMAN_H_

#include <functional>

#include "data/working_storage.h"

namespace vorantik {

// Ranks every variable over the observations that are not excluded and fills the
// variables x variables correlation matrix with rho = 1 - ((6 D) / n) / (n^2 - 1), D being
// the sum of squared rank differences and n the number of included observations. Ties
// keep their mean ranks without correction. The diagonal is exactly 1 and the matrix
// exactly symmetric. Keeps 4 D of each pair, exact, in storage.RankDifferenceSum (0 on
// the diagonal). row_finished is called after each row of the matrix, so that the
// caller can show the progress.
// REQUIRES: the exclusion flags are set (MarkIncompleteObservations); at least 3
// observations are included.
void ComputeSpearman(int variables, int observations, WorkingStorage& storage,
                     const std::function<void()>& row_finished);

// A rational number; the denominator is positive.
struct ExactFraction {
  long long numerator;
  long long denominator;
};

// The largest denominator of ExactSpearman: that of kObservationSlots observations.
constexpr long long kLargestSpearmanDenominator =
    2LL * kObservationSlots * (1LL * kObservationSlots * kObservationSlots - 1);

// Spearman's coefficient 1 - 6 D / (n (n^2 - 1)) exactly, from n included observations
// and the 4 D that ComputeSpearman keeps for the pair. The denominator is at most
// kLargestSpearmanDenominator, and the numerator lies between minus and plus the
// denominator:
// 1 - 6 (S / 4) / (n (n^2 - 1)) = (2 n (n^2 - 1) - 3 S) / (2 n (n^2 - 1)) for S = 4 D.
// Inline, as the cells of a report take it one at a time.
// REQUIRES: 3 <= included <= kObservationSlots.
inline ExactFraction ExactSpearman(int included, int rank_difference_sum) {
  const long long n = included;
  const long long denominator = 2 * n * (n * n - 1);
  return ExactFraction{denominator - 3LL * rank_difference_sum, denominator};
}

}  // namespace vorantik

#endif  // VORANTIK_STATS_SPEARMAN_H_
