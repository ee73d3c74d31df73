/*
 * Checks the means, sums of products, correlation coefficients and t-values that are computed in a
 * program's working storage. Compute fills the data set and runs the steps up to the coefficients;
 * ComputeT then replaces the coefficients by t-values in the same matrix, so a case must look at R
 * before it calls ComputeT. The first cases use data small enough to work out by hand. The later
 * ones repeat the plain formulas in the same order of operations and demand equal results down to
 * the last bit.
 */
#include "stats/pearson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "stats/data_set_fill.h"
#include "support/test_platform.h"

namespace vorantik {
namespace {

class PearsonTest : public ::testing::Test {
 protected:
  // Fills the data set, marks the incomplete observations and computes the coefficients.
  void Compute(const std::vector<Variable>& variables) {
    // This also sets the two counts that p() and n() read in the calls below.
    FillDataSet(state, variables);
    SelectAllVariables(p(), storage);
    // The flags have to be set before the coefficients are computed, since flagged observations
    // are left out of the means and sums.
    MarkIncompleteObservations(p(), n(), storage);
    ComputePearson(p(), n(), storage);
  }
  // Needs a fresh Compute before it: a second call in a row would take t-values for coefficients.
  void ComputeT() { ComputeTValues(p(), n(), storage); }
  double R(int k, int l) { return storage.Correlation(k, l); }

  int p() const { return state.driver.numberOfVariables; }
  int n() const { return state.driver.numberOfObservations; }

  // Declared before the two references, which bind to its state while the fixture is constructed.
  TestProgram program;
  ProgramState& state = program.state;
  WorkingStorage& storage = program.state.storage;
};

// The deviations are -1.5, -0.5, 0.5, 1.5 for X and -0.5, -1.5, 1.5, 0.5 for Y. Their four
// products of 0.75 add up to 3 and the squares of each variable to 5, so r = 3 / 5 = 0.6. With n =
// 4, t = 0.6 * sqrt(2) / sqrt(1 - 0.36) = 1.06066.
TEST_F(PearsonTest, WorkedExampleGivesPointSixAndItsTValue) {
  Compute({{"X", {1, 2, 3, 4}}, {"Y", {2, 1, 4, 3}}});
  EXPECT_EQ(storage.means[1], 2.5);
  EXPECT_EQ(storage.CrossProduct(1, 2), 3);
  EXPECT_EQ(storage.CrossProduct(2, 1), 3);
  EXPECT_EQ(storage.CrossProduct(1, 1), 5);
  EXPECT_EQ(storage.CrossProduct(2, 2), 5);
  EXPECT_NEAR(R(1, 2), 0.6, 1e-15);
  EXPECT_NEAR(R(1, 1), 1.0, 1e-15);
  ComputeT();
  EXPECT_NEAR(R(1, 2), 0.6 * std::sqrt(2.0) / 0.8, 1e-12);
  EXPECT_NEAR(R(2, 1), 1.06066, 1e-5);
  // A variable correlates with itself at 1, where the divisor sqrt(1 - r * r) vanishes, so the
  // diagonal gets the mark.
  EXPECT_EQ(R(1, 1), kUndefinedMark);
  EXPECT_EQ(R(2, 2), kUndefinedMark);
}

// Y is twice X, so all four coefficients are 1 but for rounding, and no entry of the matrix has a
// t-value.
TEST_F(PearsonTest, PerfectCorrelationHasNoTValues) {
  Compute({{"X", {1, 2, 3}}, {"Y", {2, 4, 6}}});
  EXPECT_NEAR(R(1, 2), 1.0, 1e-15);
  ComputeT();
  for (int k = 1; k <= 2; ++k) {
    for (int l = 1; l <= 2; ++l) EXPECT_EQ(R(k, l), kUndefinedMark) << k << "," << l;
  }
}

// 0.001, 0.002, 0.003 have a sum of squared deviations of 0.000002: no variance.
TEST_F(PearsonTest, ConstantVariableIsUndefinedInItsRowAndColumn) {
  for (const std::vector<std::optional<double>>& flat :
       {std::vector<std::optional<double>>{5, 5, 5, 5}, {0.001, 0.002, 0.003, 0.002}}) {
    Compute({{"X1", {1, 2, 3, 4}}, {"X2", flat}, {"X3", {2, 1, 4, 3}}});
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(R(2, k), kUndefinedMark);
      EXPECT_EQ(R(k, 2), kUndefinedMark);
    }
    // The flat variable in the middle must not disturb the pair on either side of it.
    EXPECT_NEAR(R(1, 3), 0.6, 1e-15);
    ComputeT();
    // The marks have to survive ComputeT rather than be put through the formula as if they were
    // coefficients.
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(R(2, k), kUndefinedMark);
      EXPECT_EQ(R(k, 2), kUndefinedMark);
    }
    EXPECT_NEAR(R(3, 1), 1.06066, 1e-5);
  }
}

// The fifth observation lacks X3, so it is left out of the X1/X2 coefficient as well.
TEST_F(PearsonTest, IncompleteObservationIsLeftOutOfEveryCoefficient) {
  // The values 100 and -50 would turn the X1/X2 coefficient strongly negative if the fifth
  // observation were counted.
  Compute(
      {{"X1", {1, 2, 3, 4, 100}}, {"X2", {2, 1, 4, 3, -50}}, {"X3", {7, 1, 5, 2, kMissingValue}}});
  EXPECT_EQ(CountIncludedObservations(5, storage), 4);
  EXPECT_TRUE(storage.excluded[5]);
  EXPECT_NEAR(R(1, 2), 0.6, 1e-15);
  ComputeT();
  // Counting five observations would give 0.6 * sqrt(3) / 0.8, about 1.299, instead.
  EXPECT_NEAR(R(1, 2), 1.06066, 1e-5);  // two degrees of freedom: n = 4
}

TEST_F(PearsonTest, SwappingVariablesSwapsRowsAndColumns) {
  const std::vector<std::optional<double>> a{1.5, 2.25, 7, 3.125, 9.5, 0.75};
  const std::vector<std::optional<double>> b{4, 1.5, 2.5, 8, 3.75, 6};
  const std::vector<std::optional<double>> c{10, 30, 20, 50, 40, 60};
  Compute({{"A", a}, {"B", b}, {"C", c}});
  double original[4][4];
  for (int k = 1; k <= 3; ++k) {
    for (int l = 1; l <= 3; ++l) original[k][l] = R(k, l);
  }
  Compute({{"B", b}, {"A", a}, {"C", c}});
  // Maps a variable's number in the first order to its number in the second: A moves from 1 to 2,
  // B from 2 to 1, and C stays. Index 0 is unused.
  const int swapped[4] = {0, 2, 1, 3};
  for (int k = 1; k <= 3; ++k) {
    for (int l = 1; l <= 3; ++l) EXPECT_EQ(R(swapped[k], swapped[l]), original[k][l]);
  }
  // Only nearly equal, because the two entries divide by the same two roots in opposite order and
  // may round differently.
  EXPECT_NEAR(R(1, 2), R(2, 1), 1e-15);
}

// The coefficients, bit for bit, of the plain definition: means, then each sum of
// products taken in increasing observation order, then two divisions in this order.
TEST_F(PearsonTest, CoefficientsAreExactlyThoseOfThePlainDefinition) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> draw(-50, 50);
  std::vector<Variable> variables;
  for (int v = 1; v <= 6; ++v) {
    variables.push_back({"V" + std::to_string(v), {}});
    for (int i = 1; i <= 60; ++i) {
      // Variable 4 lacks observations 13, 26, 39 and 52, which leaves 56 observations for every
      // variable.
      const bool missing = v == 4 && i % 13 == 0;
      variables.back().values.push_back(missing ? kMissingValue
                                                : std::optional<double>(draw(random)));
    }
  }
  Compute(variables);
  double mean[7];
  for (int k = 1; k <= 6; ++k) {
    double sum = 0, count = 0;
    for (int i = 1; i <= 60; ++i) {
      // Skipped for all six variables, not just for the one with the gap.
      if (i % 13 == 0) continue;
      sum += storage.Value(k, i);
      count += 1;
    }
    mean[k] = sum / count;
  }
  auto cross = [&](int k, int l) {
    double s = 0;
    for (int i = 1; i <= 60; ++i) {
      if (i % 13 != 0) s += (storage.Value(k, i) - mean[k]) * (storage.Value(l, i) - mean[l]);
    }
    return s;
  };
  for (int k = 1; k <= 6; ++k) {
    for (int l = 1; l <= 6; ++l) {
      EXPECT_EQ(storage.CrossProduct(k, l), cross(k, l));
      // Dividing by the product of the two roots, or in the other order, could change the last
      // bit.
      EXPECT_EQ(R(k, l), (cross(k, l) / std::sqrt(cross(k, k))) / std::sqrt(cross(l, l)));
    }
  }
}

// Compares the bits of two doubles, so that -0 and 0 differ too.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The means, every sum of products, coefficient and t-value, bit for bit those of the
// plain loops and formulas, on data sets of many sizes, with ties, constant variables,
// and with or without missing values and so excluded observations.
TEST_F(PearsonTest, EveryResultIsBitForBitThatOfThePlainLoops) {
  std::mt19937 random(29);
  std::uniform_int_distribution<int> draw(-40, 40);  // 40: missing, where there are any
  const struct {
    int variables, observations;
    bool with_missing;
  } sizes[] = {{1, 3, true},     {2, 5, true},     {3, 9, true},   {8, 17, true},
               {13, 100, true},  {24, 333, true},  {25, 400, true}, {2, 4, false},
               {7, 13, false},   {12, 36, false},  {25, 400, false}, {25, 16, false},
               {9, 33, false},   {16, 48, true},   {11, 31, false}};
  for (const auto& size : sizes) {
    Compute(DataSetOf(size.variables, size.observations, [&](int v, int i) {
      // Variable 3 is constant at 7, so the data sets with three or more variables also have a row
      // and column without variance.
      const int value = v == 3 ? 7 : draw(random);
      // The first two observations are never missing, so at least two are counted and count - 2
      // below cannot go negative.
      const bool missing = size.with_missing && value == 40 && i > 2;
      return missing ? kMissingValue : std::optional<double>(value * 1.37 + 0.1);
    }));
    double mean[kMaxVariables + 1];
    // Counted anew for each variable but the same for all, as it depends on the exclusion flags
    // alone; the t-values below use the last one.
    double count = 0;
    for (int k = 1; k <= p(); ++k) {
      double sum = 0;
      count = 0;
      for (int i = 1; i <= n(); ++i) {
        // The flags are taken from the storage as they were set, so this case checks the
        // arithmetic and not the choice of observations.
        if (storage.excluded[i]) continue;
        sum += storage.Value(k, i);
        count += 1;
      }
      mean[k] = sum / count;
      EXPECT_TRUE(SameBits(storage.means[k], mean[k])) << size.variables << ": " << k;
    }
    const auto cross = [&](int k, int l) {
      double sum = 0;
      for (int i = 1; i <= n(); ++i) {
        if (storage.excluded[i]) continue;
        sum += (storage.Value(k, i) - mean[k]) * (storage.Value(l, i) - mean[l]);
      }
      return sum;
    };
    // A sum of squared deviations up to this limit counts as no variance, which also catches a
    // constant variable whose mean is slightly rounded.
    const auto has_variance = [&](int k) { return std::fabs(cross(k, k)) > 5.0E-6; };
    double r[kMaxVariables + 1][kMaxVariables + 1];
    for (int k = 1; k <= p(); ++k) {
      for (int l = 1; l <= p(); ++l) {
        // Kept in an array of its own because ComputeT overwrites the coefficients in the storage.
        r[k][l] = has_variance(k) && has_variance(l)
                      ? (cross(k, l) / std::sqrt(cross(k, k))) / std::sqrt(cross(l, l))
                      : kUndefinedMark;
        EXPECT_TRUE(SameBits(storage.CrossProduct(k, l), cross(k, l)))
            << size.variables << " x " << size.observations << ": " << k << "," << l;
        EXPECT_TRUE(SameBits(R(k, l), r[k][l])) << size.variables << ": " << k << "," << l;
      }
    }
    ComputeT();
    for (int k = 1; k <= p(); ++k) {
      for (int l = 1; l <= p(); ++l) {
        // Coefficients this close to 1 or -1 get the mark, and an entry already marked stays so as
        // long as the mark's size is not below the limit.
        const double t = std::fabs(r[k][l]) < 0.9999999
                             ? (r[k][l] * std::sqrt(count - 2)) / std::sqrt(1 - r[k][l] * r[k][l])
                             : kUndefinedMark;
        EXPECT_TRUE(SameBits(R(k, l), t)) << size.variables << ": " << k << "," << l;
      }
    }
  }
}

}  // namespace
}  // namespace vorantik
