// Fills the data set of a test program directly, one variable at a time.
#ifndef VORANTIK_TESTS_STATS_DATA_SET_FILL_H_
#define VORANTIK_TESTS_STATS_DATA_SET_FILL_H_

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "data/program_state.h"
#include "stats/ranking.h"

namespace vorantik {

constexpr std::optional<double> kMissingValue;

struct Variable {
  std::string name;
  std::vector<std::optional<double>> values;  // kMissingValue for "#"
};

// Sets the names, values, missing flags and both counts, and forgets the ranks kept for
// the data set before. REQUIRES: all variables have the same number of values.
inline void FillDataSet(ProgramState& state, const std::vector<Variable>& variables) {
  state.driver.numberOfVariables = static_cast<int>(variables.size());
  state.driver.numberOfObservations = static_cast<int>(variables.front().values.size());
  for (int v = 1; v <= state.driver.numberOfVariables; ++v) {
    const Variable& variable = variables[static_cast<size_t>(v - 1)];
    state.storage.names[v] = variable.name;
    for (int i = 1; i <= state.driver.numberOfObservations; ++i) {
      const std::optional<double>& value = variable.values[static_cast<size_t>(i - 1)];
      state.storage.Missing(v, i) = !value.has_value();
      state.storage.Value(v, i) = value.value_or(0);
    }
  }
  ForgetKeptRanks(state.storage);
}

// Variables "V1", "V2", ... of `observations` values each: value_of(v, i) is the value of
// variable v in observation i, or kMissingValue.
template <typename ValueOf>
std::vector<Variable> DataSetOf(int variables, int observations, ValueOf value_of) {
  std::vector<Variable> data_set;
  for (int v = 1; v <= variables; ++v) {
    data_set.push_back({"V" + std::to_string(v), {}});
    for (int i = 1; i <= observations; ++i) data_set.back().values.push_back(value_of(v, i));
  }
  return data_set;
}

}  // namespace vorantik

#endif  // VORANTIK_TESTS_STATS_DATA_SET_FILL_H_
