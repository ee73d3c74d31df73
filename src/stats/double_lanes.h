// Two doubles side by side, added or multiplied at once: GCC's vector extension, which the
// SSE2 registers of every x86-64 processor carry out.
#ifndef VORANTIK_STATS_DOUBLE_LANES_H_
#define VORANTIK_STATS_DOUBLE_LANES_H_

namespace vorantik {

// Two lanes; the pair stands at a multiple of 16 bytes.
using Lanes = double __attribute__((vector_size(16)));
// Two lanes that may stand at any double.
using LooseLanes = double __attribute__((vector_size(16), aligned(8)));

// The double at `at` and the one after it.
inline Lanes LoadLanes(const double* at) { return *reinterpret_cast<const LooseLanes*>(at); }

}  // namespace vorantik

#endif  // VORANTIK_STATS_DOUBLE_LANES_H_
