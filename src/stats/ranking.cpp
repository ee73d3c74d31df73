#include "stats/ranking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "stats/double_lanes.h"

namespace vorantik {
namespace {

// About one bucket a value for the largest data sets.
constexpr int kMostBuckets = 512;

// The number of buckets for `count` values, a power of two: about one a value, so that few
// values share one, and no more, as grouping takes a step for every bucket.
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

// Lists the observations 1..observations whose skip flag is clear into `listed` and their
// values into `listed_values`, and gives the others rank 0.
TakingPart ListTakingPart(int observations, const double* values, const bool* skip,
                          DoubledRank* ranks, int* listed, double* listed_values) {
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

// How far a value looks on either side of it, among the values grouped by buckets, for
// the other values of its bucket: a bucket of up to kMostWithinReach values lies within
// reach of each of them. Few buckets hold more: one or none in a set of 400 spread values.
constexpr int kReach = 3;
constexpr int kMostWithinReach = kReach + 1;

// The observations taking part grouped by the buckets of their values, bucket 0 (the
// largest values) first, and their values beside them. The kReach + 1 places after the
// last value hold NaN, which no comparison takes for larger, smaller or equal, so that the
// last values look only at values.
class GroupedValues {
 public:
  explicit GroupedValues(int count) { std::fill_n(values + count, kReach + 1, NAN); }

  double values[kObservationSlots + kReach + 1];  // [0-based position]
  int observations[kObservationSlots];            // [0-based position]
};

// The counts or the places of eight neighbouring buckets side by side.
using EightBuckets = int16_t __attribute__((vector_size(16)));

// The eight lanes moved up by `lanes`, zeros coming in below.
template <int lanes>
EightBuckets ShiftedUp(EightBuckets eight) {
  // a lane's source: a lane of `eight`, or from 8 on one of the zeros
  constexpr auto from = [](int lane) { return lane >= lanes ? lane - lanes : 8; };
  return __builtin_shufflevector(eight, EightBuckets{}, from(0), from(1), from(2), from(3),
                                 from(4), from(5), from(6), from(7));
}

// Fills ends[0..buckets-1] with the end of each bucket's places, the running sum of
// counts[0..buckets-1], eight buckets at a step. Returns the largest count.
// REQUIRES: buckets is a multiple of 8.
int EndsOfBuckets(const int16_t* counts, int buckets, int16_t* ends) {
  EightBuckets before = {};  // the places of every bucket before the eight, in each lane
  EightBuckets fullest = {};
  for (int bucket = 0; bucket < buckets; bucket += 8) {
    EightBuckets eight;
    std::memcpy(&eight, counts + bucket, sizeof eight);
    fullest = fullest > eight ? fullest : eight;
    eight += ShiftedUp<1>(eight);
    eight += ShiftedUp<2>(eight);
    eight += ShiftedUp<4>(eight) + before;
    std::memcpy(ends + bucket, &eight, sizeof eight);
    before = __builtin_shufflevector(eight, eight, 7, 7, 7, 7, 7, 7, 7, 7);
  }
  int16_t lanes[8];
  std::memcpy(lanes, &fullest, sizeof lanes);
  return *std::max_element(lanes, lanes + 8);
}

// Groups the observations taking part by the buckets of their values, in their order within
// a bucket, into `grouped`; fills counts[0..buckets-1] with the number of values in each
// bucket and firsts[0..buckets-1] with each bucket's first place. Returns the number of
// values in the fullest bucket.
// REQUIRES: buckets is a multiple of 8.
int GroupByBuckets(const TakingPart& part, int buckets, GroupedValues& grouped,
                   int16_t* counts, int16_t* firsts) {
  const int count = part.count;
  int bucket_of[kObservationSlots];  // [0-based place in `part`]
  BucketsOf(part.values, count, BoundsOf(part.values, count), buckets, bucket_of);
  std::fill_n(counts, buckets, 0);
#pragma GCC unroll 4
  for (int p = 0; p < count; ++p) ++counts[bucket_of[p]];
  const int fullest = EndsOfBuckets(counts, buckets, firsts);
  // from the last value back, each into the place before its bucket's end for now, so that
  // the ends become the first places
#pragma GCC unroll 4
  for (int p = count - 1; p >= 0; --p) {
    const int place = --firsts[bucket_of[p]];
    grouped.values[place] = part.values[p];
    grouped.observations[place] = part.observations[p];
  }
  return fullest;
}

// Comparison results of two lanes of doubles: -1 for true, 0 for false, in 64 bits.
using LaneMasks = decltype(Lanes{} < Lanes{});

// How the value `offset` places after each of two neighbouring values compares with it,
// lane by lane: -2 when larger, -1 when equal, 0 when smaller (or NaN).
LaneMasks OrderOfLater(const double* values, int p, int offset) {
  const Lanes value = LoadLanes(values + p);
  const Lanes later = LoadLanes(values + p + offset);
  return (later > value) + (later >= value);
}

// The high lane of `earlier` and the low lane of `later`: the two lanes between them.
LaneMasks Between(LaneMasks earlier, LaneMasks later) {
  return __builtin_shufflevector(earlier, later, 1, 2);
}

// The orders of the values within reach after two neighbouring positions, for the latest
// steps: [d][offset - 1] holds the orders of the values `offset` after the two positions d
// steps before.
using RecentOrders = LaneMasks[kReach / 2 + 2][kReach];

// The doubled ranks of the values at positions p and p + 1, whose doubled positions counted
// from 1 are `positions`, by the values within reach of them (see RankWithinReach); takes
// a step in `orders`, each pair of values compared once for both. Always inline, so that
// the orders stay in registers.
[[gnu::always_inline]] inline LaneMasks RanksOfTwo(const double* values, int p,
                                                   LaneMasks positions, RecentOrders& orders) {
  for (int d = kReach / 2 + 1; d > 0; --d) std::copy_n(orders[d - 1], kReach, orders[d]);
  LaneMasks doubled = positions;
#pragma GCC unroll 8
  for (int offset = 1; offset <= kReach; ++offset) {
    const LaneMasks later = OrderOfLater(values, p, offset);
    orders[0][offset - 1] = later;
    // positions p - offset and p + 1 - offset: those of a step before, or between two
    const LaneMasks earlier = offset % 2 == 0 ? orders[offset / 2][offset - 1]
                                              : Between(orders[(offset + 1) / 2][offset - 1],
                                                        orders[offset / 2][offset - 1]);
    doubled += earlier - later;
  }
  return doubled;
}

// Ranks every observation taking part, doubled, by the values within reach of its own;
// right for those of buckets of at most kMostWithinReach values. Such a value stands after
// every larger value beyond its reach and before every smaller one, so that its rank is
// its position, counted from 1, less one for each smaller value before it within reach
// and plus one for each larger one after it; an equal value counts half, so that a run of
// ties takes the mean of its first and last position. Two positions at a time; a last
// position of its own after them.
void RankWithinReach(const GroupedValues& grouped, int count, DoubledRank* ranks) {
  RecentOrders orders = {};
  LaneMasks positions = {2, 4};  // doubled, of p and p + 1
  int p = 0;
  // unrolled, so that fewer copies between registers pass the orders on to the next step
#pragma GCC unroll 2
  for (; p + 1 < count; p += 2, positions += 4) {
    const LaneMasks doubled = RanksOfTwo(grouped.values, p, positions, orders);
    ranks[grouped.observations[p]] = static_cast<DoubledRank>(doubled[0]);
    ranks[grouped.observations[p + 1]] = static_cast<DoubledRank>(doubled[1]);
  }
  if (p < count) {
    ranks[grouped.observations[p]] =
        static_cast<DoubledRank>(RanksOfTwo(grouped.values, p, positions, orders)[0]);
  }
}

// The places of the values of a bucket among the grouped values.
struct Range {
  int first;
  int end;
};

// Ranks the observations of a bucket by a sort of its values, in n log n steps however many
// it holds, equal values sharing the mean of their positions. The places of the values are
// sorted, not copies of them, so that the frame stays small. Out of line, so that its
// places take stack only when it runs.
[[gnu::noinline]] void RankCrowdedBucket(const GroupedValues& grouped, Range bucket,
                                         DoubledRank* ranks) {
  const double* const values = grouped.values;
  int16_t places[kObservationSlots];
  const int size = bucket.end - bucket.first;
  std::iota(places, places + size, bucket.first);
  std::sort(places, places + size, [values](int a, int b) { return values[a] > values[b]; });
  for (int from = 0, to = 0; from < size; from = to + 1) {
    to = from;
    while (to + 1 < size && values[places[to + 1]] == values[places[from]]) ++to;
    const auto rank = static_cast<DoubledRank>(2 * bucket.first + from + 1 + to + 1);
    for (int tied = from; tied <= to; ++tied) ranks[grouped.observations[places[tied]]] = rank;
  }
}

// Ranks the observations of every bucket of more than kMostWithinReach values, whose
// counts and first places `counts` and `firsts` hold, looking at eight buckets at a step.
// REQUIRES: buckets is a multiple of 8.
void RankCrowdedBuckets(const GroupedValues& grouped, const int16_t* counts,
                        const int16_t* firsts, int buckets, DoubledRank* ranks) {
  using TwoWords = uint64_t __attribute__((vector_size(16)));
  for (int eight = 0; eight < buckets; eight += 8) {
    EightBuckets sizes;
    std::memcpy(&sizes, counts + eight, sizeof sizes);
    const auto crowded = reinterpret_cast<TwoWords>(sizes > kMostWithinReach);
    if ((crowded[0] | crowded[1]) == 0) continue;
    for (int bucket = eight; bucket < eight + 8; ++bucket) {
      if (counts[bucket] > kMostWithinReach) {
        RankCrowdedBucket(grouped, {firsts[bucket], firsts[bucket] + counts[bucket]}, ranks);
      }
    }
  }
}

// Ranks the observations taking part, doubled, into their slots of `ranks`. Out of line,
// so that its frame and that of the copy for skipped observations do not add up when
// none is skipped.
[[gnu::noinline]] void RankTakingPart(const TakingPart& part, DoubledRank* ranks) {
  if (part.count == 0) return;
  const int buckets = BucketsFor(part.count);
  GroupedValues grouped(part.count);
  int16_t counts[kMostBuckets];
  int16_t firsts[kMostBuckets];
  const int fullest = GroupByBuckets(part, buckets, grouped, counts, firsts);
  RankWithinReach(grouped, part.count, ranks);
  if (fullest > kMostWithinReach) RankCrowdedBuckets(grouped, counts, firsts, buckets, ranks);
}

// RankValues when some observation is skipped: the others and their values copied.
[[gnu::noinline]] void RankWithSkipped(int observations, const double* values,
                                       const bool* skip, DoubledRank* ranks) {
  int listed[kObservationSlots];
  double listed_values[kObservationSlots];
  RankTakingPart(ListTakingPart(observations, values, skip, ranks, listed, listed_values),
                 ranks);
}

}  // namespace

void CopyVariable(int variable, WorkingStorage& storage) {
  std::copy_n(storage.ValuesOf(variable) + 1, kObservationSlots, &storage.column[1]);
  std::copy_n(storage.MissingOf(variable) + 1, kObservationSlots, &storage.excluded[1]);
}

void RankValues(int observations, const double* values, const bool* skip, DoubledRank* ranks) {
  // when none is skipped, the list of those taking part is the values themselves
  if (std::memchr(skip + 1, true, static_cast<size_t>(observations)) == nullptr) {
    RankTakingPart({kObservationNumbers.numbers, values + 1, observations}, ranks);
  } else {
    RankWithSkipped(observations, values, skip, ranks);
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
  DoubledRank* const kept = storage.RanksOf(variable);
  if (!storage.ranks_kept[variable]) {
    RankValues(observations, &storage.column[0], &storage.excluded[0], kept);
    storage.ranks_kept[variable] = true;
  }
  std::copy_n(kept + 1, observations, &storage.ranks[1]);
}

void ForgetKeptRanks(WorkingStorage& storage) { storage.ranks_kept.fill(false); }

}  // namespace vorantik
