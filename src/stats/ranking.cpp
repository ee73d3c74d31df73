#include "stats/ranking.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorantik {
namespace {

// About one bucket a value for the largest data sets.
constexpr int kMostBuckets = 512;

// The loops over all values and buckets below are unrolled, as the steps of such a loop
// cost nearly as much as the work for one value.

// The number of buckets for `count` values, a power of two: about one a value, so that few
// values share one, and no more, as sorting takes a step for every bucket.
int BucketsFor(int count) {
  int buckets = 16;
  while (buckets < count && buckets < kMostBuckets) buckets *= 2;
  return buckets;
}

// Buckets 0..buckets-1 of the values from the smallest to the largest, in descending
// order: a value's distance below the largest, scaled. Rounding never reverses an order,
// so a larger value never has a larger bucket, equal values (0 and -0 too) share one, and
// no distance exceeds the range, whose scaled value is buckets-1 within a few units in
// the last place. A range that is 0, or too wide or too narrow to scale, puts every value
// into bucket 0. REQUIRES: no value is NaN.
class DescendingBuckets {
 public:
  DescendingBuckets(double smallest, double largest, int buckets) : largest_(largest) {
    const double range = largest - smallest;
    const double scale = (buckets - 1) / range;
    scale_ = std::isfinite(range) && std::isfinite(scale) ? scale : 0;
  }

  // REQUIRES: value lies between the smallest and the largest.
  int Of(double value) const {
    return scale_ == 0 ? 0 : static_cast<int>((largest_ - value) * scale_);
  }

 private:
  double largest_;
  double scale_;
};

// The observations taking part, sorted by their values in descending order, with the
// values beside them.
struct SortedValues {
  int count = 0;
  int observations[kObservationSlots];  // [0-based position]
  double values[kObservationSlots];     // [0-based position]
};

// Puts an observation at a 0-based position of the sorted list, and gives it that
// position, counted from 1, as its rank.
void Place(int observation, double value, int position, SortedValues& sorted, double* ranks) {
  sorted.observations[position] = observation;
  sorted.values[position] = value;
  ranks[observation] = position + 1;
}

// Sorts the `count` observations listed in `observations` into `sorted` by the buckets of
// their values, in descending order, with a counting sort, and ranks each by its position.
void SortByBuckets(const double* values, const int* observations, int count, double smallest,
                   double largest, SortedValues& sorted, double* ranks) {
  const int bucket_count = BucketsFor(count);
  const DescendingBuckets buckets(smallest, largest, bucket_count);
  int places[kMostBuckets] = {};
  int bucket_of[kObservationSlots];  // [0-based place in `observations`]
#pragma GCC unroll 4
  for (int p = 0; p < count; ++p) {
    bucket_of[p] = buckets.Of(values[observations[p]]);
    ++places[bucket_of[p]];
  }
#pragma GCC unroll 8
  for (int bucket = 0, place = 0; bucket < bucket_count; ++bucket) {
    const int in_bucket = places[bucket];
    places[bucket] = place;
    place += in_bucket;
  }
#pragma GCC unroll 4
  for (int p = 0; p < count; ++p) {
    const int observation = observations[p];
    Place(observation, values[observation], places[bucket_of[p]]++, sorted, ranks);
  }
  sorted.count = count;
}

// Sorts by the values in descending order, in n log n steps, and ranks by the positions.
// Returns whether some values are equal.
bool SortByValues(SortedValues& sorted, double* ranks) {
  const int count = sorted.count;
  std::pair<double, int> pairs[kObservationSlots];
  for (int p = 0; p < count; ++p) pairs[p] = {sorted.values[p], sorted.observations[p]};
  std::sort(pairs, pairs + count, [](const auto& a, const auto& b) { return a.first > b.first; });
  for (int p = 0; p < count; ++p) Place(pairs[p].second, pairs[p].first, p, sorted, ranks);
  return std::adjacent_find(sorted.values, sorted.values + count) != sorted.values + count;
}

// Moves are counted so that a very uneven spread of the values, many in one bucket and
// out of order, is sorted in n log n steps all the same.
constexpr int kMovesPerValue = 8;

// Sorts by the values in descending order what is sorted by buckets already, ranks what
// moves by its new position, and returns whether some values are equal. Only values of
// one bucket can stand out of order, and there are few of them, so an insertion sort
// takes them into place; should it move too many, a general sort finishes.
bool SortWithinBuckets(SortedValues& sorted, double* ranks) {
  const double* const values = sorted.values;
  const int count = sorted.count;  // a local, which the moves cannot change
  int moves_left = kMovesPerValue * count;
  bool ties = false;
  // a pointer steps over the values in order, the common case, with no counter beside it
  for (const double* next = values + 1; next < values + count; ++next) {
    const double value = *next;
    if (value < next[-1]) continue;
    const int p = static_cast<int>(next - values);
    const int observation = sorted.observations[p];
    int q = p;
    for (; q > 0 && values[q - 1] < value; --q) {
      Place(sorted.observations[q - 1], values[q - 1], q, sorted, ranks);
    }
    Place(observation, value, q, sorted, ranks);
    // the only new neighbour that can be equal; the one at p - 1 moved next to p + 1
    ties = ties || (q > 0 && values[q - 1] == value);
    moves_left -= p - q;
    if (moves_left < 0) return SortByValues(sorted, ranks);
  }
  return ties;
}

// Gives equal values, which stand together in the sorted list, the mean of their
// positions, a whole or half number, exact.
void ShareTiedRanks(const SortedValues& sorted, double* ranks) {
  const double* const values = sorted.values;
  const double* const end = values + sorted.count;
  for (const double* tie = std::adjacent_find(values, end); tie != end;
       tie = std::adjacent_find(tie, end)) {
    const int from = static_cast<int>(tie - values);
    int to = from + 1;
    while (to + 1 < sorted.count && values[to + 1] == *tie) ++to;
    const double rank = (from + to + 2) / 2.0;
    for (int tied = from; tied <= to; ++tied) ranks[sorted.observations[tied]] = rank;
    tie = values + to + 1;
  }
}

}  // namespace

void CopyVariable(int variable, WorkingStorage& storage) {
  std::copy_n(storage.ValuesOf(variable) + 1, kObservationSlots, &storage.column[1]);
  std::copy_n(storage.MissingOf(variable) + 1, kObservationSlots, &storage.excluded[1]);
}

void RankValues(int observations, const double* values, const bool* skip, double* ranks) {
  int taking_part_list[kObservationSlots];
  int taking_part = 0;
  double smallest = INFINITY;
  double largest = -INFINITY;
#pragma GCC unroll 4
  for (int i = 1; i <= observations; ++i) {
    if (skip[i]) {
      ranks[i] = 0;
      continue;
    }
    taking_part_list[taking_part++] = i;
    // the running bounds last, which spares the compiler register moves
    smallest = std::min(values[i], smallest);
    largest = std::max(values[i], largest);
  }
  if (taking_part == 0) return;
  SortedValues sorted;
  SortByBuckets(values, taking_part_list, taking_part, smallest, largest, sorted, ranks);
  if (SortWithinBuckets(sorted, ranks)) ShareTiedRanks(sorted, ranks);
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
