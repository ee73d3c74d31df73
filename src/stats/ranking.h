// Ranks of the values of one variable: the largest value has rank 1, and values that are
// exactly equal share the mean of the positions they take in descending order.
// Vectors count from 1, as the observation slots of the working storage do.
#ifndef VORANTIK_STATS_RANKING_H_
#define VORANTIK_STATS_RANKING_H_

#include "control/working_storage.h"

namespace vorantik {

// Copies all slots of variable `variable` into the column vector and its missing flags
// into the exclusion flags, ready for a rank listing of that variable.
void CopyVariable(int variable, WorkingStorage& storage);

// Ranks values[1..observations] into ranks[1..observations], leaving out every
// observation whose skip flag is set; a skipped observation gets rank 0 and does not
// shift the others. sorted[1..observations] is the work vector.
// REQUIRES: the values that take part are not NaN; no vector overlaps another.
void RankValues(int observations, const double* values, const bool* skip, double* sorted,
                double* ranks);

}  // namespace vorantik

#endif  // VORANTIK_STATS_RANKING_H_
