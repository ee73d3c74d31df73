#include "stats/ranking.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vorantik {
namespace {

using ValueOfObservation = std::pair<double, int>;

// The order of the sort, the larger value first; a function object, which the sort
// inlines.
struct LargerValueFirst {
  bool operator()(const ValueOfObservation& a, const ValueOfObservation& b) const {
    return a.first > b.first;
  }
};

// True when the ranks leave out exactly the observations whose skip flag is set: a rank
// is 0 exactly for an observation that takes no part.
bool LeavesOutExactly(const double* ranks, const bool* skip, int observations) {
  for (int i = 1; i <= observations; ++i) {
    if ((ranks[i] == 0) != skip[i]) return false;
  }
  return true;
}

}  // namespace

void CopyVariable(int variable, WorkingStorage& storage) {
  std::copy_n(storage.ValuesOf(variable) + 1, kObservationSlots, &storage.column[1]);
  std::copy_n(storage.MissingOf(variable) + 1, kObservationSlots, &storage.excluded[1]);
}

void RankValues(int observations, const double* values, const bool* skip, double* ranks) {
  std::array<ValueOfObservation, kObservationSlots + 1> order;  // [1-based position]
  int taking_part = 0;
  for (int i = 1; i <= observations; ++i) {
    ranks[i] = 0;
    if (!skip[i]) order[++taking_part] = {values[i], i};
  }
  std::sort(&order[1], &order[1] + taking_part, LargerValueFirst());
  // Equal values now stand together, at the positions from..to; their mean position
  // is a whole or half number, so it is exact.
  for (int from = 1; from <= taking_part;) {
    int to = from;
    while (to < taking_part && order[to + 1].first == order[from].first) ++to;
    const double rank = (from + to) / 2.0;
    for (int position = from; position <= to; ++position) ranks[order[position].second] = rank;
    from = to + 1;
  }
}

void RankAllVariables(int variables, int observations, WorkingStorage& storage) {
  for (int v = 1; v <= variables; ++v) {
    RankValues(observations, storage.ValuesOf(v), &storage.excluded[0], storage.RanksOf(v));
    storage.ranks_kept[v] = true;
  }
}

void RankCopiedVariable(int observations, int variable, WorkingStorage& storage) {
  double* kept = storage.RanksOf(variable);
  if (!storage.ranks_kept[variable] ||
      !LeavesOutExactly(kept, &storage.excluded[0], observations)) {
    RankValues(observations, &storage.column[0], &storage.excluded[0], kept);
    storage.ranks_kept[variable] = true;
  }
  std::copy_n(kept + 1, observations, &storage.ranks[1]);
}

void ForgetKeptRanks(WorkingStorage& storage) { storage.ranks_kept.fill(false); }

}  // namespace vorantik
