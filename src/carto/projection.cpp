#include "carto/projection.h"
#include "carto/projection_lanes.h"

#include <cmath>

namespace tavu {

namespace {

constexpr double manyTurns = 1e6 * 2 * pi;

const bool haveLanes = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");

void eachPoint(Transform transform, const Projection& p, std::size_t n, const double* in1,
               const double* in2, double* out1, double* out2)
{
    for (std::size_t i = 0; i < n; ++i)
        transform(p, in1[i], in2[i], out1[i], out2[i]);
}

}  // namespace

int selectEllipsoid(Projection& p, int index, double centralMeridianDeg, double baseLatitudeDeg)
{
    const Ellipsoid* ellipsoid = ellipsoidAt(index);
    if (!ellipsoid)
        return 1;
    p.shape = shapeOf(*ellipsoid);
    p.phi0 = baseLatitudeDeg * degToRad;
    p.lambda0 = centralMeridianDeg * degToRad;
    p.M0 = meridianDistance(p.shape, p.phi0);
    return 0;
}

std::optional<TransformPair> projectionByName(std::string_view name)
{
    if (name == "POLIC")
        return TransformPair{polyconicForward, polyconicInverse};
    if (name == "UTM")
        return TransformPair{utmForward, utmInverse};
    if (name == "LAMBERT")
        return TransformPair{lambertForward, lambertInverse};
    return std::nullopt;
}

void lambertInverseArray(const Projection& p, std::size_t n, const double* x, const double* y,
                         double* lon, double* lat)
{
    if (haveLanes)
        lambertInverseLanes(p, n, x, y, lon, lat);
    else
        eachPoint(lambertInverse, p, n, x, y, lon, lat);
}

void polyconicInverseArray(const Projection& p, std::size_t n, const double* x, const double* y,
                           double* lon, double* lat)
{
    if (haveLanes)
        polyconicInverseLanes(p, n, x, y, lon, lat);
    else
        eachPoint(polyconicInverse, p, n, x, y, lon, lat);
}

double adjustLongitude(double lambda)
{
    // Whole turns one at a time would take ages for garbage such as 1e300,
    // or never end once a turn is below the angle's precision (or it is
    // infinite): beyond a million turns the remainder is taken at once.
    if (std::fabs(lambda) > manyTurns)
        lambda = std::remainder(lambda, 2 * pi);
    const double turn = lambda < 0 ? -2 * pi : 2 * pi;
    while (std::fabs(lambda) > pi)
        lambda -= turn;
    return lambda;
}

}  // namespace tavu
