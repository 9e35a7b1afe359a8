#pragma once

#include "carto/ellipsoid.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tavu {

inline constexpr double degToRad = 0.017453292519943295;
inline constexpr double radToDeg = 57.29577951308232;
inline constexpr double pi = 3.14159265358979323846;
// Below this a quantity counts as zero in every test of the transforms.
inline constexpr double zeroTolerance = 1e-12;

// Degree of the polynomial in sin phi that stands for ((1 - e sin phi) /
// (1 + e sin phi))^(e/2) in the Lambert inverse's latitude rounds.
inline constexpr int sinePowerDegree = 15;

// The cone of a Lambert conformal conic, set up by initLambert.
struct LambertCone {
    double lambda0 = 0, phi0 = 0;  // radians
    double phi1 = 0, phi2 = 0;     // standard parallels, radians
    double a = 0;                  // semi-major axis, metres
    double n = 0;                  // cone constant
    double F = 0;
    double rho0 = 0;               // radius of the base latitude, metres
    // exp(-e atanh(e s)) = sum of sinePower[k] s^k, from the power series
    // of both; with e below 0.1 the terms left out are below 1e-19.
    std::array<double, sinePowerDegree + 1> sinePower{};
};

// The parameters of one projection: selectEllipsoid fills all but the cone,
// initLambert the cone. A caller owns its own and passes it to every
// transform, so conversions in different projections never disturb each other.
struct Projection {
    EllipsoidShape shape;
    double lambda0 = 0, phi0 = 0;  // central meridian and base latitude, radians
    double M0 = 0;                 // meridian distance of phi0, km
    LambertCone lambert;
};

// Returns 1 and leaves `p` as it was when the index is not 0..3; otherwise
// sets the ellipsoid and the origin of the transverse Mercator and polyconic
// transforms and returns 0. Every projection needs it first: the Lambert
// cone takes its eccentricity from it.
int selectEllipsoid(Projection& p, int index, double centralMeridianDeg, double baseLatitudeDeg);

// After selectEllipsoid, for "LAMBERT". Standard parallels symmetric about the
// equator end the program (exit status 1, message on stderr).
void initLambert(Projection& p, double centralMeridianDeg, double baseLatitudeDeg,
                 double parallel1Deg, double parallel2Deg);

// Forward: (lon, lat) in degrees to (x, y) in metres with the false easting
// and northing. Inverse: the other way round.
using Transform = void (*)(const Projection& p, double in1, double in2, double& out1,
                           double& out2);

void utmForward(const Projection& p, double lon, double lat, double& x, double& y);
void utmInverse(const Projection& p, double x, double y, double& lon, double& lat);
void polyconicForward(const Projection& p, double lon, double lat, double& x, double& y);
void polyconicInverse(const Projection& p, double x, double y, double& lon, double& lat);
// A pole on the wrong side of the cone ends the program (exit status 1).
void lambertForward(const Projection& p, double lon, double lat, double& x, double& y);
void lambertInverse(const Projection& p, double x, double y, double& lon, double& lat);

// Many points at once: in1[i], in2[i] to out1[i], out2[i] for i below n,
// four points side by side in SIMD lanes when the processor has AVX2 and
// FMA (the per-point transform otherwise). The iterative inverses run every
// lane's rounds with its own stop test. Results agree with the per-point
// transform's within 1e-6 m and 1e-12 degrees; points the per-point
// transforms treat apart (the polyconic's equator, the Lambert's poles and
// apex) go through them.
using ArrayTransform = void (*)(const Projection& p, std::size_t n, const double* in1,
                                const double* in2, double* out1, double* out2);

void utmForwardArray(const Projection& p, std::size_t n, const double* lon, const double* lat,
                     double* x, double* y);
void utmInverseArray(const Projection& p, std::size_t n, const double* x, const double* y,
                     double* lon, double* lat);
void polyconicForwardArray(const Projection& p, std::size_t n, const double* lon,
                           const double* lat, double* x, double* y);
void polyconicInverseArray(const Projection& p, std::size_t n, const double* x, const double* y,
                           double* lon, double* lat);
// A pole on the wrong side of the cone ends the program, as lambertForward.
void lambertForwardArray(const Projection& p, std::size_t n, const double* lon, const double* lat,
                         double* x, double* y);
void lambertInverseArray(const Projection& p, std::size_t n, const double* x, const double* y,
                         double* lon, double* lat);

struct TransformPair {
    Transform forward;
    Transform inverse;
    ArrayTransform forwardArray = nullptr;
    ArrayTransform inverseArray = nullptr;
};

// "POLIC", "UTM" or "LAMBERT", exactly; nothing for any other name.
std::optional<TransformPair> projectionByName(std::string_view name);

// Brings an angle (radians) into [-pi, pi] by whole turns towards zero; an
// infinite one gives NaN.
double adjustLongitudeByTurns(double lambda);
inline double adjustLongitude(double lambda)
{
    // Most angles are in range already: no call for them.
    return lambda >= -pi && lambda <= pi ? lambda : adjustLongitudeByTurns(lambda);
}

}  // namespace tavu
