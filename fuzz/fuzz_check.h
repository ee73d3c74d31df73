// How a fuzz target reports a broken property.
#ifndef VORANTIK_FUZZ_FUZZ_CHECK_H_
#define VORANTIK_FUZZ_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>

namespace vorantik {

// Names the property on standard error and aborts when it does not hold, so that the
// fuzzer keeps the input as a crash and its log says what broke.
inline void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "Property broken: %s\n", property);
  std::abort();
}

}  // namespace vorantik

#endif  // VORANTIK_FUZZ_FUZZ_CHECK_H_
