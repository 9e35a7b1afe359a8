// Polyconic, ellipsoidal (Snyder, Map Projections: A Working Manual, ch. 18).
// Lengths are in km until the false origin is added. Unlike the manual, the
// base latitude enters y and the inverse as the angle phi0 itself (times a),
// not as its meridian distance M0.

#include "carto/projection.h"
#include "carto/projection_forms.h"
#include "carto/projection_rounds.h"

#include <cmath>

namespace tavu {

namespace {

struct LatitudeAndQ {
    double phi;
    double Q;
};

// Newton-Raphson for the latitude of the inverse (eq. 18-17, 18-20, 18-21),
// with the arc M in units of a; Q is that of the latitude the last round
// started from. The last estimate stands when it does not converge.
//
// A small step turns the sine and cosine of the latitude through the step's
// own, from their series, instead of calling for them anew: that is exact to
// the last bit or so, and away from the equator (where the sine itself is
// small and a last bit large beside it) it is what the rounds use.
LatitudeAndQ polyconicLatitude(const EllipsoidShape& s, double A, double B, double& sinPhi)
{
    constexpr double smallStep = 1e-2;  // the series below then leave out less than 1e-20
    constexpr double smallestSine = 0.1;
    double phi = A;
    sinPhi = std::sin(phi);
    double cosPhi = std::cos(phi), w = 1, sinUsed = sinPhi, cosUsed = cosPhi;
    for (int round = 0; round < polyconicLatitudeRounds; ++round) {
        const PolyconicRound<double> r = polyconicRound(s, phi, sinPhi, cosPhi, A, B);
        sinUsed = sinPhi;
        cosUsed = cosPhi;
        w = r.w;
        const double d = r.delta;
        phi += d;
        if (std::fabs(d) < smallStep && std::fabs(sinPhi) >= smallestSine) {
            const double d2 = d * d;
            const double sinD = d * (1 - d2 * (1.0 / 6) * (1 - d2 * (1.0 / 20) * (1 - d2 * (1.0 / 42))));
            const double cosD =
                1 - d2 * 0.5 * (1 - d2 * (1.0 / 12) * (1 - d2 * (1.0 / 30) * (1 - d2 * (1.0 / 56))));
            const double nextSin = sinPhi * cosD + cosPhi * sinD;
            cosPhi = cosPhi * cosD - sinPhi * sinD;
            sinPhi = nextSin;
        } else {
            sinPhi = std::sin(phi);
            cosPhi = std::cos(phi);
        }
        if (std::fabs(d) < polyconicLatitudeConvergence)
            break;
    }
    return {phi, polyconicQ(sinUsed, cosUsed, w)};
}

}  // namespace

void polyconicForward(const Projection& p, double lon, double lat, double& x, double& y)
{
    const EllipsoidShape& s = p.shape;
    const double phi = lat * degToRad;
    const double dLambda = adjustLongitude(lon * degToRad - p.lambda0);
    double xKm, yKm;
    if (std::fabs(phi) < zeroTolerance) {
        xKm = s.a * dLambda;
        yKm = -s.a * p.phi0;
    } else {
        polyconicForwardOffEquator(p, phi, dLambda, xKm, yKm);
    }
    x = 1000 * xKm + polyconicFalseEasting;
    y = 1000 * yKm + polyconicFalseNorthing;
}

void polyconicInverse(const Projection& p, double x, double y, double& lon, double& lat)
{
    const EllipsoidShape& s = p.shape;
    // x' / a and y' / a with x' and y' in km, by one product each.
    const double toA = 1 / (1000 * s.a);
    const double xa = (x - polyconicFalseEasting) * toA;
    // eq. 18-18
    const double A = (y - polyconicFalseNorthing) * toA + p.phi0;
    double phi, lambda;
    if (std::fabs(A) < zeroTolerance) {
        phi = 0;
        lambda = xa + p.lambda0;
    } else {
        // eq. 18-19
        double sinPhi;
        const LatitudeAndQ root = polyconicLatitude(s, A, xa * xa + A * A, sinPhi);
        phi = root.phi;
        // eq. 18-22; outside the projection's domain the arcsine gets more than 1.
        lambda = adjustLongitude(std::asin(xa * root.Q) / sinPhi + p.lambda0);
    }
    lon = lambda * radToDeg;
    lat = phi * radToDeg;
}

}  // namespace tavu
