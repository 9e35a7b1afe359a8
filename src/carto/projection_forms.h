#pragma once

#include "carto/projection.h"
#include "carto/projection_rounds.h"

#include <cmath>

// The closed forms of the transforms, written once for single points
// (V = double) and for the array forms' SIMD lanes, which bring their own
// arithmetic and sin, cos, sqrt, log, exp. Special cases (the equator of the
// polyconic, the poles of the Lambert) stay with the per-point transforms.
namespace tavu {

inline constexpr double utmScale = 0.9996;
inline constexpr double utmFalseEasting = 500000.0;      // m
inline constexpr double utmFalseNorthing = 10000000.0;   // m
inline constexpr double polyconicFalseEasting = 10000000.0;   // m
inline constexpr double polyconicFalseNorthing = 10000000.0;  // m

// Transverse Mercator forward from phi, lambda in radians to metres.
template <class V>
inline void utmForwardOf(const Projection& p, V phi, V lambda, V& x, V& y)
{
    using std::cos;
    using std::sin;
    using std::sqrt;
    const EllipsoidShape& s = p.shape;
    const V sinPhi = sin(phi);
    const V cosPhi = cos(phi);
    const V tanPhi = sinPhi / cosPhi;
    // eq. 8-12 to 8-15, 4-20
    const V T = tanPhi * tanPhi;
    const V N = s.a / sqrt(1 - s.e2 * sinPhi * sinPhi);
    const V G = s.ep2 * cosPhi * cosPhi;
    const V A = (lambda - p.lambda0) * cosPhi;
    const V M = s.a * meridianArc(s, phi, multipleAngles(sinPhi, cosPhi));

    const V A2 = A * A;
    const V A3 = A2 * A;
    const V A4 = A2 * A2;
    // eq. 8-9, 8-10
    const V xKm = utmScale * N *
                  (A + (1 - T + G) * A3 / 6 + (5 - 18 * T + T * T + 72 * G - 58 * s.ep2) * A4 * A / 120);
    const V yKm = utmScale * (M - p.M0 +
                              N * tanPhi *
                                  (A2 / 2 + (5 - T + 9 * G + 4 * G * G) * A4 / 24 +
                                   (61 - 58 * T + T * T + 600 * G - 330 * s.ep2) * A4 * A2 / 720));
    x = 1000 * xKm + utmFalseEasting;
    y = 1000 * yKm + utmFalseNorthing;
}

// Transverse Mercator inverse from metres to phi, lambda in radians.
template <class V>
inline void utmInverseOf(const Projection& p, V x, V y, V& lambda, V& phi)
{
    using std::cos;
    using std::sin;
    using std::sqrt;
    const EllipsoidShape& s = p.shape;
    // Divisions by constants as products with their inverses, which are
    // worked out beside the subtractions instead of after them.
    const double toMu = 1 / (1000 * utmScale * s.a * s.m0);
    const double toD = 1 / (1000 * utmScale * s.a);

    // eq. 3-24
    const double root = std::sqrt(1 - s.e2);
    const double e1 = (1 - root) / (1 + root);
    // eq. 8-20, 7-19: mu = (y / k0 + M0) / (a m0), m0 the divisor of eq. 7-19
    const V mu = (y - utmFalseNorthing) * toMu + p.M0 / (s.a * s.m0);
    // footpoint latitude, eq. 3-26
    const double e1Sq = e1 * e1;
    const double e1Cu = e1Sq * e1;
    const MultipleAnglesOf<V> m = multipleAngles(sin(mu), cos(mu));
    const V phi1 = mu + (3 * e1 / 2 - 27 * e1Cu / 32) * m.sin2 +
                   (21 * e1Sq / 16 - 55 * e1Sq * e1Sq / 32) * m.sin4 + (151 * e1Cu / 96) * m.sin6;

    // The divisions by N1, R1 and cos phi1 are rewritten as products, so
    // that they run beside the footpoint's sine and cosine, not after them:
    // D = x sqrt(w) / (k0 a) and N1 / R1 = w / (1 - e^2).
    const V xOverK0a = (x - utmFalseEasting) * toD;
    const V sinPhi1 = sin(phi1);
    const V cosPhi1 = cos(phi1);
    const V secPhi1 = 1 / cosPhi1;
    const V tanPhi1 = sinPhi1 * secPhi1;
    // eq. 8-21 to 8-25
    const V T1 = tanPhi1 * tanPhi1;
    const V G1 = s.ep2 * cosPhi1 * cosPhi1;
    const V w = 1 - s.e2 * sinPhi1 * sinPhi1;
    const V N1OverR1 = w * (1 / (1 - s.e2));
    const V D = xOverK0a * sqrt(w);

    const V D2 = D * D;
    const V D3 = D2 * D;
    const V D4 = D2 * D2;
    // eq. 8-17, 8-18
    phi = phi1 - N1OverR1 * tanPhi1 *
                     (D2 / 2 - (5 + 3 * T1 + 10 * G1 - 4 * G1 * G1 - 9 * s.ep2) * D4 / 24 +
                      (61 + 90 * T1 + 298 * G1 + 45 * T1 * T1 - 252 * s.ep2 - 3 * G1 * G1) * D4 * D2 /
                          720);
    lambda = p.lambda0 +
             (D - (1 + 2 * T1 + G1) * D3 / 6 +
              (5 - 2 * G1 + 28 * T1 - 3 * G1 * G1 + 8 * s.ep2 + 24 * T1 * T1) * D4 * D / 120) *
                 secPhi1;
}

// Polyconic forward off the equator (|phi| not below zeroTolerance), in km
// before the false origin; dLambda already brought into [-pi, pi].
template <class V>
inline void polyconicForwardOffEquator(const Projection& p, V phi, V dLambda, V& xKm, V& yKm)
{
    using std::cos;
    using std::sin;
    using std::sqrt;
    const EllipsoidShape& s = p.shape;
    const V sinPhi = sin(phi);
    const V cosPhi = cos(phi);
    // m / sin phi (eq. 14-15) and M before the sine and cosine of E, so
    // that they run beside that call; one division for m / sin phi.
    const V es = s.e * sinPhi;
    const V mOverSin = cosPhi / (sqrt(1 - es * es) * sinPhi);
    const V M = meridianArc(s, phi, multipleAngles(sinPhi, cosPhi));
    // eq. 18-2, 18-12, 18-13
    const V E = dLambda * sinPhi;
    xKm = s.a * mOverSin * sin(E);
    yKm = s.a * (M - p.phi0 + mOverSin * (1 - cos(E)));
}

// rho of the Lambert forward (eq. 15-7) off the poles: a F t^n, with
// t = tan(pi/4 - phi/2) / ((1 - e sin phi) / (1 + e sin phi))^(e/2), the
// tangent taken as cos phi / (1 + |sin phi|) or its inverse, the form that
// stays accurate towards either pole, and the power as the cone's
// polynomial in sin phi.
// towardsPole(sinPhi, u) gives u for sinPhi >= 0, 1 / u otherwise.
template <class V, class TowardsPole>
inline V lambertRhoOffPoles(const Projection& p, V phi, TowardsPole towardsPole)
{
    using std::cos;
    using std::exp;
    using std::fabs;
    using std::log;
    using std::sin;
    const LambertCone& c = p.lambert;
    const V sinPhi = sin(phi);
    const V u = cos(phi) / (1 + fabs(sinPhi));
    const V tanHalfColatitude = towardsPole(sinPhi, u);
    const V t = tanHalfColatitude / sinePowerOf(c, sinPhi);
    return c.a * c.F * exp(c.n * log(t));
}

}  // namespace tavu
