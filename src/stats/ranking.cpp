#include "stats/ranking.h"

#include <algorithm>
#include <functional>

namespace vorantik {

void CopyVariable(int variable, WorkingStorage& storage) {
  std::copy_n(storage.ValuesOf(variable) + 1, kObservationSlots, &storage.column[1]);
  std::copy_n(storage.MissingOf(variable) + 1, kObservationSlots, &storage.excluded[1]);
}

void RankValues(int observations, const double* values, const bool* skip, double* sorted,
                double* ranks) {
  int taking_part = 0;
  for (int i = 1; i <= observations; ++i) {
    if (!skip[i]) sorted[++taking_part] = values[i];
  }
  double* const first = sorted + 1;
  double* const last = first + taking_part;
  std::sort(first, last, std::greater<double>());
  // The values equal to values[i] stand at the 1-based positions from..to; their mean
  // position is a whole or half number, so it is exact.
  for (int i = 1; i <= observations; ++i) {
    if (skip[i]) {
      ranks[i] = 0;
      continue;
    }
    const auto equal = std::equal_range(first, last, values[i], std::greater<double>());
    const double from = static_cast<double>(equal.first - first) + 1;
    const double to = static_cast<double>(equal.second - first);
    ranks[i] = (from + to) / 2;
  }
}

}  // namespace vorantik
