#include "stats/pearson.h"

#include <algorithm>
#include <cmath>

#include "stats/double_lanes.h"

namespace vorantik {
namespace {

// A sum of squared deviations not above this counts as no variance at all.
constexpr double kZeroVariance = 5.0E-6;
// A coefficient at least this large in magnitude has no finite t-value.
constexpr double kLargestTestedCoefficient = 0.9999999;

// The observations 1..observations whose exclusion flag is clear, in increasing order, into
// `included`; returns how many there are.
int ListIncludedObservations(int observations, const WorkingStorage& storage, int* included) {
  int count = 0;
  for (int i = 1; i <= observations; ++i) {
    included[count] = i;
    count += storage.excluded[i] ? 0 : 1;
  }
  return count;
}

// The variables whose means are summed side by side.
constexpr int kMeansAtOnce = 5;

// The means of the values data[0..variables-1] of the `count` observations listed, each
// summed in their order. kMeansAtOnce variables at a time, so that their sums, each a chain
// of additions that wait for one another, take their steps side by side.
// REQUIRES: data[variables..] holds kMeansAtOnce - 1 more variables, whose sums are not kept.
void MeansOf(const double* const* data, int variables, const int* included, int count,
             double* means) {
  for (int first = 0; first < variables; first += kMeansAtOnce) {
    double sums[kMeansAtOnce] = {};
    for (int j = 0; j < count; ++j) {
      for (int v = 0; v < kMeansAtOnce; ++v) sums[v] += data[first + v][included[j]];
    }
    for (int v = 0; v < kMeansAtOnce && first + v < variables; ++v) {
      means[first + v] = sums[v] / count;
    }
  }
}

bool HasVariance(double sum_of_squares) { return std::fabs(sum_of_squares) > kZeroVariance; }

// The deviations of a block of observations from the means, [observation][variable - 1];
// the variables past the last are 0.
constexpr int kBlock = 16;
constexpr int kPaddedVariables = kMaxVariables + 1;
struct alignas(16) DeviationBlock {
  double deviations[kBlock][kPaddedVariables];
};

// The sums of the upper triangle, two cells of a diagonal to a pair: cells (j, j + d) and
// (j + 1, j + 1 + d), j even, 0-based; diagonal d = 0, 1, ... in turn, j rising in each. A
// cell past the last variable is a spare lane whose sum is never read.
constexpr int PairsOfDiagonals(int variables) {
  int pairs = 0;
  for (int cells = 1; cells <= variables; ++cells) pairs += (cells + 1) / 2;
  return pairs;
}
constexpr int kDiagonalPairs = PairsOfDiagonals(kMaxVariables);

// Fills the block with the deviations of the values of kBlock observations from the means
// of the variables 0..variables-1 (data[j], means[j]); a variable at a time, so that its
// values and mean stay at hand.
void FillDeviations(const double* const* data, const double* means, const int* observations,
                    int variables, DeviationBlock& block) {
  for (int j = 0; j < variables; ++j) {
    const double* const values = data[j];
    const double mean = means[j];
#pragma GCC unroll 16
    for (int b = 0; b < kBlock; ++b) block.deviations[b][j] = values[observations[b]] - mean;
  }
}

// Adds the products of the deviations of a block, observation by observation, to the sums
// of the upper triangle. A pair of cells of a diagonal takes both its factors as two
// neighbouring deviations of an observation, so that one multiplication and one addition
// serve two cells, and no deviation needs to be copied into both lanes.
void AddBlockProducts(const DeviationBlock& block, int variables, Lanes* sums) {
  Lanes* sum = sums;
  for (int d = 0; d < variables; ++d) {
    // two pairs a step and the block's observations unrolled, as the steps of the loops
    // cost more than the products
#pragma GCC unroll 2
    for (int j = 0; j < variables - d; j += 2, ++sum) {
      Lanes s = *sum;
#pragma GCC unroll 16
      for (int b = 0; b < kBlock; ++b) {
        const double* const row = block.deviations[b];
        s += LoadLanes(row + j) * LoadLanes(row + j + d);
      }
      *sum = s;
    }
  }
}

// Stores the sums of the upper triangle, laid out as AddBlockProducts takes them, into
// both triangles of the cross products: the products of S[k][l] and S[l][k] are the same.
void StoreCrossProducts(const Lanes* sums, int variables, WorkingStorage& storage) {
  const Lanes* sum = sums;
  for (int d = 0; d < variables; ++d) {
    for (int j = 0; j < variables - d; j += 2, ++sum) {
      for (int lane = 0; lane < 2 && j + lane + d < variables; ++lane) {
        const int k = j + lane + 1;
        storage.CrossProduct(k, k + d) = (*sum)[lane];
        storage.CrossProduct(k + d, k) = (*sum)[lane];
      }
    }
  }
}

}  // namespace

void SelectAllVariables(int variables, WorkingStorage& storage) {
  for (int k = 1; k <= variables; ++k) storage.selection[k] = k;
}

void MarkIncompleteObservations(int variables, int observations, WorkingStorage& storage) {
  // A variable at a time over all observations, so that many flags are taken at once.
  bool* const excluded = &storage.excluded[0];
  std::fill_n(excluded + 1, observations, false);
  for (int k = 1; k <= variables; ++k) {
    const bool* const missing = storage.MissingOf(storage.selection[k]);
    for (int i = 1; i <= observations; ++i) excluded[i] |= missing[i];
  }
}

void ComputeMeansAndCrossProducts(int variables, int observations, WorkingStorage& storage) {
  int included[kObservationSlots + kBlock];
  const int count = ListIncludedObservations(observations, storage, included);
  // the last block's list filled up with its last observation, so that every block has
  // a whole block of observations to read
  std::fill_n(included + count, kBlock, included[count - 1]);
  // past the last, the first variable again, for the means taken side by side
  const double* data[kMaxVariables + kMeansAtOnce - 1];
  for (int j = 0; j < variables; ++j) data[j] = storage.ValuesOf(storage.selection[j + 1]);
  std::fill_n(data + variables, kMeansAtOnce - 1, storage.ValuesOf(storage.selection[1]));
  double means[kMaxVariables];
  MeansOf(data, variables, included, count, means);
  std::copy_n(means, variables, &storage.means[1]);
  // One running sum per cell of the upper triangle, each taken over the observations in
  // increasing order, a block of them at a time (see AddBlockProducts). A block short of
  // observations is filled up with deviations of 0, whose products, +0, change no sum (a
  // sum that starts at +0 is never -0).
  DeviationBlock block = {};
  Lanes sums[kDiagonalPairs] = {};
  for (int first = 0; first < count; first += kBlock) {
    FillDeviations(data, means, included + first, variables, block);
    for (int b = count - first; b < kBlock; ++b) std::fill_n(block.deviations[b], variables, 0.0);
    AddBlockProducts(block, variables, sums);
  }
  StoreCrossProducts(sums, variables, storage);
}

void ComputePearson(int variables, int observations, WorkingStorage& storage) {
  ComputeMeansAndCrossProducts(variables, observations, storage);
  // the root of each variable's sum of squares, or 0 for a variable without variance
  double roots[kMaxVariables + 1];
  for (int k = 1; k <= variables; ++k) {
    const double squares = storage.CrossProduct(k, k);
    roots[k] = HasVariance(squares) ? std::sqrt(squares) : 0;
  }
  for (int k = 1; k <= variables; ++k) {
    for (int l = 1; l <= variables; ++l) {
      storage.Correlation(k, l) = roots[k] != 0 && roots[l] != 0
                                      ? (storage.CrossProduct(k, l) / roots[k]) / roots[l]
                                      : kUndefinedMark;
    }
  }
}

void ComputeTValues(int variables, int observations, WorkingStorage& storage) {
  const double root_of_degrees = std::sqrt(CountIncludedObservations(observations, storage) - 2.0);
  for (int k = 1; k <= variables; ++k) {
    for (int l = 1; l <= variables; ++l) {
      double& cell = storage.Correlation(k, l);
      const double r = cell;
      cell = std::fabs(r) < kLargestTestedCoefficient
                 ? (r * root_of_degrees) / std::sqrt(1 - r * r)
                 : kUndefinedMark;
    }
  }
}

int CountIncludedObservations(int observations, const WorkingStorage& storage) {
  int count = 0;
  for (int i = 1; i <= observations; ++i) {
    if (!storage.excluded[i]) ++count;
  }
  return count;
}

}  // namespace vorantik
