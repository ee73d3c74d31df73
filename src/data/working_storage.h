// The program's bulk storage: thirteen fixed arrays, allocated once at start-up after a
// check of the free memory, reused by every pass and released at the normal exit.
//
// One-dimensional arrays are indexed from 1, as the algorithms count (element 0 is
// unused); the two-dimensional ones are reached through the 1-based accessors.
#ifndef VORANTIK_DATA_WORKING_STORAGE_H_
#define VORANTIK_DATA_WORKING_STORAGE_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "system/console.h"
#include "system/host.h"

namespace vorantik {

constexpr int kMaxVariables = 25;
constexpr int kMaxObservations = 400;
constexpr int kObservationSlots = kMaxObservations + 1;  // one more, to detect an overflow
constexpr int kMaxNameLength = 10;
constexpr int kRowHistorySlots = 10;
// The memory budget of the arrays, in the program's own accounting; it also counts the
// values and missing flags of one row, although a row is converted straight into its slot.
constexpr long long kRequiredMemory = 97310;
// Slots of one variable in the values and missing arrays, slot 0 unused.
constexpr int kSlotStride = kObservationSlots + 1;

// A rank doubled. Ranks are whole or half numbers, so a doubled rank is a whole number,
// 2 to 2 * kObservationSlots; 0 stands for an observation left out.
using DoubledRank = int16_t;
static_assert(2 * kObservationSlots <= INT16_MAX, "a doubled rank fits 16 bits");

// The rank itself, exact.
constexpr double RankOf(DoubledRank doubled) { return doubled / 2.0; }

struct WorkingStorage {
  std::unique_ptr<double[]> values;           // [variable][slot], variable-major
  std::unique_ptr<double[]> means;            // [selected variable]
  std::unique_ptr<std::string[]> names;       // [variable], upper-case, at most 10 characters
  std::unique_ptr<std::string_view[]> items;  // [item] of one split row, a view of the row
  std::unique_ptr<bool[]> missing;            // [variable][slot]
  std::unique_ptr<int[]> selection;           // [place] = variable number
  std::unique_ptr<double[]> column;           // [slot]: one variable copied out
  std::unique_ptr<DoubledRank[]> ranks;       // [slot]: the ranks of one rank listing
  // The ranks of every variable, so that a Spearman matrix ranks each variable once;
  // [variable][slot], the layout of the values.
  std::unique_ptr<DoubledRank[]> variable_ranks;
  // [variable]: variable_ranks holds the ranks of its values in the current data set over
  // exactly the observations in which it is not missing, those of its rank listing.
  std::array<bool, kMaxVariables + 1> ranks_kept{};
  std::unique_ptr<bool[]> excluded;           // [slot]: observation left out
  std::unique_ptr<double[]> correlation;      // [k][l], row-major
  std::unique_ptr<double[]> cross_products;   // [k][l], row-major
  std::unique_ptr<std::string[]> row_history;  // [line of a typed logical row], 10 slots
  // For the last Spearman matrix, [k][l] row-major: 4 D of each pair of variables, D being
  // the sum of their squared rank differences; a whole number, as the doubled ranks are.
  std::array<int, kMaxVariables * kMaxVariables> rank_difference_sums{};

  double& Value(int variable, int slot) { return values[Offset(variable, slot)]; }
  bool& Missing(int variable, int slot) { return missing[Offset(variable, slot)]; }
  // The 401 values of one variable, contiguous; [1] is slot 1.
  double* ValuesOf(int variable) { return &values[Offset(variable, 0)]; }
  bool* MissingOf(int variable) { return &missing[Offset(variable, 0)]; }
  DoubledRank* RanksOf(int variable) { return &variable_ranks[Offset(variable, 0)]; }
  double& Correlation(int k, int l) { return correlation[(k - 1) * kMaxVariables + l - 1]; }
  double& CrossProduct(int k, int l) {
    return cross_products[(k - 1) * kMaxVariables + l - 1];
  }
  int& RankDifferenceSum(int k, int l) {
    return rank_difference_sums[(k - 1) * kMaxVariables + l - 1];
  }

 private:
  static int Offset(int variable, int slot) { return (variable - 1) * kSlotStride + slot; }
};

// Writes "HEAP AVAILABLE: n, REQUIRED: 97310", then allocates every array and empties
// the row history. The values and the kept ranks are left uncleared: reading the
// observations writes the slots that a pass reads, and ranks_kept tells which ranks have
// been written; every other array starts as zeros. When the available amount is not
// above the required one, or an array cannot be had after all, beeps, writes "OUT OF
// MEMORY" and ends the program (ProgramEnd, kOutOfMemoryExitCode); no allocation throws.
void AllocateWorkingStorage(Console& console, const MemoryGauge& memory,
                            WorkingStorage& storage);

// Frees the arrays in reverse order, leaving each one null.
void ReleaseWorkingStorage(WorkingStorage& storage);

}  // namespace vorantik

#endif  // VORANTIK_DATA_WORKING_STORAGE_H_
