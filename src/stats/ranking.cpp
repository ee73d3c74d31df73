#include "stats/ranking.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vorantik {
namespace {

using ValueOfObservation = std::pair<double, int>;

bool LargerValueFirst(const ValueOfObservation& a, const ValueOfObservation& b) {
  return a.first > b.first;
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
  std::sort(&order[1], &order[1] + taking_part, LargerValueFirst);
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

}  // namespace vorantik
