/*
 * Declares array transforms that take points four at a time and pass leftovers, and groups the
 * four-lane form refuses, to the matching per-point transform.
 */
#pragma once

#include "carto/projection.h"

#include <cstddef>

// The array transforms in AVX2 lanes; call only when the processor has AVX2
// and FMA (projection.cpp checks).
namespace tavu {

// With n = 10, two groups fill the lanes and the last two points go through utmForward.
void utmForwardLanes(const Projection& p, std::size_t n, const double* lon, const double* lat,
                     double* x, double* y);
void utmInverseLanes(const Projection& p, std::size_t n, const double* x, const double* y,
                     double* lon, double* lat);
void polyconicForwardLanes(const Projection& p, std::size_t n, const double* lon,
                           const double* lat, double* x, double* y);
// One latitude at a pole, or NaN, sends its whole group of four through lambertForward.
void lambertForwardLanes(const Projection& p, std::size_t n, const double* lon, const double* lat,
                         double* x, double* y);
void lambertInverseLanes(const Projection& p, std::size_t n, const double* x, const double* y,
                         double* lon, double* lat);
void polyconicInverseLanes(const Projection& p, std::size_t n, const double* x, const double* y,
                           double* lon, double* lat);

}  // namespace tavu
