// Four points at a time in the lanes of AVX2 registers, with glibc's vector
// math functions; in the iterative inverses every lane runs its own rounds
// and stops by its own test. Groups with a lane on a special case (the poles
// and apex of the cone, the equator of the polyconic) and the last few
// points go through the per-point transform. This file alone is compiled
// for AVX2 and FMA (CMakeLists.txt); nothing here is called before the
// processor's check in projection.cpp.

#include "carto/projection_lanes.h"
#include "carto/projection_forms.h"
#include "carto/projection_rounds.h"

#include <immintrin.h>

extern "C" {
__m256d _ZGVdN4v_sin(__m256d);
__m256d _ZGVdN4v_cos(__m256d);
__m256d _ZGVdN4v_asin(__m256d);
__m256d _ZGVdN4v_atan(__m256d);
__m256d _ZGVdN4vv_atan2(__m256d, __m256d);
__m256d _ZGVdN4v_exp(__m256d);
__m256d _ZGVdN4v_log(__m256d);
}

namespace tavu {

namespace {

constexpr std::size_t width = 4;
constexpr double halfPi = pi / 2;

struct Mask {
    __m256d v;
    Mask operator&(Mask o) const { return Mask{_mm256_and_pd(v, o.v)}; }
    Mask andNot(Mask o) const { return Mask{_mm256_andnot_pd(o.v, v)}; }  // this and not o
    bool any() const { return _mm256_movemask_pd(v) != 0; }
    bool all() const { return _mm256_movemask_pd(v) == 0xF; }
};

struct Lanes {
    __m256d v;
    Lanes() = default;
    Lanes(double d) : v(_mm256_set1_pd(d)) {}
    explicit Lanes(__m256d x) : v(x) {}
    static Lanes load(const double* p) { return Lanes(_mm256_loadu_pd(p)); }
    void store(double* p) const { _mm256_storeu_pd(p, v); }
};

Lanes operator+(Lanes a, Lanes b) { return Lanes(_mm256_add_pd(a.v, b.v)); }
Lanes operator-(Lanes a, Lanes b) { return Lanes(_mm256_sub_pd(a.v, b.v)); }
Lanes operator*(Lanes a, Lanes b) { return Lanes(_mm256_mul_pd(a.v, b.v)); }
Lanes operator/(Lanes a, Lanes b) { return Lanes(_mm256_div_pd(a.v, b.v)); }
Mask operator<=(Lanes a, Lanes b) { return Mask{_mm256_cmp_pd(a.v, b.v, _CMP_LE_OQ)}; }
Mask operator<(Lanes a, Lanes b) { return Mask{_mm256_cmp_pd(a.v, b.v, _CMP_LT_OQ)}; }
Mask operator>=(Lanes a, Lanes b) { return Mask{_mm256_cmp_pd(a.v, b.v, _CMP_GE_OQ)}; }
Mask operator>(Lanes a, Lanes b) { return Mask{_mm256_cmp_pd(a.v, b.v, _CMP_GT_OQ)}; }
Mask operator==(Lanes a, Lanes b) { return Mask{_mm256_cmp_pd(a.v, b.v, _CMP_EQ_OQ)}; }
Lanes sqrt(Lanes a) { return Lanes(_mm256_sqrt_pd(a.v)); }
Lanes fabs(Lanes a) { return Lanes(_mm256_andnot_pd(_mm256_set1_pd(-0.0), a.v)); }
// b where the mask is set, a elsewhere.
Lanes select(Mask m, Lanes b, Lanes a) { return Lanes(_mm256_blendv_pd(a.v, b.v, m.v)); }
Mask allLanes() { return Mask{_mm256_castsi256_pd(_mm256_set1_epi64x(-1))}; }

Lanes sin(Lanes a) { return Lanes(_ZGVdN4v_sin(a.v)); }
Lanes cos(Lanes a) { return Lanes(_ZGVdN4v_cos(a.v)); }
Lanes asin(Lanes a) { return Lanes(_ZGVdN4v_asin(a.v)); }
Lanes atan(Lanes a) { return Lanes(_ZGVdN4v_atan(a.v)); }
Lanes atan2(Lanes y, Lanes x) { return Lanes(_ZGVdN4vv_atan2(y.v, x.v)); }
Lanes exp(Lanes a) { return Lanes(_ZGVdN4v_exp(a.v)); }
Lanes log(Lanes a) { return Lanes(_ZGVdN4v_log(a.v)); }

// Angles into [-pi, pi] lane by lane, as the per-point transforms bring them.
Lanes adjustLongitude(Lanes lambda)
{
    alignas(32) double values[width];
    lambda.store(values);
    for (double& v : values)
        if (!(v >= -pi && v <= pi))
            v = adjustLongitudeByTurns(v);  // not the inline form: no AVX2 copy of it
    return Lanes::load(values);
}

// Longitudes into [-pi, pi], then to degrees.
void storeLongitudes(Lanes lambda, double* lon)
{
    (adjustLongitude(lambda) * radToDeg).store(lon);
}

bool utmForwardFour(const Projection& p, const double* lon, const double* lat, double* x, double* y)
{
    Lanes east, north;
    utmForwardOf(p, Lanes::load(lat) * degToRad, Lanes::load(lon) * degToRad, east, north);
    east.store(x);
    north.store(y);
    return true;
}

bool utmInverseFour(const Projection& p, const double* x, const double* y, double* lon, double* lat)
{
    Lanes lambda, phi;
    utmInverseOf(p, Lanes::load(x), Lanes::load(y), lambda, phi);
    (lambda * radToDeg).store(lon);
    (phi * radToDeg).store(lat);
    return true;
}

// False, with nothing written, when a lane is on the equator.
bool polyconicForwardFour(const Projection& p, const double* lon, const double* lat, double* x,
                          double* y)
{
    const Lanes phi = Lanes::load(lat) * degToRad;
    if ((fabs(phi) < Lanes(zeroTolerance)).any())
        return false;
    const Lanes dLambda = adjustLongitude(Lanes::load(lon) * degToRad - p.lambda0);
    Lanes xKm, yKm;
    polyconicForwardOffEquator(p, phi, dLambda, xKm, yKm);
    (1000 * xKm + polyconicFalseEasting).store(x);
    (1000 * yKm + polyconicFalseNorthing).store(y);
    return true;
}

// False, with nothing written, when a lane is at a pole (or no number).
bool lambertForwardFour(const Projection& p, const double* lon, const double* lat, double* x,
                        double* y)
{
    const LambertCone& c = p.lambert;
    const Lanes phi = Lanes::load(lat) * degToRad;
    if (!(fabs(fabs(phi) - halfPi) > Lanes(zeroTolerance)).all())
        return false;
    const Lanes rho = lambertRhoOffPoles(p, phi, [](Lanes sinPhi, Lanes u) {
        return select(sinPhi >= Lanes(0.0), u, 1 / u);
    });
    const Lanes theta = c.n * adjustLongitude(Lanes::load(lon) * degToRad - c.lambda0);
    (rho * sin(theta)).store(x);
    (c.rho0 - rho * cos(theta)).store(y);
    return true;
}

// Four Lambert inverses; false, with nothing written, when a lane is at the apex.
bool lambertFour(const Projection& p, const double* x, const double* y, double* lon, double* lat)
{
    const LambertCone& c = p.lambert;
    const Lanes dx = Lanes::load(x);
    const Lanes dy = Lanes(c.rho0) - Lanes::load(y);
    const double sign = c.n >= 0 ? 1.0 : -1.0;
    const Lanes rho = sign * sqrt(dx * dx + dy * dy);
    if ((rho == Lanes(0.0)).any())
        return false;
    const Lanes theta = atan2(sign * dx, sign * dy);
    const double toT = 1 / (c.a * c.F);
    const double inverseN = 1 / c.n;
    const Lanes t = exp(log(rho * toT) * inverseN);
    Lanes v = t;
    Mask active = allLanes();
    for (int round = 0; round < lambertLatitudeRounds && active.any(); ++round) {
        const Lanes next = lambertRound(c, v, t);
        const Mask converged = lambertConverged(v, next);
        v = select(active, next, v);
        active = active.andNot(converged);
    }
    ((halfPi - 2 * atan(v)) * radToDeg).store(lat);
    storeLongitudes(theta * inverseN + c.lambda0, lon);
    return true;
}

// Four polyconic inverses; false, with nothing written, when a lane is on
// the equator of the projection (no iteration there).
bool polyconicFour(const Projection& p, const double* x, const double* y, double* lon, double* lat)
{
    const EllipsoidShape& s = p.shape;
    const double toA = 1 / (1000 * s.a);
    const Lanes xa = (Lanes::load(x) - polyconicFalseEasting) * toA;
    const Lanes A = (Lanes::load(y) - polyconicFalseNorthing) * toA + p.phi0;
    if ((fabs(A) < Lanes(zeroTolerance)).any())
        return false;
    const Lanes B = xa * xa + A * A;
    Lanes phi = A, sinPhi = 0.0, cosPhi = 1.0, w = 1.0;
    Mask active = allLanes();
    for (int round = 0; round < polyconicLatitudeRounds && active.any(); ++round) {
        const Lanes sn = sin(phi), cs = cos(phi);
        const PolyconicRound<Lanes> r = polyconicRound(s, phi, sn, cs, A, B);
        sinPhi = select(active, sn, sinPhi);
        cosPhi = select(active, cs, cosPhi);
        w = select(active, r.w, w);
        phi = select(active, phi + r.delta, phi);
        active = active.andNot(fabs(r.delta) < Lanes(polyconicLatitudeConvergence));
    }
    const Lanes Q = polyconicQ(sinPhi, cosPhi, w);
    storeLongitudes(asin(xa * Q) / sin(phi) + p.lambda0, lon);
    (phi * radToDeg).store(lat);
    return true;
}

template <class Four>
void inGroups(const Projection& p, std::size_t n, const double* x, const double* y, double* lon,
              double* lat, Four four, Transform single)
{
    std::size_t i = 0;
    for (; i + width <= n; i += width)
        if (!four(p, x + i, y + i, lon + i, lat + i))
            for (std::size_t j = i; j < i + width; ++j)
                single(p, x[j], y[j], lon[j], lat[j]);
    for (; i < n; ++i)
        single(p, x[i], y[i], lon[i], lat[i]);
}

}  // namespace

void utmForwardLanes(const Projection& p, std::size_t n, const double* lon, const double* lat,
                     double* x, double* y)
{
    inGroups(p, n, lon, lat, x, y, utmForwardFour, utmForward);
}

void utmInverseLanes(const Projection& p, std::size_t n, const double* x, const double* y,
                     double* lon, double* lat)
{
    inGroups(p, n, x, y, lon, lat, utmInverseFour, utmInverse);
}

void polyconicForwardLanes(const Projection& p, std::size_t n, const double* lon,
                           const double* lat, double* x, double* y)
{
    inGroups(p, n, lon, lat, x, y, polyconicForwardFour, polyconicForward);
}

void lambertForwardLanes(const Projection& p, std::size_t n, const double* lon, const double* lat,
                         double* x, double* y)
{
    inGroups(p, n, lon, lat, x, y, lambertForwardFour, lambertForward);
}

void lambertInverseLanes(const Projection& p, std::size_t n, const double* x, const double* y,
                         double* lon, double* lat)
{
    inGroups(p, n, x, y, lon, lat, lambertFour, lambertInverse);
}

void polyconicInverseLanes(const Projection& p, std::size_t n, const double* x, const double* y,
                           double* lon, double* lat)
{
    inGroups(p, n, x, y, lon, lat, polyconicFour, polyconicInverse);
}

}  // namespace tavu
