#include "stats/ranking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace vorantik {
namespace {

// The sort moves 32-bit entries: an observation's bucket above the observation itself.
constexpr int kObservationBits = 16;
static_assert(kObservationSlots < (1 << kObservationBits), "an observation fits its bits");
constexpr int kBucketBits = 16;
constexpr uint32_t kBuckets = uint32_t{1} << kBucketBits;

uint32_t Entry(uint32_t bucket, int observation) {
  return bucket << kObservationBits | static_cast<uint32_t>(observation);
}
bool SameBucket(uint32_t a, uint32_t b) { return (a ^ b) >> kObservationBits == 0; }
int ObservationOf(uint32_t entry) {
  return static_cast<int>(entry & ((uint32_t{1} << kObservationBits) - 1));
}

// Buckets 0..kBuckets-1 of the values from the smallest to the largest, in descending
// order: a value's distance below the largest, scaled. Rounding never reverses an order,
// so a larger value never has a larger bucket, equal values (0 and -0 too) share one, and
// no distance exceeds the range, whose scaled value is kBuckets-1 within a few units in
// the last place. A range that is 0, or too wide or too narrow to scale, puts every value
// into bucket 0. REQUIRES: no value is NaN.
class DescendingBuckets {
 public:
  DescendingBuckets(double smallest, double largest) : largest_(largest) {
    const double range = largest - smallest;
    const double scale = (kBuckets - 1) / range;
    scale_ = std::isfinite(range) && std::isfinite(scale) ? scale : 0;
  }

  // REQUIRES: value lies between the smallest and the largest.
  uint32_t Of(double value) const {
    return scale_ == 0 ? 0 : static_cast<uint32_t>((largest_ - value) * scale_);
  }

 private:
  double largest_;
  double scale_;
};

constexpr int kDigitBits = 8;
constexpr int kDigitValues = 1 << kDigitBits;
constexpr int kPasses = kBucketBits / kDigitBits;
int DigitOf(uint32_t entry, int pass) {
  return static_cast<int>(entry >> (kObservationBits + pass * kDigitBits)) & (kDigitValues - 1);
}

// A radix sort of entries by their buckets, a byte at a time from the lowest, each pass
// stable: the entries are counted as they are made, then sorted.
class BucketSort {
 public:
  void Count(uint32_t entry) {
    for (int pass = 0; pass < kPasses; ++pass) ++counts_[pass][DigitOf(entry, pass)];
  }

  // Sorts the `count` entries counted; a byte that every entry has the same takes no pass.
  // `spare` is room for as many entries. REQUIRES: count > 0.
  void Sort(uint32_t* entries, uint32_t* spare, int count) {
    uint32_t* from = entries;
    uint32_t* to = spare;
    for (int pass = 0; pass < kPasses; ++pass) {
      int* const places = counts_[pass];
      if (places[DigitOf(from[0], pass)] == count) continue;
      for (int digit = 0, place = 0; digit < kDigitValues; ++digit) {
        const int entries_with_digit = places[digit];
        places[digit] = place;
        place += entries_with_digit;
      }
      // unrolled, as the steps of the loop itself cost nearly as much as a move
#pragma GCC unroll 4
      for (int i = 0; i < count; ++i) to[places[DigitOf(from[i], pass)]++] = from[i];
      std::swap(from, to);
    }
    if (from != entries) std::copy_n(from, count, entries);
  }

 private:
  int counts_[kPasses][kDigitValues] = {};
};

// Ranks a group of `count` entries that stand at the 1-based positions from `position`
// on: sorted by their values, each gets its position, and equal values, which then stand
// together, their mean position, a whole or half number, exact.
void RankGroup(uint32_t* group, int count, int position, const double* values, double* ranks) {
  std::sort(group, group + count, [values](uint32_t a, uint32_t b) {
    return values[ObservationOf(a)] > values[ObservationOf(b)];
  });
  for (int from = 0; from < count;) {
    const double value = values[ObservationOf(group[from])];
    int to = from;
    while (to + 1 < count && values[ObservationOf(group[to + 1])] == value) ++to;
    const double rank = (2 * position + from + to) / 2.0;
    for (int tied = from; tied <= to; ++tied) ranks[ObservationOf(group[tied])] = rank;
    from = to + 1;
  }
}

}  // namespace

void CopyVariable(int variable, WorkingStorage& storage) {
  std::copy_n(storage.ValuesOf(variable) + 1, kObservationSlots, &storage.column[1]);
  std::copy_n(storage.MissingOf(variable) + 1, kObservationSlots, &storage.excluded[1]);
}

void RankValues(int observations, const double* values, const bool* skip, double* ranks) {
  std::array<uint32_t, kObservationSlots> order;  // [0-based position]
  std::array<uint32_t, kObservationSlots> spare;
  int taking_part = 0;
  double smallest = INFINITY;
  double largest = -INFINITY;
  for (int i = 1; i <= observations; ++i) {
    ranks[i] = 0;
    if (skip[i]) continue;
    order[taking_part++] = i;
    smallest = std::min(smallest, values[i]);
    largest = std::max(largest, values[i]);
  }
  if (taking_part == 0) return;
  const DescendingBuckets buckets(smallest, largest);
  BucketSort sort;
  for (int p = 0; p < taking_part; ++p) {
    order[p] = Entry(buckets.Of(values[order[p]]), order[p]);
    sort.Count(order[p]);
  }
  sort.Sort(&order[0], &spare[0], taking_part);
  // Each entry's position is its rank, unless others share its bucket: entries of equal
  // buckets now stand together, and such a group is ordered by the values and ranked
  // within itself.
  double position = 1;
  for (int p = 0; p < taking_part; ++p, position += 1) ranks[ObservationOf(order[p])] = position;
  uint32_t* const end = &order[taking_part];
  uint32_t* group = std::adjacent_find(&order[0], end, SameBucket);
  while (group != end) {
    uint32_t* group_end = group + 2;
    while (group_end != end && SameBucket(*group_end, *group)) ++group_end;
    RankGroup(group, static_cast<int>(group_end - group), static_cast<int>(group - &order[0]) + 1,
              values, ranks);
    group = std::adjacent_find(group_end, end, SameBucket);
  }
}

void RankAllVariables(int variables, int observations, WorkingStorage& storage) {
  const bool* const excluded = &storage.excluded[1];
  for (int v = 1; v <= variables; ++v) {
    RankValues(observations, storage.ValuesOf(v), &storage.excluded[0], storage.RanksOf(v));
    // the ranks of a rank listing too, when the variable is missing in every excluded
    // observation and in no other
    storage.ranks_kept[v] =
        std::equal(excluded, excluded + observations, storage.MissingOf(v) + 1);
  }
}

void RankCopiedVariable(int observations, int variable, WorkingStorage& storage) {
  double* kept = storage.RanksOf(variable);
  if (!storage.ranks_kept[variable]) {
    RankValues(observations, &storage.column[0], &storage.excluded[0], kept);
    storage.ranks_kept[variable] = true;
  }
  std::copy_n(kept + 1, observations, &storage.ranks[1]);
}

void ForgetKeptRanks(WorkingStorage& storage) { storage.ranks_kept.fill(false); }

}  // namespace vorantik
