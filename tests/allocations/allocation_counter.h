// Counts the heap allocations of the test binary: its operator new is replaced by one
// that counts every call and then allocates with malloc.
#ifndef VORANTIK_TESTS_ALLOCATIONS_ALLOCATION_COUNTER_H_
#define VORANTIK_TESTS_ALLOCATIONS_ALLOCATION_COUNTER_H_

namespace vorantik {

// The number of allocations made through operator new since the program started.
long long AllocationsSoFar();

// The allocations made while fn runs.
template <typename Fn>
long long AllocationsDuring(Fn fn) {
  const long long before = AllocationsSoFar();
  fn();
  return AllocationsSoFar() - before;
}

}  // namespace vorantik

#endif  // VORANTIK_TESTS_ALLOCATIONS_ALLOCATION_COUNTER_H_
