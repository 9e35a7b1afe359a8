// Lambert conformal conic with two standard parallels, ellipsoidal (Snyder,
// Map Projections: A Working Manual, ch. 15). Lengths in metres.

#include "carto/projection.h"
#include "carto/projection_forms.h"
#include "carto/projection_rounds.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tavu {

namespace {

constexpr double halfPi = pi / 2;
constexpr double falseEasting = 0.0;   // m
constexpr double falseNorthing = 0.0;  // m

// The two failures of this projection end the program: the message, then the
// system's error text, on stderr, and exit status 1.
[[noreturn]] void projectionFailure(const char* text)
{
    std::perror(text);
    std::exit(1);
}

// ln t (eq. 15-9). tan(pi/4 - phi/2) is taken from the sine and cosine in
// the form that stays accurate towards its pole, and the logarithm spares
// the two powers that t and t^n would cost.
double logConformalT(double e, double sinPhi, double cosPhi)
{
    const double tanHalfColatitude =
        sinPhi >= 0 ? cosPhi / (1 + sinPhi) : (1 - sinPhi) / cosPhi;
    const double es = e * sinPhi;
    return std::log(tanHalfColatitude) - e / 2 * std::log((1 - es) / (1 + es));
}

// The power series of exp(-e atanh(e s)) in s: h = -e atanh(e s) has the
// odd terms -e^(k+1) s^k / k, and g = exp(h) follows from g' = h' g.
std::array<double, sinePowerDegree + 1> sinePowerSeries(double e)
{
    std::array<double, sinePowerDegree + 1> h{}, g{};
    for (int k = 1; k <= sinePowerDegree; k += 2)
        h[static_cast<std::size_t>(k)] = -std::pow(e, k + 1) / k;
    g[0] = 1;
    for (int m = 1; m <= sinePowerDegree; ++m) {
        double sum = 0;
        for (int k = 1; k <= m; ++k)
            sum += k * h[static_cast<std::size_t>(k)] * g[static_cast<std::size_t>(m - k)];
        g[static_cast<std::size_t>(m)] = sum / m;
    }
    return g;
}

}  // namespace

namespace {

// eq. 7-9 iterated from the spherical value; the last estimate stands when
// it does not converge. The iteration runs on x = tan(pi/4 - phi/2) in place
// of phi, so only the result needs an arctangent.
double latitudeFromT(const LambertCone& c, double t)
{
    double x = t;
    for (int round = 0; round < lambertLatitudeRounds; ++round) {
        const double next = lambertRound(c, x, t);
        const bool converged = lambertConverged(x, next);
        x = next;
        if (converged)
            break;
    }
    return halfPi - 2 * std::atan(x);
}

}  // namespace

void initLambert(Projection& p, double centralMeridianDeg, double baseLatitudeDeg,
                 double parallel1Deg, double parallel2Deg)
{
    LambertCone& c = p.lambert;
    c.lambda0 = centralMeridianDeg * degToRad;
    c.phi0 = baseLatitudeDeg * degToRad;
    c.phi1 = parallel1Deg * degToRad;
    c.phi2 = parallel2Deg * degToRad;
    if (std::fabs(c.phi1 + c.phi2) < zeroTolerance)
        projectionFailure(" equal latitudes on opposite sides of equator\n");
    c.a = 1000 * p.shape.a;

    const double e = p.shape.e;
    const double sin1 = std::sin(c.phi1), cos1 = std::cos(c.phi1);
    const double sin2 = std::sin(c.phi2), cos2 = std::cos(c.phi2);
    // eq. 14-15, 15-9
    const double m1 = parallelFactor(e, sin1, cos1);
    const double m2 = parallelFactor(e, sin2, cos2);
    const double lnT1 = logConformalT(e, sin1, cos1);
    const double lnT2 = logConformalT(e, sin2, cos2);
    const double lnT0 = logConformalT(e, std::sin(c.phi0), std::cos(c.phi0));
    // eq. 15-8; one standard parallel: the cone touches it
    c.n = std::fabs(c.phi1 - c.phi2) >= zeroTolerance ? std::log(m1 / m2) / (lnT1 - lnT2) : sin1;
    // eq. 15-10, 15-7a
    c.F = m1 / (c.n * std::exp(c.n * lnT1));
    c.rho0 = c.a * c.F * std::exp(c.n * lnT0);
    c.sinePower = sinePowerSeries(e);
}

void lambertForward(const Projection& p, double lon, double lat, double& x, double& y)
{
    const LambertCone& c = p.lambert;
    const double phi = lat * degToRad;
    const double lambda = lon * degToRad;
    double rho;
    if (std::fabs(std::fabs(phi) - halfPi) > zeroTolerance) {
        rho = lambertRhoOffPoles(p, phi, [](double sinPhi, double u) { return sinPhi >= 0 ? u : 1 / u; });
    } else {
        if (phi * c.n <= 0)
            projectionFailure(" ponto nao pode ser projetado\n");
        rho = 0;
    }
    // eq. 14-4, 14-1, 14-2
    const double theta = c.n * adjustLongitude(lambda - c.lambda0);
    x = rho * std::sin(theta) + falseEasting;
    y = c.rho0 + falseNorthing - rho * std::cos(theta);
}

void lambertInverse(const Projection& p, double x, double y, double& lon, double& lat)
{
    const LambertCone& c = p.lambert;
    const double dx = x - falseEasting;
    const double dy = c.rho0 + falseNorthing - y;
    // eq. 14-10, 14-11: rho takes the sign of n
    const double sign = c.n >= 0 ? 1.0 : -1.0;
    const double rho = sign * std::sqrt(dx * dx + dy * dy);
    const double theta = rho != 0 ? std::atan2(sign * dx, sign * dy) : 0.0;
    // The divisions by a F and n as products, their inverses worked out
    // beside the square root.
    const double toT = 1 / (c.a * c.F);
    const double inverseN = 1 / c.n;
    double phi;
    if (rho != 0 || c.n > 0) {
        // eq. 15-11
        const double t = std::exp(std::log(rho * toT) * inverseN);
        phi = latitudeFromT(c, t);
    } else {
        phi = -halfPi;
    }
    // eq. 14-9
    lon = adjustLongitude(theta * inverseN + c.lambda0) * radToDeg;
    lat = phi * radToDeg;
}

}  // namespace tavu
