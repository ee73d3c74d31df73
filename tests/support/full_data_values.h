// The values of the largest data set the program takes, shared by the allocation tests
// and the benchmarks: 25 variables VAR1 ... VAR25 of 400 values in hundredths between
// -1000 and 1000 (so some tie), drawn from a fixed seed, every value present.
#ifndef VORANTIK_TESTS_SUPPORT_FULL_DATA_VALUES_H_
#define VORANTIK_TESTS_SUPPORT_FULL_DATA_VALUES_H_

#include <random>
#include <string>

#include "data/program_state.h"

namespace vorantik {

// Fills the allocated working storage with the full data set and sets the counts.
inline void FillFullDataSet(ProgramState& state) {
  state.driver.numberOfVariables = kMaxVariables;
  state.driver.numberOfObservations = kMaxObservations;
  std::mt19937 random(1992);
  std::uniform_int_distribution<int> hundredths(-100000, 100000);
  for (int v = 1; v <= kMaxVariables; ++v) {
    state.storage.names[v] = "VAR" + std::to_string(v);
    for (int i = 1; i <= kMaxObservations; ++i) {
      state.storage.Value(v, i) = hundredths(random) / 100.0;
      state.storage.Missing(v, i) = false;
    }
  }
}

}  // namespace vorantik

#endif  // VORANTIK_TESTS_SUPPORT_FULL_DATA_VALUES_H_
