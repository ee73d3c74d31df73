#include "stats/spearman.h"

#include "stats/pearson.h"
#include "stats/ranking.h"

namespace vorantik {
namespace {

constexpr char kPleaseWait[] = "PLEASE WAIT ";
constexpr char kRowFinished[] = ".";

// The sum of squared differences of two rank vectors over the included observations.
// Ranks are whole or half numbers, so every term and the sum are exact.
double SquaredRankDifferences(const double* first, const double* second, int observations,
                              const WorkingStorage& storage) {
  double sum = 0;
  for (int i = 1; i <= observations; ++i) {
    if (storage.excluded[i]) continue;
    const double difference = second[i] - first[i];
    sum += difference * difference;
  }
  return sum;
}

}  // namespace

void ComputeSpearman(Console& console, int variables, int observations, WorkingStorage& storage) {
  const double n = CountIncludedObservations(observations, storage);
  console.Write(kPleaseWait);
  for (int v = 1; v <= variables; ++v) {
    RankValues(observations, storage.ValuesOf(v), &storage.excluded[0], &storage.sorted[0],
               storage.RanksOf(v));
  }
  for (int j = 1; j <= variables; ++j) {
    storage.Correlation(j, j) = 1.0;
    for (int k = j + 1; k <= variables; ++k) {
      const double d =
          SquaredRankDifferences(storage.RanksOf(j), storage.RanksOf(k), observations, storage);
      const double rho = 1 - ((6 * d) / n) / (n * n - 1);
      storage.Correlation(j, k) = rho;
      storage.Correlation(k, j) = rho;
    }
    console.Write(kRowFinished);
  }
  console.WriteLine();
}

}  // namespace vorantik
