#include "stats/ranking.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vorantik {
namespace {

// A key in the order of the ranking: a larger value has a smaller key, and equal
// values (0 and -0 too) have equal keys. REQUIRES: value is not NaN.
uint64_t DescendingKey(double value) {
  const double zero_unsigned = value + 0.0;  // -0 becomes 0
  uint64_t bits;
  std::memcpy(&bits, &zero_unsigned, sizeof bits);
  constexpr uint64_t kSign = uint64_t{1} << 63;
  const uint64_t ascending = (bits & kSign) != 0 ? ~bits : bits | kSign;
  return ~ascending;
}

// The sort moves 64-bit entries: the high half of an observation's key above the
// observation itself.
constexpr int kHalf = 32;
uint64_t Entry(uint64_t key, int observation) {
  return (key >> kHalf << kHalf) | static_cast<uint64_t>(observation);
}
uint64_t HighHalf(uint64_t entry) { return entry >> kHalf; }
int ObservationOf(uint64_t entry) { return static_cast<int>(entry & 0xFFFFFFFF); }

constexpr int kDigitBits = 8;
constexpr int kDigitValues = 1 << kDigitBits;
constexpr int kPasses = kHalf / kDigitBits;
int DigitOf(uint64_t entry, int pass) {
  return static_cast<int>(entry >> (kHalf + pass * kDigitBits)) & (kDigitValues - 1);
}

// Sorts the entries by their high halves: a radix sort, a byte at a time from the lowest,
// each pass stable; a byte that every entry has the same takes no pass. `spare` is room
// for as many entries.
void SortByHighHalf(uint64_t* entries, uint64_t* spare, int count) {
  if (count == 0) return;
  int counts[kPasses][kDigitValues] = {};
  for (int i = 0; i < count; ++i) {
    for (int pass = 0; pass < kPasses; ++pass) ++counts[pass][DigitOf(entries[i], pass)];
  }
  uint64_t* from = entries;
  uint64_t* to = spare;
  for (int pass = 0; pass < kPasses; ++pass) {
    int* const places = counts[pass];
    if (places[DigitOf(from[0], pass)] == count) continue;
    for (int digit = 0, place = 0; digit < kDigitValues; ++digit) {
      const int entries_with_digit = places[digit];
      places[digit] = place;
      place += entries_with_digit;
    }
    for (int i = 0; i < count; ++i) to[places[DigitOf(from[i], pass)]++] = from[i];
    std::swap(from, to);
  }
  if (from != entries) std::copy_n(from, count, entries);
}

// Ranks a group of `count` entries that stand at the 1-based positions from `position`
// on: sorted by their whole keys, each gets its position, and equal values, which then
// stand together, their mean position, a whole or half number, exact.
template <typename Keys>
void RankGroup(uint64_t* group, int count, int position, const Keys& keys, double* ranks) {
  std::sort(group, group + count, [&keys](uint64_t a, uint64_t b) {
    return keys[ObservationOf(a)] < keys[ObservationOf(b)];
  });
  for (int from = 0; from < count;) {
    const uint64_t key = keys[ObservationOf(group[from])];
    int to = from;
    while (to + 1 < count && keys[ObservationOf(group[to + 1])] == key) ++to;
    const double rank = (2 * position + from + to) / 2.0;
    for (int tied = from; tied <= to; ++tied) ranks[ObservationOf(group[tied])] = rank;
    from = to + 1;
  }
}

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
  std::array<uint64_t, kObservationSlots + 1> keys;  // [observation]
  std::array<uint64_t, kObservationSlots> order;     // [0-based position]
  std::array<uint64_t, kObservationSlots> spare;
  int taking_part = 0;
  for (int i = 1; i <= observations; ++i) {
    ranks[i] = 0;
    if (skip[i]) continue;
    keys[i] = DescendingKey(values[i]);
    order[taking_part++] = Entry(keys[i], i);
  }
  SortByHighHalf(&order[0], &spare[0], taking_part);
  // Entries of equal high halves now stand together: alone, an entry's position is its
  // rank; a group is ordered by the whole keys and ranked within itself.
  for (int first = 0; first < taking_part;) {
    int end = first + 1;
    while (end < taking_part && HighHalf(order[end]) == HighHalf(order[first])) ++end;
    if (end - first == 1) {
      ranks[ObservationOf(order[first])] = first + 1;
    } else {
      RankGroup(&order[first], end - first, first + 1, keys, ranks);
    }
    first = end;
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
