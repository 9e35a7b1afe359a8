#pragma once

#include "carto/projection.h"

#include <cmath>

// The rounds of the inverse transforms' iterations, written once for the
// per-point transforms (V = double) and for their array forms (V = a set of
// SIMD lanes, with its own arithmetic, sqrt and fabs).
namespace tavu {

inline constexpr int lambertLatitudeRounds = 16;
inline constexpr double lambertLatitudeConvergence = 1e-12;
inline constexpr int polyconicLatitudeRounds = 20;
inline constexpr double polyconicLatitudeConvergence = 1e-13;

// ((1 - e s) / (1 + e s))^(e/2) as the cone's polynomial in s = sin phi,
// by Estrin's scheme: pairs of terms, then pairs of pairs, so that the
// chain of dependent operations is four steps long rather than fifteen.
template <class V>
inline V sinePowerOf(const LambertCone& c, V s)
{
    static_assert(sinePowerDegree == 15);
    const double* k = c.sinePower.data();
    const V s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    const V q0 = (k[0] + k[1] * s) + (k[2] + k[3] * s) * s2;
    const V q1 = (k[4] + k[5] * s) + (k[6] + k[7] * s) * s2;
    const V q2 = (k[8] + k[9] * s) + (k[10] + k[11] * s) * s2;
    const V q3 = (k[12] + k[13] * s) + (k[14] + k[15] * s) * s2;
    return (q0 + q1 * s4) + (q2 + q3 * s4) * s8;
}

// One round of the Lambert latitude (eq. 7-9) on x = tan(pi/4 - phi/2):
// sin phi = (1 - x^2) / (1 + x^2).
template <class V>
inline V lambertRound(const LambertCone& c, V x, V t)
{
    const V x2 = x * x;
    return t * sinePowerOf(c, (1 - x2) / (1 + x2));
}

// Two estimates of x differ in phi by 2 atan((x - x') / (1 + x x')): the
// stop test without the arctangent or the division.
template <class V>
inline auto lambertConverged(V x, V next)
{
    using std::fabs;
    return 2 * fabs(x - next) <= lambertLatitudeConvergence * (1 + x * next);
}

// One Newton round of the polyconic latitude (eq. 18-20, 18-21) from the
// sine and cosine of phi, which the caller takes with one call for both. The
// three terms are multiplied by D = sin phi cos phi sqrt(1 - e^2 sin^2 phi),
// which leaves one division; Q = tan phi sqrt(1 - e^2 sin^2 phi) is wanted
// after the last round only (polyconicQ).
template <class V>
struct PolyconicRound {
    V delta;
    V w;  // sqrt(1 - e^2 sin^2 phi)
};

template <class V>
inline PolyconicRound<V> polyconicRound(const EllipsoidShape& sh, V phi, V s, V c, V A, V B)
{
    using std::sqrt;
    const V w = sqrt(1 - sh.e2 * s * s);
    const MultipleAnglesOf<V> angles = multipleAngles(s, c);
    const V M = meridianArc(sh, phi, angles);
    const V dM = meridianArcSlope(sh, angles);
    const V D = s * c * w;
    const V QD = s * s * w * w;  // Q times D
    const V MMB = M * M + B;
    const V k1 = 2 * M * D + QD * MMB - 2 * A * (QD * M + D);
    const V k2 = sh.e2 * s * c * c * c * (MMB - 2 * A * M);
    const V k3 = 2 * (A - M) * (QD * dM - w) - 2 * dM * D;
    return {k1 / (k2 + k3), w};
}

template <class V>
inline V polyconicQ(V s, V c, V w)
{
    return s / c * w;
}

}  // namespace tavu
