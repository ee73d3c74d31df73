#include "data/working_storage.h"

#include "system/program_end.h"

namespace vorantik {
namespace {

template <typename T>
std::unique_ptr<T[]> Vector(int length) {
  return std::make_unique<T[]>(length + 1);  // element 0 unused: indices count from 1
}

}  // namespace

void AllocateWorkingStorage(Console& console, const MemoryGauge& memory,
                            WorkingStorage& storage) {
  long long available = memory.LargestFreeBlock();
  console.WriteLine("HEAP AVAILABLE: " + std::to_string(available) +
                    ", REQUIRED: " + std::to_string(kRequiredMemory));
  if (kRequiredMemory >= available) {
    console.Beep();
    console.WriteLine("OUT OF MEMORY");
    throw ProgramEnd{kOutOfMemoryExitCode, false};
  }
  storage.values = std::make_unique<double[]>(kMaxVariables * kSlotStride);
  storage.row_values = Vector<double>(kMaxVariables);
  storage.means = Vector<double>(kMaxVariables);
  storage.names = Vector<std::string>(kMaxVariables);
  storage.items = Vector<std::string>(kMaxVariables);
  storage.missing = std::make_unique<bool[]>(kMaxVariables * kSlotStride);
  storage.row_missing = Vector<bool>(kMaxVariables);
  storage.selection = Vector<int>(kMaxVariables);
  storage.column = Vector<double>(kObservationSlots);
  storage.ranks = Vector<double>(kObservationSlots);
  storage.excluded = Vector<bool>(kObservationSlots);
  storage.correlation = std::make_unique<double[]>(kMaxVariables * kMaxVariables);
  storage.cross_products = std::make_unique<double[]>(kMaxVariables * kMaxVariables);
  storage.row_history = Vector<std::string>(kRowHistorySlots);
  storage.variable_ranks = std::make_unique<double[]>(kMaxVariables * kSlotStride);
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
  storage.row_missing.reset();
  storage.missing.reset();
  storage.items.reset();
  storage.names.reset();
  storage.means.reset();
  storage.row_values.reset();
  storage.values.reset();
}

}  // namespace vorantik
