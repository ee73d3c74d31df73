#include "data/working_storage.h"

#include <new>

#include "system/program_end.h"

namespace vorantik {
namespace {

// Allocates arrays without exceptions and remembers whether any could not be had.
class Allocator {
 public:
  // Sets array to size value-initialised elements (zeros), or to null when the memory is
  // short.
  template <typename T>
  void operator()(std::unique_ptr<T[]>& array, int size) {
    Take(array, new (std::nothrow) T[size]());
  }
  // The same without clearing the numbers first: for the large arrays that a pass writes
  // before it reads them, where clearing costs more than all the rest of the allocation.
  template <typename T>
  void Uncleared(std::unique_ptr<T[]>& array, int size) {
    Take(array, new (std::nothrow) T[size]);
  }
  bool failed() const { return failed_; }

 private:
  template <typename T>
  void Take(std::unique_ptr<T[]>& array, T* elements) {
    array.reset(elements);
    if (array == nullptr) failed_ = true;
  }

  bool failed_ = false;
};

// Elements of an array indexed from 1 to length (element 0 unused).
constexpr int OneBased(int length) { return length + 1; }

// Allocates every array; false when one of them could not be had.
bool AllocateArrays(WorkingStorage& storage) {
  Allocator allocate;
  allocate.Uncleared(storage.values, kMaxVariables * kSlotStride);
  allocate(storage.means, OneBased(kMaxVariables));
  allocate(storage.names, OneBased(kMaxVariables));
  allocate(storage.items, OneBased(kMaxVariables));
  allocate(storage.missing, kMaxVariables * kSlotStride);
  allocate(storage.selection, OneBased(kMaxVariables));
  allocate(storage.column, OneBased(kObservationSlots));
  allocate(storage.ranks, OneBased(kObservationSlots));
  allocate(storage.excluded, OneBased(kObservationSlots));
  allocate(storage.correlation, kMaxVariables * kMaxVariables);
  allocate(storage.cross_products, kMaxVariables * kMaxVariables);
  allocate(storage.row_history, OneBased(kRowHistorySlots));
  allocate.Uncleared(storage.variable_ranks, kMaxVariables * kSlotStride);
  return !allocate.failed();
}

// The pages of the arrays that a pass of a large data set fills, taken at once: some
// twenty faults fewer in the reading and the ranking.
void TakeBulkPages(WorkingStorage& storage) {
  constexpr size_t kSlots = kMaxVariables * kSlotStride;
  TakePagesNow(storage.values.get(), kSlots * sizeof(double));
  TakePagesNow(storage.missing.get(), kSlots * sizeof(bool));
  TakePagesNow(storage.variable_ranks.get(), kSlots * sizeof(DoubledRank));
}

}  // namespace

void AllocateWorkingStorage(Console& console, const MemoryGauge& memory,
                            WorkingStorage& storage) {
  long long available = memory.LargestFreeBlock();
  console.WriteLine("HEAP AVAILABLE: " + std::to_string(available) +
                    ", REQUIRED: " + std::to_string(kRequiredMemory));
  if (kRequiredMemory >= available || !AllocateArrays(storage)) {
    console.Beep();
    console.WriteLine("OUT OF MEMORY");
    throw ProgramEnd{kOutOfMemoryExitCode, false};
  }
  TakeBulkPages(storage);
}

void ReleaseWorkingStorage(WorkingStorage& storage) {
  storage.variable_ranks.reset();
  storage.row_history.reset();
  storage.cross_products.reset();
  storage.correlation.reset();
  storage.excluded.reset();
  storage.ranks.reset();
  storage.column.reset();
  storage.selection.reset();
  storage.missing.reset();
  storage.items.reset();
  storage.names.reset();
  storage.means.reset();
  storage.values.reset();
}

}  // namespace vorantik
