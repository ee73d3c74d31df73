// Pearson's correlation coefficients of all variables of the data set and their t-values,
// over the complete observations only (listwise deletion). Everything is read from and
// written to the working storage; observation slots count from 1.
#ifndef VORANTIK_STATS_PEARSON_H_
#define VORANTIK_STATS_PEARSON_H_

#include "data/working_storage.h"

namespace vorantik {

// The value of a matrix cell that cannot be computed; reports write it as "..". No
// computed coefficient or t-value can equal it.
constexpr double kUndefinedMark = 1234567.0;

// Fills the selection list with 1, 2, ..., variables.
void SelectAllVariables(int variables, WorkingStorage& storage);

// Sets the exclusion flag of each observation 1..observations: true when any selected
// variable is missing in it. REQUIRES: the selection list holds `variables` entries.
void MarkIncompleteObservations(int variables, int observations, WorkingStorage& storage);

// The means of the selected variables and the sums of products of their deviations
// from the means (both triangles and the diagonal), over the observations that are
// not excluded, each sum taken in increasing observation order.
// REQUIRES: at least one observation is not excluded.
void ComputeMeansAndCrossProducts(int variables, int observations, WorkingStorage& storage);

// Fills the variables x variables correlation matrix with Pearson's coefficients,
// r = (S[k][l] / sqrt(S[k][k])) / sqrt(S[l][l]). A variable whose sum of squared
// deviations is 5.0E-6 or less gets the undefined mark in its whole row and column.
// REQUIRES: the selection list and exclusion flags are set; at least 3 observations
// are complete.
void ComputePearson(int variables, int observations, WorkingStorage& storage);

// Replaces each coefficient r of the matrix by its t-value r * sqrt(n - 2) / sqrt(1 - r^2),
// n being the number of observations not excluded; a cell with |r| of 0.9999999 or more
// (the diagonal and every undefined cell among them) gets the undefined mark.
// REQUIRES: the matrix holds the coefficients of ComputePearson for these flags.
void ComputeTValues(int variables, int observations, WorkingStorage& storage);

// The number of observations 1..observations whose exclusion flag is clear.
int CountIncludedObservations(int observations, const WorkingStorage& storage);

}  // namespace vorantik

#endif  // VORANTIK_STATS_PEARSON_H_
