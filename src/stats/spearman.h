// Spearman's rank correlation coefficients of all variables of the data set, over the
// complete observations only.
#ifndef VORANTIK_STATS_SPEARMAN_H_
#define VORANTIK_STATS_SPEARMAN_H_

#include <functional>

#include "data/working_storage.h"

namespace vorantik {

// Ranks every variable over the observations that are not excluded and fills the
// variables x variables correlation matrix with rho = 1 - ((6 D) / n) / (n^2 - 1), D being
// the sum of squared rank differences and n the number of included observations. Ties
// keep their mean ranks without correction. The diagonal is exactly 1 and the matrix
// exactly symmetric. row_finished is called after each row of the matrix, so that the
// caller can show the progress.
// REQUIRES: the exclusion flags are set (MarkIncompleteObservations); at least 3
// observations are included.
void ComputeSpearman(int variables, int observations, WorkingStorage& storage,
                     const std::function<void()>& row_finished);

}  // namespace vorantik

#endif  // VORANTIK_STATS_SPEARMAN_H_
