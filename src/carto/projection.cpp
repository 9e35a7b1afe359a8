#include "carto/projection.h"
#include "carto/projection_lanes.h"

#include <cmath>

namespace tavu {

namespace {

constexpr double manyTurns = 1e6 * 2 * pi;

// Worked out while the program starts: the processor's features are read
// first, whatever the order of the starting code.
const bool haveLanes =
    (__builtin_cpu_init(), __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"));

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
        return TransformPair{polyconicForward, polyconicInverse, polyconicForwardArray,
                             polyconicInverseArray};
    if (name == "UTM")
        return TransformPair{utmForward, utmInverse, utmForwardArray, utmInverseArray};
    if (name == "LAMBERT")
        return TransformPair{lambertForward, lambertInverse, lambertForwardArray,
                             lambertInverseArray};
    return std::nullopt;
}

#define TAVU_ARRAY_TRANSFORM(name)                                                                \
    void name##Array(const Projection& p, std::size_t n, const double* in1, const double* in2,   \
                     double* out1, double* out2)                                                 \
    {                                                                                            \
        if (haveLanes)                                                                           \
            name##Lanes(p, n, in1, in2, out1, out2);                                             \
        else                                                                                     \
            eachPoint(name, p, n, in1, in2, out1, out2);                                         \
    }

TAVU_ARRAY_TRANSFORM(utmForward)
TAVU_ARRAY_TRANSFORM(utmInverse)
TAVU_ARRAY_TRANSFORM(polyconicForward)
TAVU_ARRAY_TRANSFORM(polyconicInverse)
TAVU_ARRAY_TRANSFORM(lambertForward)
TAVU_ARRAY_TRANSFORM(lambertInverse)

#undef TAVU_ARRAY_TRANSFORM

double adjustLongitudeByTurns(double lambda)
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
