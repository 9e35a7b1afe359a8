#pragma once

#include <array>
#include <cmath>
#include <string_view>

namespace tavu {

// A reference ellipsoid, numbered as study-area descriptions store it.
struct Ellipsoid {
    std::string_view name;     // as offered to the user
    double semiMajorKm;        // a
    double inverseFlattening;  // 1/f
};

inline constexpr std::array<Ellipsoid, 4> ellipsoids{{
    {"Clark 1886", 6378.2064, 294.979},
    {"Hayford 1924", 6378.388, 297.0},
    {"SAD 1969", 6378.16, 298.25},
    {"WGS 1984", 6378.137, 298.257223563},
}};

// The table entry of a stored index; null outside 0..3. The index is compared
// as unsigned, so a negative one is out of range too.
const Ellipsoid* ellipsoidAt(int index);

// What the transforms need of an ellipsoid, computed once.
struct EllipsoidShape {
    double a = 0;    // semi-major axis, km
    double f = 0;    // flattening
    double e2 = 0;   // first eccentricity squared
    double e = 0;
    double ep2 = 0;  // second eccentricity squared
    // Coefficients of the meridian-arc series.
    double m0 = 0, m2 = 0, m4 = 0, m6 = 0;
};

EllipsoidShape shapeOf(const Ellipsoid& ellipsoid);

// Sines and cosines of 2, 4 and 6 times an angle, by the double- and
// triple-angle identities: one sine and cosine instead of six calls. V is
// double, or a set of SIMD lanes in the array transforms.
template <class V>
struct MultipleAnglesOf {
    V sin2, cos2, sin4, cos4, sin6, cos6;
};
using MultipleAngles = MultipleAnglesOf<double>;

template <class V>
inline MultipleAnglesOf<V> multipleAngles(V sinPhi, V cosPhi)
{
    MultipleAnglesOf<V> m;
    m.sin2 = 2 * sinPhi * cosPhi;
    m.cos2 = (cosPhi - sinPhi) * (cosPhi + sinPhi);
    m.sin4 = 2 * m.sin2 * m.cos2;
    m.cos4 = (m.cos2 - m.sin2) * (m.cos2 + m.sin2);
    m.sin6 = m.sin4 * m.cos2 + m.cos4 * m.sin2;
    m.cos6 = m.cos4 * m.cos2 - m.sin4 * m.sin2;
    return m;
}

// Meridian arc from the equator to latitude phi (radians), divided by a
// (eq. 3-21 without its factor a).
template <class V>
inline V meridianArc(const EllipsoidShape& s, V phi, const MultipleAnglesOf<V>& m)
{
    return s.m0 * phi - s.m2 * m.sin2 + s.m4 * m.sin4 - s.m6 * m.sin6;
}

// Its derivative with respect to phi.
template <class V>
inline V meridianArcSlope(const EllipsoidShape& s, const MultipleAnglesOf<V>& m)
{
    return s.m0 - 2 * s.m2 * m.cos2 + 4 * s.m4 * m.cos4 - 6 * s.m6 * m.cos6;
}

// The arc in km (eq. 3-21).
inline double meridianDistance(const EllipsoidShape& s, double phi)
{
    return s.a * meridianArc(s, phi, multipleAngles(std::sin(phi), std::cos(phi)));
}

// Radius of the parallel over a (eq. 14-15).
template <class V>
inline V parallelFactor(double e, V sinPhi, V cosPhi)
{
    using std::sqrt;
    const V es = e * sinPhi;
    return cosPhi / sqrt(1 - es * es);
}

}  // namespace tavu
