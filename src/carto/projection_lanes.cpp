// Four points at a time in the lanes of AVX2 registers, with glibc's vector
// math functions; every lane runs its own rounds and stops by its own test.
// Groups with a lane on a special case (the apex of the cone, the equator of
// the polyconic) and the last few points go through the per-point transform.
#pragma GCC target("avx2,fma")

#include "carto/projection_lanes.h"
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
constexpr double polyconicFalseOrigin = 10000000.0;  // m, easting and northing

struct Mask {
    __m256d v;
    Mask operator&(Mask o) const { return Mask{_mm256_and_pd(v, o.v)}; }
    Mask andNot(Mask o) const { return Mask{_mm256_andnot_pd(o.v, v)}; }  // this and not o
    bool any() const { return _mm256_movemask_pd(v) != 0; }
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

// Longitudes into [-pi, pi] lane by lane, then to degrees.
void storeLongitudes(Lanes lambda, double* lon)
{
    alignas(32) double values[width];
    lambda.store(values);
    for (std::size_t i = 0; i < width; ++i)
        lon[i] = adjustLongitude(values[i]) * radToDeg;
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
    const Lanes t = exp(log(rho / (c.a * c.F)) / c.n);
    Lanes v = t;
    Mask active = allLanes();
    for (int round = 0; round < lambertLatitudeRounds && active.any(); ++round) {
        const Lanes next = lambertRound(c, v, t);
        const Mask converged = lambertConverged(v, next);
        v = select(active, next, v);
        active = active.andNot(converged);
    }
    ((halfPi - 2 * atan(v)) * radToDeg).store(lat);
    storeLongitudes(theta / c.n + c.lambda0, lon);
    return true;
}

// Four polyconic inverses; false, with nothing written, when a lane is on
// the equator of the projection (no iteration there).
bool polyconicFour(const Projection& p, const double* x, const double* y, double* lon, double* lat)
{
    const EllipsoidShape& s = p.shape;
    const Lanes xKm = (Lanes::load(x) - polyconicFalseOrigin) / 1000;
    const Lanes yKm = (Lanes::load(y) - polyconicFalseOrigin) / 1000;
    const Lanes A = yKm / s.a + p.phi0;
    if ((fabs(A) < Lanes(zeroTolerance)).any())
        return false;
    const Lanes xa = xKm / s.a;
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
    storeLongitudes(asin(xKm * Q / s.a) / sin(phi) + p.lambda0, lon);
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
