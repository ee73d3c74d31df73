// Ranks of the values of one variable: the largest value has rank 1, and values that are
// exactly equal share the mean of the positions they take in descending order.
// Vectors count from 1, as the observation slots of the working storage do.
#ifndef VORANTIK_STATS_RANKING_H_
#define VORANTIK_STATS_RANKING_H_

#include "data/working_storage.h"

namespace vorantik {

// Copies all slots of variable `variable` into the column vector and its missing flags
// into the exclusion flags, ready for a rank listing of that variable.
void CopyVariable(int variable, WorkingStorage& storage);

// Ranks values[1..observations] into ranks[1..observations], doubled, leaving out every
// observation whose skip flag is set; a skipped observation gets 0 and does not shift the
// others. Takes n log n steps for n values.
// REQUIRES: observations <= kObservationSlots; the values that take part are not NaN.
void RankValues(int observations, const double* values, const bool* skip, DoubledRank* ranks);

// Ranks every variable over the observations whose exclusion flag is clear, into the
// ranks kept for the variables (storage.RanksOf), for the Spearman matrix. Notes for
// each variable whether these ranks leave out exactly the observations in which it is
// missing, so that its rank listing can take them.
void RankAllVariables(int variables, int observations, WorkingStorage& storage);

// Puts into the ranks vector the ranks of the variable over the observations in which
// it is not missing, as RankValues gives them for the column vector and exclusion
// flags. Ranks kept for the variable are taken when they leave out exactly these
// observations: Spearman's, when the variable is missing in every incomplete
// observation, or those of an earlier listing of it; otherwise the variable is ranked
// and its ranks are kept. So each variable is ranked at most once for a data set.
// REQUIRES: CopyVariable(variable) has run; the kept ranks belong to the data set
// (ForgetKeptRanks since it was read).
void RankCopiedVariable(int observations, int variable, WorkingStorage& storage);

// Forgets the ranks kept for the variables, when a new data set has been read.
void ForgetKeptRanks(WorkingStorage& storage);

}  // namespace vorantik

#endif  // VORANTIK_STATS_RANKING_H_
