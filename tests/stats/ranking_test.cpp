#include "stats/ranking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "stats/data_set_fill.h"
#include "support/test_platform.h"

namespace vorantik {
namespace {

// Ranks a list whose missing entries are skipped; the result counts from 0.
std::vector<double> Ranks(const std::vector<std::optional<double>>& list) {
  const int n = static_cast<int>(list.size());
  std::vector<double> values(static_cast<size_t>(n) + 1), ranks(values.size(), -1);
  std::unique_ptr<bool[]> skip(new bool[values.size()]());
  for (int i = 1; i <= n; ++i) {
    skip[i] = !list[static_cast<size_t>(i - 1)].has_value();
    values[static_cast<size_t>(i)] = list[static_cast<size_t>(i - 1)].value_or(0);
  }
  RankValues(n, values.data(), skip.get(), ranks.data());
  return std::vector<double>(ranks.begin() + 1, ranks.end());
}

TEST(Ranking, LargestFirstAndTiesShareTheMeanPosition) {
  const struct {
    const char* what;
    std::vector<std::optional<double>> values;
    std::vector<double> ranks;
  } cases[] = {
      {"ties", {3, 1, 4, 1, 5}, {3, 4.5, 2, 4.5, 1}},
      {"a skipped value gets 0 and shifts nothing", {10, kMissingValue, 20}, {2, 0, 1}},
      {"a single value", {7}, {1}},
      {"all skipped", {kMissingValue, kMissingValue}, {0, 0}},
      {"all equal", {2, 2, 2, 2}, {2.5, 2.5, 2.5, 2.5}},
      {"2 and 2.0 tie", {2, 1, 2.0}, {1.5, 3, 1.5}},
      {"negative below positive", {-1, 0, 1}, {3, 2, 1}},
      {"two equal largest", {9, 4, 9}, {1.5, 3, 1.5}},
      {"0 and -0 tie", {-0.0, 1, 0.0, -1}, {2.5, 1, 2.5, 4}},
      {"the extremes", {-1.7e308, 5e-324, 1.7e308, -5e-324}, {4, 2, 1, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(Ranks(c.values), c.ranks) << c.what;
}

// The rank of a value is the mean of the 1-based positions, in descending order, of
// all values equal to it: counted here one by one over a sorted copy.
std::vector<double> RanksByCounting(const std::vector<std::optional<double>>& list) {
  std::vector<double> sorted;
  for (const auto& value : list) {
    if (value) sorted.push_back(*value);
  }
  std::sort(sorted.begin(), sorted.end(), std::greater<double>());
  std::vector<double> ranks;
  for (const auto& value : list) {
    double count = 0, sum = 0;
    for (size_t j = 0; j < sorted.size(); ++j) {
      if (value && *value == sorted[j]) {
        count += 1;
        sum = static_cast<double>(j + 1) + sum;
      }
    }
    ranks.push_back(count > 0 ? sum / count : 0);
  }
  return ranks;
}

TEST(Ranking, AgreesWithCountingThePositionsOfEqualValues) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> small(0, 40);
  std::vector<std::optional<double>> values;
  for (int i = 0; i < 400; ++i) {
    const int draw = small(random);
    values.push_back(draw == 0 ? kMissingValue : std::optional<double>(draw / 4.0 - 3));
  }
  EXPECT_EQ(Ranks(values), RanksByCounting(values));
}

// Values that agree in all but their last bits, of both signs, with ties among them,
// in any order: the neighbours that a sort of the leading bits of the values cannot
// tell apart.
TEST(Ranking, NearlyEqualValuesAreOrderedByEveryBit) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> ulps(0, 40);
  std::uniform_int_distribution<int> coin(0, 3);
  for (const double base : {1000.01, -0.003, 123456789.0, 0.0}) {
    std::vector<std::optional<double>> values;
    for (int i = 0; i < kMaxObservations; ++i) {
      double x = base;
      for (int step = ulps(random); step > 0; --step) x = std::nextafter(x, INFINITY);
      values.push_back(coin(random) == 0 ? -x : x);
    }
    EXPECT_EQ(Ranks(values), RanksByCounting(values)) << base;
  }
}

TEST(Ranking, CopyVariableTakesAllSlotsAndTheirMissingFlags) {
  TestProgram program;
  WorkingStorage& storage = program.state.storage;
  storage.Value(3, 1) = 1.5;
  storage.Value(3, kObservationSlots) = 2.5;
  storage.Missing(3, 2) = true;
  storage.excluded[1] = true;
  CopyVariable(3, storage);
  EXPECT_EQ(storage.column[1], 1.5);
  EXPECT_EQ(storage.column[kObservationSlots], 2.5);
  EXPECT_FALSE(storage.excluded[1]);
  EXPECT_TRUE(storage.excluded[2]);
}

}  // namespace
}  // namespace vorantik
