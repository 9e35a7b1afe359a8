#pragma once

#include "carto/projection.h"

#include <cstddef>

// The array inverses in AVX2 lanes; call only when the processor has AVX2
// and FMA (projection.cpp checks).
namespace tavu {

void lambertInverseLanes(const Projection& p, std::size_t n, const double* x, const double* y,
                         double* lon, double* lat);
void polyconicInverseLanes(const Projection& p, std::size_t n, const double* x, const double* y,
                           double* lon, double* lat);

}  // namespace tavu
