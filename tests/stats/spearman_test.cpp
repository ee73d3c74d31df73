/*
 * Checks Spearman rank correlations against hand-worked values and against a plain recomputation
 * on random data. The fixture's Compute fills the shared program state and runs the calculation;
 * the tests then read coefficients and exact rank sums back from state.storage. Ranks count from
 * the largest value down, ties share their mean rank, and D below is the sum of squared rank
 * differences in 1 - 6 D / (n (n^2 - 1)).
 */
#include "stats/spearman.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "stats/data_set_fill.h"
#include "stats/pearson.h"
#include "support/test_platform.h"

namespace vorantik {
namespace {

class SpearmanTest : public ::testing::Test {
 protected:
  // The order matters: the counts are read after FillDataSet has set them, and incomplete
  // observations are marked before the ranks are formed. A test may call this repeatedly, so
  // rows_finished restarts from zero.
  void Compute(const std::vector<Variable>& variables) {
    FillDataSet(state, variables);
    const int p = state.driver.numberOfVariables;
    SelectAllVariables(p, state.storage);
    MarkIncompleteObservations(p, state.driver.numberOfObservations, state.storage);
    rows_finished = 0;
    ComputeSpearman(p, state.driver.numberOfObservations, state.storage,
                    [this] { ++rows_finished; });
  }
  double Rho(int k, int l) { return state.storage.Correlation(k, l); }

  TestProgram program;
  ProgramState& state = program.state;
  int rows_finished = 0;
};

TEST_F(SpearmanTest, WorkedExampleAndTheExtremes) {
  // With n = 4 the divisor is 60. The reversed order has D = 9 + 1 + 1 + 9 = 20, so 1 - 120 / 60 =
  // -1. A constant has rank 2.5 throughout, which gives D = 5 against ranks 1 to 4, and so 0.5.
  const struct {
    const char* what;
    std::vector<std::optional<double>> x, y;
    double rho;
  } cases[] = {
      {"D = 4 of ranks 4 3 2 1 and 3 4 1 2", {1, 2, 3, 4}, {2, 1, 4, 3}, 0.6},
      {"the same order", {1, 2, 3, 4}, {10, 20, 30, 40}, 1.0},
      {"the reversed order", {1, 2, 3, 4}, {9, 7, 5, 3}, -1.0},
      {"a constant against a variable without ties", {5, 5, 5, 5}, {4, 1, 3, 2}, 0.5},
      {"two constants", {5, 5, 5, 5}, {2, 2, 2, 2}, 1.0},
  };
  for (const auto& c : cases) {
    Compute({{"X", c.x}, {"Y", c.y}});
    EXPECT_NEAR(Rho(1, 2), c.rho, 1e-15) << c.what;
    EXPECT_EQ(Rho(1, 2), Rho(2, 1)) << c.what;
  }
}

// Two neighbours swapped among 200: D = 2, and n^2 - 1 = 39999 enters unchanged.
TEST_F(SpearmanTest, FormulaIsEvaluatedInItsOrder) {
  std::vector<std::optional<double>> x, y;
  for (int i = 1; i <= 200; ++i) {
    x.push_back(i);
    y.push_back(i == 1 ? 2 : i == 2 ? 1 : i);
  }
  Compute({{"X", x}, {"Y", y}});
  // An exact comparison: a rearrangement equal in algebra may round differently and fail here.
  EXPECT_EQ(Rho(1, 2), 1 - ((6 * 2.0) / 200) / 39999.0);
}

// 4 D is kept exact beside the matrix, whose double stays as the formula gives it.
TEST_F(SpearmanTest, KeepsTheExactCoefficientOfEachPair) {
  // In X the 4s share rank 4 and the zeros 7.5; in Y the 3s share 4.5. Mean ranks are multiples of
  // a half, so their squared differences are multiples of a quarter and 4 D is whole.
  Compute({{"X", {0, 4, 5, 0, 0, 6, 0, 4, 4}}, {"Y", {3, 1, 3, 3, 3, 2, 0, 6, 4}}});
  EXPECT_EQ(state.storage.RankDifferenceSum(1, 2), 402);  // D = 100.5
  EXPECT_EQ(state.storage.RankDifferenceSum(2, 1), 402);
  EXPECT_EQ(state.storage.RankDifferenceSum(1, 1), 0);
  EXPECT_EQ(Rho(1, 2), 1 - ((6 * 100.5) / 9) / 80.0);
  const ExactFraction rho = ExactSpearman(9, 402);
  // Cross-multiplied, so the fraction need not be in lowest terms.
  EXPECT_EQ(rho.numerator * 80, 13 * rho.denominator);  // 13/80 = 0.1625
  const ExactFraction one = ExactSpearman(9, 0);
  EXPECT_EQ(one.numerator, one.denominator);
}

TEST_F(SpearmanTest, RanksRunOverTheCompleteObservationsOnly) {
  // The gap in X3 drops the fifth observation for X1 and X2 too. Kept there, it would make D = 24
  // with n = 5, and the coefficient -0.2.
  Compute({{"X1", {1, 2, 3, 4, 0}}, {"X2", {2, 1, 4, 3, 99}}, {"X3", {1, 2, 3, 4, kMissingValue}}});
  EXPECT_NEAR(Rho(1, 2), 0.6, 1e-15);
  EXPECT_EQ(Rho(1, 3), 1.0);
}

TEST_F(SpearmanTest, MoreVariablesThanObservations) {
  Compute({{"A", {1, 2, 3, 4}},
           {"B", {4, 3, 2, 1}},
           {"C", {2, 2, 1, 1}},
           {"D", {3, 1, 4, 2}},
           {"E", {7, 7, 7, 7}}});
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(Rho(j, j), 1.0);
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(Rho(j, k), Rho(k, j));
      EXPECT_NE(Rho(j, k), kUndefinedMark);
    }
  }
  EXPECT_NEAR(Rho(1, 2), -1.0, 1e-15);
  EXPECT_NEAR(Rho(1, 5), 0.5, 1e-15);
}

// Every pair of an odd and an even number of variables, bit for bit as the plain sum of
// squared rank differences over the complete observations and the formula give them, on
// random data with ties and missing values.
TEST_F(SpearmanTest, EveryPairIsThatOfThePlainSumOfSquaredRankDifferences) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> draw(-6, 30);  // 30: missing
  for (const int p : {6, 7}) {
    std::vector<Variable> variables;
    for (int v = 1; v <= p; ++v) {
      variables.push_back({"V" + std::to_string(v), {}});
      for (int i = 1; i <= 90; ++i) {
        // Only 36 different values can be present among 90 observations, so ties are certain
        // unless very many are missing.
        const int value = draw(random);
        variables.back().values.push_back(value == 30 ? kMissingValue
                                                      : std::optional<double>(value / 2.0));
      }
    }
    Compute(variables);
    WorkingStorage& storage = state.storage;
    const double n = CountIncludedObservations(90, storage);
    for (int j = 1; j <= p; ++j) {
      for (int k = 1; k <= p; ++k) {
        double d = 0;
        for (int i = 1; i <= 90; ++i) {
          if (storage.excluded[i]) continue;
          const double difference = RankOf(storage.RanksOf(j)[i]) - RankOf(storage.RanksOf(k)[i]);
          d += difference * difference;
        }
        EXPECT_EQ(storage.RankDifferenceSum(j, k), 4 * d) << p << ": " << j << "," << k;
        const double rho = j == k ? 1.0 : 1 - ((6 * d) / n) / (n * n - 1);
        // Comparing bytes also tells 0.0 from -0.0, which EXPECT_EQ holds equal.
        EXPECT_EQ(std::memcmp(&storage.Correlation(j, k), &rho, sizeof rho), 0)
            << p << ": " << j << "," << k;
      }
    }
  }
}

TEST_F(SpearmanTest, TellsOfEachFinishedRowAndWritesNothing) {
  Compute({{"A", {1, 2, 3}}, {"B", {3, 1, 2}}, {"C", {1, 3, 2}}});
  EXPECT_EQ(rows_finished, 3);
  // The TestProgram constructor has dropped its own output, so the transcript holds only what came
  // after it.
  EXPECT_EQ(program.keys.TranscriptText(), "");
}

}  // namespace
}  // namespace vorantik
