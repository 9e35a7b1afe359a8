#pragma once

namespace tavu {

// Clears the upper halves of the AVX registers where the processor has them.
// Some library code (Qt's raster engine) returns with them still in use, and
// code built for plain SSE, as ours is, then waits on them at every vector
// instruction until they are cleared: the map's projections ran four times
// slower once a polyline had been drawn. It costs a cycle.
inline void clearUpperVectorHalves()
{
#if defined(__x86_64__)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        asm volatile("vzeroupper");
#endif
}

}  // namespace tavu
