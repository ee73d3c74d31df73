#include "stats/ranking.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "stats/double_lanes.h"

namespace vorantik {
namespace {

// About one bucket a value for the largest data sets.
constexpr int kMostBuckets = 512;

// The number of buckets for `count` values, a power of two: about one a value, so that few
// values share one, and no more, as sorting takes a step for every bucket.
int BucketsFor(int count) {
  int buckets = 16;
  while (buckets < count && buckets < kMostBuckets) buckets *= 2;
  return buckets;
}

// The observation numbers 1, 2, ..., kObservationSlots in order: the list of the
// observations taking part when none is skipped.
struct ObservationNumbers {
  constexpr ObservationNumbers() : numbers() {
    for (int p = 0; p < kObservationSlots; ++p) numbers[p] = p + 1;
  }
  int numbers[kObservationSlots];
};
constexpr ObservationNumbers kObservationNumbers;

// The observations that take part in a ranking, in increasing order, beside their values.
struct TakingPart {
  const int* observations;  // [0-based place]
  const double* values;     // [0-based place]
  int count;
};

// Lists the observations 1..observations whose skip flag is clear, and gives the others
// rank 0. When none is skipped, the list is the values themselves, not copied; otherwise
// the observations and their values are copied into `listed` and `listed_values`.
TakingPart ListTakingPart(int observations, const double* values, const bool* skip,
                          DoubledRank* ranks, int* listed, double* listed_values) {
  if (std::memchr(skip + 1, true, static_cast<size_t>(observations)) == nullptr) {
    return {kObservationNumbers.numbers, values + 1, observations};
  }
  int count = 0;
  for (int i = 1; i <= observations; ++i) {
    if (skip[i]) {
      ranks[i] = 0;
      continue;
    }
    listed[count] = i;
    listed_values[count] = values[i];
    ++count;
  }
  return {listed, listed_values, count};
}

struct Bounds {
  double smallest;
  double largest;
};

// Lane by lane the smaller (the larger) of a and b, b when they are equal: written so, the
// compiler takes one instruction for it.
Lanes Smaller(Lanes a, Lanes b) { return a < b ? a : b; }
Lanes Larger(Lanes a, Lanes b) { return a > b ? a : b; }

// The smallest and the largest of count >= 1 values, two at a time. Which zero a bound is
// when 0 and -0 are among the values makes no difference to the buckets.
Bounds BoundsOf(const double* values, int count) {
  Lanes smallest = {values[0], values[0]};
  Lanes largest = smallest;
  int p = 0;
  // unrolled, as the steps of the loop cost more than the comparisons
#pragma GCC unroll 4
  for (; p + 2 <= count; p += 2) {
    const Lanes pair = LoadLanes(values + p);
    smallest = Smaller(smallest, pair);
    largest = Larger(largest, pair);
  }
  if (p < count) {
    const Lanes last = {values[p], values[p]};
    smallest = Smaller(smallest, last);
    largest = Larger(largest, last);
  }
  return {std::min(smallest[0], smallest[1]), std::max(largest[0], largest[1])};
}

// Buckets 0..buckets-1 of the values from the smallest to the largest, in descending
// order: a value's distance below the largest, scaled. Rounding never reverses an order,
// so a larger value never has a larger bucket, equal values (0 and -0 too) share one, and
// no distance exceeds the range, whose scaled value is buckets-1 within a few units in
// the last place. A range that is 0, or too wide or too narrow to scale, puts every value
// into bucket 0.
// REQUIRES: no value is NaN; every value lies between the bounds.
void BucketsOf(const double* values, int count, Bounds bounds, int buckets, int* bucket_of) {
  const double range = bounds.largest - bounds.smallest;
  const double scale = (buckets - 1) / range;
  if (!std::isfinite(range) || !std::isfinite(scale)) {
    std::fill_n(bucket_of, count, 0);
    return;
  }
  // a plain loop, which the compiler turns into steps of several values
  for (int p = 0; p < count; ++p) {
    bucket_of[p] = static_cast<int>((bounds.largest - values[p]) * scale);
  }
}

// The observations taking part, sorted by their values in descending order, with the
// values beside them. The places not yet filled, and the one before the first, hold
// +infinity, so that a value placed into a bucket meets no smaller left neighbour outside
// the bucket.
class SortedValues {
 public:
  explicit SortedValues(int count) : count(count) {
#pragma GCC unroll 4
    for (int p = 0; p <= count; ++p) bounded_values_[p] = INFINITY;
  }
  double* values() { return bounded_values_ + 1; }
  const double* values() const { return bounded_values_ + 1; }

  const int count;
  int observations[kObservationSlots];  // [0-based position]

 private:
  double bounded_values_[kObservationSlots + 1];  // [0-based position + 1]
};

// Puts an observation at a 0-based position of the sorted list, and gives it that
// position, counted from 1, as its rank.
void Place(int observation, double value, int position, SortedValues& sorted,
           DoubledRank* ranks) {
  sorted.observations[position] = observation;
  sorted.values()[position] = value;
  ranks[observation] = static_cast<DoubledRank>(2 * (position + 1));
}

// Moves are counted so that a very uneven spread of the values, many in one bucket and
// out of order, is sorted in n log n steps all the same.
constexpr int kMovesPerValue = 8;

// Where equal values, which stand together once sorted, are to be found: none stands
// before `from`, and no more than `joined` values stand right after one equal to them.
struct Ties {
  int from;
  int joined;
};

// Places an observation whose value is not below its left neighbour at `place`, the next
// free place of its bucket: moves the smaller values of the bucket one place on and puts
// it before them. Returns the position where it lands. Out of line, as few values need more
// than the one move that SortByBuckets makes itself.
[[gnu::noinline]] int InsertIntoBucket(int observation, double value, int place,
                                       SortedValues& sorted, DoubledRank* ranks) {
  const double* const values = sorted.values();
  int q = place;
  for (; values[q - 1] < value; --q) {
    Place(sorted.observations[q - 1], values[q - 1], q, sorted, ranks);
  }
  Place(observation, value, q, sorted, ranks);
  return q;
}

// Sorts the observations taking part into `sorted` in descending order of their values:
// a counting sort by buckets, in which each value goes into the next free place of its
// bucket, and an insertion sort keeps each bucket in order, as few values share one.
// Ranks each observation by its position and notes where the ties are. Returns false,
// giving up, after too many moves.
bool SortByBuckets(const TakingPart& part, SortedValues& sorted, DoubledRank* ranks,
                   Ties& ties) {
  const int count = part.count;
  const int bucket_count = BucketsFor(count);
  int bucket_of[kObservationSlots];  // [0-based place in `part`]
  BucketsOf(part.values, count, BoundsOf(part.values, count), bucket_count, bucket_of);
  // The values of each bucket are counted at the next one, so that the running sum of the
  // counts is each bucket's first place.
  int places[kMostBuckets + 1] = {};
  int* const counts = places + 1;
#pragma GCC unroll 4
  for (int p = 0; p < count; ++p) ++counts[bucket_of[p]];
#pragma GCC unroll 8
  for (int bucket = 0, place = 0; bucket < bucket_count; ++bucket) {
    place += places[bucket];
    places[bucket] = place;
  }
  const double* const values = sorted.values();
  int moves_left = kMovesPerValue * count;
  ties = {count, 0};
#pragma GCC unroll 8
  for (int p = 0; p < count; ++p) {
    const int place = places[bucket_of[p]]++;
    const double value = part.values[p];
    if (value < values[place - 1]) {
      Place(part.observations[p], value, place, sorted, ranks);
      continue;
    }
    int landed = place - 1;
    if (values[place - 1] < value && !(values[place - 2] < value)) {
      // The most common move, kept in line: only the left neighbour is smaller, and it
      // moves one on. Being smaller, it is a placed value, so place - 2 is at least the
      // place before the first.
      Place(sorted.observations[landed], values[landed], place, sorted, ranks);
      Place(part.observations[p], value, landed, sorted, ranks);
    } else {
      landed = InsertIntoBucket(part.observations[p], value, place, sorted, ranks);
    }
    // An equal value stands before it now (or, for +infinity, perhaps a place not yet
    // filled, which only makes the search for ties longer). Later moves take both on
    // together, to the right.
    if (landed > 0 && values[landed - 1] == value) {
      ties.from = std::min(ties.from, landed - 1);
      ++ties.joined;
    }
    moves_left -= place - landed;
    if (moves_left < 0) return false;
  }
  return true;
}

// Sorts the observations taking part into `sorted` by their values in descending order, in
// n log n steps, and ranks them by their positions. Ties may stand anywhere. Out of line,
// so that its pairs take stack pages only when it runs.
[[gnu::noinline]] Ties SortByValues(const TakingPart& part, SortedValues& sorted,
                                    DoubledRank* ranks) {
  const int count = part.count;
  std::pair<double, int> pairs[kObservationSlots];
  for (int p = 0; p < count; ++p) pairs[p] = {part.values[p], part.observations[p]};
  std::sort(pairs, pairs + count, [](const auto& a, const auto& b) { return a.first > b.first; });
  for (int p = 0; p < count; ++p) Place(pairs[p].second, pairs[p].first, p, sorted, ranks);
  return {0, count};
}

// Gives equal values, which stand together in the sorted list, the mean of their
// positions, a whole or half number: doubled, the sum of the first and the last.
void ShareTiedRanks(const SortedValues& sorted, Ties ties, DoubledRank* ranks) {
  const double* const values = sorted.values();
  const double* const end = values + sorted.count;
  const double* tie = values + ties.from;
  while (ties.joined > 0 && (tie = std::adjacent_find(tie, end)) != end) {
    const int from = static_cast<int>(tie - values);
    int to = from + 1;
    while (to + 1 < sorted.count && values[to + 1] == *tie) ++to;
    const auto rank = static_cast<DoubledRank>(from + 1 + to + 1);
    for (int tied = from; tied <= to; ++tied) ranks[sorted.observations[tied]] = rank;
    ties.joined -= to - from;
    tie = values + to + 1;
  }
}

}  // namespace

void CopyVariable(int variable, WorkingStorage& storage) {
  std::copy_n(storage.ValuesOf(variable) + 1, kObservationSlots, &storage.column[1]);
  std::copy_n(storage.MissingOf(variable) + 1, kObservationSlots, &storage.excluded[1]);
}

void RankValues(int observations, const double* values, const bool* skip, DoubledRank* ranks) {
  int listed[kObservationSlots];
  double listed_values[kObservationSlots];
  const TakingPart part =
      ListTakingPart(observations, values, skip, ranks, listed, listed_values);
  if (part.count == 0) return;
  SortedValues sorted(part.count);
  Ties ties;
  if (!SortByBuckets(part, sorted, ranks, ties)) ties = SortByValues(part, sorted, ranks);
  ShareTiedRanks(sorted, ties, ranks);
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
  DoubledRank* const kept = storage.RanksOf(variable);
  if (!storage.ranks_kept[variable]) {
    RankValues(observations, &storage.column[0], &storage.excluded[0], kept);
    storage.ranks_kept[variable] = true;
  }
  std::copy_n(kept + 1, observations, &storage.ranks[1]);
}

void ForgetKeptRanks(WorkingStorage& storage) { storage.ranks_kept.fill(false); }

}  // namespace vorantik
