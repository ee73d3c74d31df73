#include "stats/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "stats/data_set_fill.h"
#include "stats/pearson.h"
#include "support/test_platform.h"

namespace vorantik {
namespace {

// The ranks that count doubled ranks first[0..count-1] stand for.
std::vector<double> RanksOfDoubled(const DoubledRank* first, int count) {
  std::vector<double> ranks;
  for (int p = 0; p < count; ++p) ranks.push_back(RankOf(first[p]));
  return ranks;
}

// Ranks a list whose missing entries are skipped; the result counts from 0.
std::vector<double> Ranks(const std::vector<std::optional<double>>& list) {
  const int n = static_cast<int>(list.size());
  std::vector<double> values(static_cast<size_t>(n) + 1);
  std::vector<DoubledRank> ranks(values.size(), -1);
  std::unique_ptr<bool[]> skip(new bool[values.size()]());
  for (int i = 1; i <= n; ++i) {
    skip[i] = !list[static_cast<size_t>(i - 1)].has_value();
    values[static_cast<size_t>(i)] = list[static_cast<size_t>(i - 1)].value_or(0);
  }
  RankValues(n, values.data(), skip.get(), ranks.data());
  return RanksOfDoubled(ranks.data() + 1, n);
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

// The ranks a plain stable sort gives: the values in descending order, each run of equal
// values ranked by the mean of its first and last position.
std::vector<double> RanksByStableSort(const std::vector<std::optional<double>>& list) {
  std::vector<size_t> order;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&list](size_t a, size_t b) { return *list[a] > *list[b]; });
  std::vector<double> ranks(list.size(), 0);
  for (size_t first = 0; first < order.size();) {
    size_t last = first;
    while (last + 1 < order.size() && *list[order[last + 1]] == *list[order[first]]) ++last;
    for (size_t tied = first; tied <= last; ++tied) ranks[order[tied]] = (first + last + 2) / 2.0;
    first = last + 1;
  }
  return ranks;
}

// Whether two lists of ranks agree bit for bit.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; });
}

// Many random lists of every length, drawn from a few small pools of values with many ties,
// with or without missing values, both zeros, equal values of both signs, huge and tiny
// values and infinities.
TEST(Ranking, AgreesWithAStableSortOnManyRandomLists) {
  const std::vector<double> pools[] = {
      {1, 2, 3, -1, -2, 0.0, -0.0, 2.5, 1e-300, -1e-300},
      {1.7e308, -1.7e308, 5e-324, -5e-324, 0.0, -0.0, 1e300, -1e300, 2.2e-308},
      {1e38, -1e38, 3, 3.0000000000000004, 2.9999999999999996, -3, 1e-38},
      {0.0, -0.0},
      {4, 4, 4},
      {INFINITY, -INFINITY, 1, -1, 0.0, INFINITY},
      {INFINITY, 7, 8, 9, 10, 11, 12},
  };
  std::mt19937 random(23);
  for (int round = 0; round < 2000; ++round) {
    const auto& pool = pools[static_cast<size_t>(round) % std::size(pools)];
    const bool with_missing = round % 4 != 1;
    // pool.size(): missing
    std::uniform_int_distribution<size_t> pick(0, pool.size() - (with_missing ? 0 : 1));
    std::uniform_int_distribution<int> length(0, kObservationSlots);
    std::uniform_real_distribution<double> spread(-1000, 1000);
    const bool spread_out = round % 3 == 0;
    std::vector<std::optional<double>> values;
    for (int n = length(random); n > 0; --n) {
      const size_t drawn = pick(random);
      if (drawn == pool.size()) {
        values.push_back(kMissingValue);
      } else {
        values.push_back(spread_out && drawn % 2 == 0 ? spread(random) : pool[drawn]);
      }
    }
    ASSERT_TRUE(SameBits(Ranks(values), RanksByStableSort(values))) << "round " << round;
  }
}

// Evenly spread groups of a few values that differ in their last bits or tie, shuffled:
// buckets of every size from one value up to a few more than lie within a value's reach
// of its neighbours.
TEST(Ranking, GroupsOfNearlyEqualValuesOfEverySizeAreOrderedWithin) {
  std::mt19937 random(41);
  std::uniform_int_distribution<int> ulps(0, 3);
  for (int group = 1; group <= 8; ++group) {
    std::vector<std::optional<double>> values;
    for (int i = 0; i < kMaxObservations; ++i) {
      double x = 10.0 * (i / group) - 1000;
      for (int step = ulps(random); step > 0; --step) x = std::nextafter(x, INFINITY);
      values.push_back(x);
    }
    std::shuffle(values.begin(), values.end(), random);
    ASSERT_TRUE(SameBits(Ranks(values), RanksByStableSort(values))) << group;
  }
}

// One value far from the others crowds them all into one bucket, in every order, with and
// without ties: the ranks are those of a plain sort all the same.
TEST(Ranking, ValuesCrowdedIntoOneBucketAreRankedInAnyOrder) {
  const auto crowded = [](int n, double far, double (*value)(int)) {
    std::vector<std::optional<double>> values{far};
    for (int i = 0; i < n; ++i) values.push_back(value(i));
    return values;
  };
  const struct {
    const char* what;
    double (*value)(int);
  } orders[] = {
      {"ascending", [](int i) { return 1.0 * i; }},
      {"descending", [](int i) { return -1.0 * i; }},
      {"ascending pairs of ties", [](int i) { return 1.0 * (i / 2); }},
      {"zigzag", [](int i) { return i % 2 == 0 ? 1.0 * i : -1.0 * i; }},
  };
  for (const auto& order : orders) {
    for (const int n : {10, 60, kMaxObservations}) {
      for (const double far : {1e30, -1e30}) {
        const std::vector<std::optional<double>> values = crowded(n, far, order.value);
        ASSERT_TRUE(SameBits(Ranks(values), RanksByStableSort(values)))
            << order.what << " " << n << " " << far;
      }
    }
  }
}

// The ranks for a Spearman matrix, bit for bit those of a plain sort over the complete
// observations, on data sets of several sizes with ties, with and without missing values.
TEST(Ranking, RanksOfAllVariablesAreThoseOfAPlainSortOverTheCompleteObservations) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int> draw(-30, 30);  // 30: missing, where there are any
  const struct {
    int variables, observations;
    bool with_missing;
  } sizes[] = {{2, 3, true}, {5, 40, true}, {25, 400, true}, {3, 17, false}, {25, 400, false}};
  for (const auto& size : sizes) {
    TestProgram program;
    FillDataSet(program.state, DataSetOf(size.variables, size.observations, [&](int, int i) {
      const int value = draw(random);
      const bool missing = size.with_missing && value == 30 && i > 1;
      return missing ? kMissingValue : std::optional<double>(value * 0.25);
    }));
    WorkingStorage& storage = program.state.storage;
    SelectAllVariables(size.variables, storage);
    MarkIncompleteObservations(size.variables, size.observations, storage);
    RankAllVariables(size.variables, size.observations, storage);
    for (int v = 1; v <= size.variables; ++v) {
      std::vector<std::optional<double>> complete;
      for (int i = 1; i <= size.observations; ++i) {
        complete.push_back(storage.excluded[i] ? kMissingValue
                                               : std::optional<double>(storage.Value(v, i)));
      }
      EXPECT_TRUE(SameBits(RanksOfDoubled(storage.RanksOf(v) + 1, size.observations),
                           RanksByStableSort(complete)))
          << size.variables << " x " << size.observations << ": " << v;
    }
  }
}

// A rank listing leaves out only the variable's own missing observations, whether the
// ranks kept from a Spearman matrix, ranked over the complete observations, can serve it
// (B, missing in the one incomplete observation) or not (A), in any order of the two.
TEST(Ranking, RankListingsAroundSpearmanLeaveOutOnlyTheirOwnMissingObservations) {
  TestProgram program;
  ProgramState& state = program.state;
  FillDataSet(state, {{"A", {4, 1, 3, 2}}, {"B", {1, kMissingValue, 2, 3}}});
  const auto listed_ranks = [&state](int variable) {
    CopyVariable(variable, state.storage);
    RankCopiedVariable(4, variable, state.storage);
    return RanksOfDoubled(&state.storage.ranks[1], 4);
  };
  const auto rank_for_spearman = [&state] {
    SelectAllVariables(2, state.storage);
    MarkIncompleteObservations(2, 4, state.storage);
    RankAllVariables(2, 4, state.storage);
  };
  const std::vector<double> a = {1, 4, 2, 3};
  const std::vector<double> b = {3, 0, 2, 1};
  EXPECT_EQ(listed_ranks(1), a) << "before any Spearman matrix";
  rank_for_spearman();
  EXPECT_EQ(listed_ranks(1), a) << "after one";
  EXPECT_EQ(listed_ranks(2), b);
  EXPECT_EQ(listed_ranks(1), a) << "a second time";
  rank_for_spearman();
  EXPECT_EQ(listed_ranks(2), b) << "after another one";
  EXPECT_EQ(listed_ranks(1), a);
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
