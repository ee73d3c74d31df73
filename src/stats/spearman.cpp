#include "stats/spearman.h"

#include <climits>

#include "stats/pearson.h"
#include "stats/ranking.h"

namespace vorantik {
namespace {

// Twice a rank is a whole number of at most twice the observations.
static_assert(kObservationSlots * (2 * kObservationSlots) * (2 * kObservationSlots) < INT_MAX,
              "the doubled differences are summed in an int");

// The sum of squared differences of two rank vectors over the included observations,
// whose ranks are 0 in both. Ranks are whole or half numbers, so the sum is taken
// exactly, in whole numbers on the doubled ranks.
double SquaredRankDifferences(const double* first, const double* second, int observations) {
  int doubled_sum = 0;
  for (int i = 1; i <= observations; ++i) {
    const int doubled_difference = static_cast<int>(2 * second[i]) - static_cast<int>(2 * first[i]);
    doubled_sum += doubled_difference * doubled_difference;
  }
  return doubled_sum / 4.0;
}

}  // namespace

void ComputeSpearman(int variables, int observations, WorkingStorage& storage,
                     const std::function<void()>& row_finished) {
  const double n = CountIncludedObservations(observations, storage);
  for (int v = 1; v <= variables; ++v) {
    RankValues(observations, storage.ValuesOf(v), &storage.excluded[0], storage.RanksOf(v));
  }
  for (int j = 1; j <= variables; ++j) {
    storage.Correlation(j, j) = 1.0;
    for (int k = j + 1; k <= variables; ++k) {
      const double d = SquaredRankDifferences(storage.RanksOf(j), storage.RanksOf(k), observations);
      const double rho = 1 - ((6 * d) / n) / (n * n - 1);
      storage.Correlation(j, k) = rho;
      storage.Correlation(k, j) = rho;
    }
    row_finished();
  }
}

}  // namespace vorantik
