// Spearman's rank correlation coefficients of all variables of the data set, over the
// complete observations only.
#ifndef VORANTIK_STATS_SPEARMAN_H_
#define VORANTIK_STATS_SPEARMAN_H_

#include "control/working_storage.h"
#include "system/console.h"

namespace vorantik {

// Ranks every variable over the observations that are not excluded and fills the
// variables x variables correlation matrix with rho = 1 - ((6 D) / n) / (n^2 - 1), D being
// the sum of squared rank differences and n the number of included observations. Ties
// keep their mean ranks without correction. The diagonal is exactly 1 and the matrix
// exactly symmetric. Shows "PLEASE WAIT " and one point per finished row on the
// console, then ends the line.
// REQUIRES: the exclusion flags are set (MarkIncompleteObservations); at least 3
// observations are included.
void ComputeSpearman(Console& console, int variables, int observations, WorkingStorage& storage);

}  // namespace vorantik

#endif  // VORANTIK_STATS_SPEARMAN_H_
