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
LatitudeAndQ polyconicLatitude(const EllipsoidShape& s, double A, double B)
{
    double phi = A;
    double sinPhi = 0, cosPhi = 1, w = 1;
    for (int round = 0; round < polyconicLatitudeRounds; ++round) {
        sinPhi = std::sin(phi);
        cosPhi = std::cos(phi);
        const PolyconicRound<double> r = polyconicRound(s, phi, sinPhi, cosPhi, A, B);
        w = r.w;
        phi += r.delta;
        if (std::fabs(r.delta) < polyconicLatitudeConvergence)
            break;
    }
    return {phi, polyconicQ(sinPhi, cosPhi, w)};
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
        const LatitudeAndQ root = polyconicLatitude(s, A, xa * xa + A * A);
        phi = root.phi;
        // eq. 18-22; outside the projection's domain the arcsine gets more than 1.
        lambda = adjustLongitude(std::asin(xa * root.Q) / std::sin(phi) + p.lambda0);
    }
    lon = lambda * radToDeg;
    lat = phi * radToDeg;
}

}  // namespace tavu
