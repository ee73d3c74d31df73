// Two doubles side by side, added or multiplied at once: GCC's vector extension, which the
// SSE2 registers of every x86-64 processor carry out.
#ifndef VORANTIK_STATS_DOUBLE_LANES_H_
#define VORANTIK_STATS_DOUBLE_LANES_H_

#include <cstring>

namespace vorantik {

// Two lanes.
using Lanes = double __attribute__((vector_size(16)));

// The double at `at` and the one after it, wherever they stand: copied, as a vector may
// ask for an alignment that the doubles lack.
inline Lanes LoadLanes(const double* at) {
  Lanes lanes;
  std::memcpy(&lanes, at, sizeof lanes);
  return lanes;
}

}  // namespace vorantik

#endif  // VORANTIK_STATS_DOUBLE_LANES_H_
