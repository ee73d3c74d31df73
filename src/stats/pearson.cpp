#include "stats/pearson.h"

#include <algorithm>
#include <cmath>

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

// The mean of the values of the `count` observations listed, summed in their order.
double MeanOf(const double* values, const int* included, int count) {
  double sum = 0;
  // unrolled, as the steps of the loop cost more than the additions
#pragma GCC unroll 4
  for (int j = 0; j < count; ++j) sum += values[included[j]];
  return sum / count;
}

bool HasVariance(double sum_of_squares) { return std::fabs(sum_of_squares) > kZeroVariance; }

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
  int included[kObservationSlots];
  const int count = ListIncludedObservations(observations, storage, included);
  const double* data[kMaxVariables + 1];
  for (int k = 1; k <= variables; ++k) {
    data[k] = storage.ValuesOf(storage.selection[k]);
    storage.means[k] = MeanOf(data[k], included, count);
  }
  // The whole upper triangle at once, a block of observations at a time: one running
  // sum per cell, each taken over the observations in increasing order, from deviations
  // worked out once per observation. A block short of observations is filled up with
  // deviations of 0, whose products, +0, change no sum (a sum that starts at +0 is never
  // -0). The products are the same for S[k][l] and S[l][k], so the lower triangle is the
  // mirror.
  constexpr int kBlock = 8;
  double sums[kMaxVariables + 1][kMaxVariables + 1] = {};
  for (int first = 0; first < count; first += kBlock) {
    double deviations[kBlock][kMaxVariables + 1];
    const int taken = std::min(kBlock, count - first);
    for (int b = 0; b < taken; ++b) {
      const int i = included[first + b];
      for (int k = 1; k <= variables; ++k) deviations[b][k] = data[k][i] - storage.means[k];
    }
    for (int b = taken; b < kBlock; ++b) std::fill_n(deviations[b], kMaxVariables + 1, 0.0);
    for (int k = 1; k <= variables; ++k) {
      for (int l = k; l <= variables; ++l) {
        double sum = sums[k][l];
        for (int b = 0; b < kBlock; ++b) sum += deviations[b][k] * deviations[b][l];
        sums[k][l] = sum;
      }
    }
  }
  for (int k = 1; k <= variables; ++k) {
    for (int l = k; l <= variables; ++l) {
      storage.CrossProduct(k, l) = sums[k][l];
      storage.CrossProduct(l, k) = sums[k][l];
    }
  }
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
