#include "carto/projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace tavu {
namespace {

constexpr double toleranceDeg = 1e-12;

struct Cone {
    const char* label;
    const char* name;
    int ellipsoid;
    double meridian, baseLatitude, parallel1, parallel2;
};

const Cone setups[] = {
    {"Lambert, southern cone (n < 0)", "LAMBERT", 2, -45, -21, -19, -23},
    {"Lambert, northern cone (n > 0)", "LAMBERT", 3, -96, 39, 33, 45},
    {"Lambert, one standard parallel", "LAMBERT", 0, 10, 40, 42, 42},
    {"polyconic on the equator", "POLIC", 2, -54, 0, 0, 0},
    {"polyconic, southern base latitude", "POLIC", 1, -45, -20, 0, 0},
    {"transverse Mercator", "UTM", 3, -45, 0, 0, 0},
    {"transverse Mercator, southern base latitude", "UTM", 2, -51, -20, 0, 0},
};

Projection makeProjection(const Cone& s)
{
    Projection p;
    EXPECT_EQ(selectEllipsoid(p, s.ellipsoid, s.meridian, s.baseLatitude), 0);
    if (std::string(s.name) == "LAMBERT")
        initLambert(p, s.meridian, s.baseLatitude, s.parallel1, s.parallel2);
    return p;
}

bool isLambert(const Cone& s)
{
    return std::string(s.name) == "LAMBERT";
}

// Geographic points: random ones over a wide band, and the edges: the
// central meridian, the base latitude, the equator, close to the poles (on
// the cone's side for the Lambert), far from the meridian (for the transverse
// Mercator within 30 degrees of it: further out its series run away, and the
// round trip magnifies the last bit beyond 1e-12 degrees).
std::vector<std::pair<double, double>> geographicPoints(const Cone& s)
{
    std::vector<std::pair<double, double>> points;
    std::mt19937_64 random(41);
    const bool north = !isLambert(s) || s.parallel1 + s.parallel2 > 0;
    const double reach = std::string(s.name) == "UTM" ? 30 : 80;
    std::uniform_real_distribution<double> lon(s.meridian - reach, s.meridian + reach);
    std::uniform_real_distribution<double> lat(isLambert(s) ? (north ? 1 : -89) : -80,
                                               isLambert(s) ? (north ? 89 : -1) : 80);
    for (int i = 0; i < 2001; ++i)
        points.emplace_back(lon(random), lat(random));
    const double pole = north ? 1 : -1;
    const double edgeReach = std::string(s.name) == "UTM" ? reach : 180;
    for (double dLon : {0.0, 1e-9, 3.0, -30.0, 89.0, -89.9, 120.0}) {
        if (std::fabs(dLon) > edgeReach)
            continue;
        for (double lat : {s.baseLatitude, pole * 1e-9, pole * 0.5, pole * 60.0, pole * 89.9999,
                           pole * 89.99999999, s.parallel1})
            points.emplace_back(s.meridian + dLon, lat);
    }
    return points;
}

struct Plane {
    std::vector<double> x, y;
};

// The projected points of the setup, and points on the axes of the plane
// (for the Lambert its apex too).
Plane projectedPoints(const Cone& s, const Projection& p)
{
    const TransformPair pair = *projectionByName(s.name);
    Plane plane;
    for (auto [lon, lat] : geographicPoints(s)) {
        double x, y;
        pair.forward(p, lon, lat, x, y);
        plane.x.push_back(x);
        plane.y.push_back(y);
    }
    const double x0 = isLambert(s) ? 0 : std::string(s.name) == "UTM" ? 500000 : 10000000, y0 = isLambert(s) ? p.lambert.rho0 : 10000000;
    for (double d : {0.0, 1.0, -1.0, 250000.0, -250000.0, 2e6}) {
        plane.x.push_back(x0 + d);
        plane.y.push_back(y0);
        plane.x.push_back(x0);
        plane.y.push_back(y0 + d);
    }
    return plane;
}

// Within 1e-3 degrees of a pole the polyconic Newton rounds are so badly
// conditioned that the last bit of a sine moves the latitude by up to 1e-8
// degrees (the textbook's sin 2 phi against the double-angle identity already
// does, 1e-10 radians from the pole), and the transverse Mercator inverse
// divides by the cosine of its footpoint latitude: there the inverses are
// not compared.
bool nearPole(const Cone& c, double lat)
{
    return std::string(c.name) != "LAMBERT" && !(90 - std::fabs(lat) >= 1e-3);
}

double longitudeGap(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0));
}

// The polyconic longitude is asin(u) / sin phi with u = x' Q / a, and Q is
// that of the latitude before the last round, which may differ by up to the
// stop test's 1e-13 radians between two forms of the rounds that stop one
// round apart; towards u = 1 the arcsine magnifies that by 1 / sqrt(1 - u^2).
// So the longitude is held to 1e-12 degrees times that factor plus what
// 1e-13 radians of latitude make of Q.
double longitudeTolerance(const Cone& c, const Projection& p, double x, double lat)
{
    if (std::string(c.name) != "POLIC")
        return toleranceDeg;
    const double phi = lat * degToRad, s = std::sin(phi);
    const double Q = std::tan(phi) * std::sqrt(1 - p.shape.e2 * s * s);
    const double u = (x - 10000000) / 1000 * Q / p.shape.a;
    const double magnified = 1 / std::sqrt(std::max(1e-30, 1 - std::min(1.0, u * u)));
    const double cosPhi = std::cos(phi);
    const double lag = s == 0 ? 0 : std::fabs((x - 10000000) / 1000 / p.shape.a) / (cosPhi * cosPhi) /
                       std::fabs(s) * magnified * 1e-13 * radToDeg;
    return toleranceDeg * magnified + lag;
}

const std::size_t lengths[] = {0, 1, 3, 4, 5, 9};

// The array forward against the per-point one, over every length up to a
// few lanes and a long run (each group of lanes and the tail).
TEST(ProjectionArrays, ForwardsAgreeWithThePerPointTransform)
{
    for (const Cone& s : setups) {
        const Projection p = makeProjection(s);
        std::vector<double> lon, lat;
        for (auto [a, b] : geographicPoints(s)) {
            lon.push_back(a);
            lat.push_back(b);
        }
        const std::size_t n = lon.size();
        const TransformPair pair = *projectionByName(s.name);
        std::vector<double> x(n), y(n);
        for (std::size_t i = 0; i < n; ++i)
            pair.forward(p, lon[i], lat[i], x[i], y[i]);
        std::vector<std::size_t> all(std::begin(lengths), std::end(lengths));
        all.push_back(n);
        for (std::size_t length : all) {
            std::vector<double> xA(length + 1, 777), yA(length + 1, 777);
            pair.forwardArray(p, length, lon.data(), lat.data(), xA.data(), yA.data());
            for (std::size_t i = 0; i < length; ++i) {
                ASSERT_LE(std::fabs(xA[i] - x[i]), 1e-6)
                    << s.label << ", point " << i << " of " << length << ": " << lon[i] << ", " << lat[i];
                ASSERT_LE(std::fabs(yA[i] - y[i]), 1e-6)
                    << s.label << ", point " << i << " of " << length << ": " << lon[i] << ", " << lat[i];
            }
            EXPECT_EQ(xA[length], 777) << s.label << ": written past the end";
            EXPECT_EQ(yA[length], 777) << s.label << ": written past the end";
        }
    }
}

// The array inverse against the per-point one, likewise.
TEST(ProjectionArrays, InversesAgreeWithThePerPointTransform)
{
    for (const Cone& s : setups) {
        const Projection p = makeProjection(s);
        const Plane plane = projectedPoints(s, p);
        const std::size_t n = plane.x.size();
        const TransformPair pair = *projectionByName(s.name);
        std::vector<double> lon(n), lat(n);
        for (std::size_t i = 0; i < n; ++i)
            pair.inverse(p, plane.x[i], plane.y[i], lon[i], lat[i]);
        std::vector<std::size_t> all(std::begin(lengths), std::end(lengths));
        all.push_back(n);
        for (std::size_t length : all) {
            std::vector<double> lonA(length + 1, 777), latA(length + 1, 777);
            pair.inverseArray(p, length, plane.x.data(), plane.y.data(), lonA.data(), latA.data());
            for (std::size_t i = 0; i < length; ++i) {
                if (nearPole(s, lat[i]))
                    continue;
                ASSERT_LE(std::fabs(latA[i] - lat[i]), toleranceDeg)
                    << s.label << ", point " << i << " of " << length << ": " << plane.x[i] << ", "
                    << plane.y[i];
                ASSERT_LE(longitudeGap(lonA[i], lon[i]), longitudeTolerance(s, p, plane.x[i], lat[i]))
                    << s.label << ", point " << i << " of " << length << " lat " << lat[i] << " lon " << lon[i];
            }
            EXPECT_EQ(lonA[length], 777) << s.label << ": written past the end";
            EXPECT_EQ(latA[length], 777) << s.label << ": written past the end";
        }
    }
}

// The rounds as the textbook writes them: the power taken as a power, the
// polyconic Newton step with its three terms and their divisions.
double textbookLambertLatitude(double e, double t)
{
    double phi = pi / 2 - 2 * std::atan(t);
    for (int round = 0; round < 16; ++round) {
        const double es = e * std::sin(phi);
        const double next = pi / 2 - 2 * std::atan(t * std::pow((1 - es) / (1 + es), e / 2));
        const double delta = next - phi;
        phi += delta;
        if (std::fabs(delta) <= 1e-12)
            break;
    }
    return phi;
}

std::pair<double, double> textbookPolyconicLatitude(const EllipsoidShape& s, double A, double B)
{
    double phi = A, Q = 0;
    for (int round = 0; round < 20; ++round) {
        const double sn = std::sin(phi);
        Q = std::tan(phi) * std::sqrt(1 - s.e2 * sn * sn);
        const double M = s.m0 * phi - s.m2 * std::sin(2 * phi) + s.m4 * std::sin(4 * phi) -
                         s.m6 * std::sin(6 * phi);
        const double dM = s.m0 - 2 * s.m2 * std::cos(2 * phi) + 4 * s.m4 * std::cos(4 * phi) -
                          6 * s.m6 * std::cos(6 * phi);
        const double k1 = 2 * M + Q * (M * M + B) - 2 * A * (Q * M + 1);
        const double k2 = s.e2 * std::sin(2 * phi) * (M * M + B - 2 * A * M) / (2 * Q);
        const double k3 = 2 * (A - M) * (Q * dM - 2 / std::sin(2 * phi)) - 2 * dM;
        const double delta = k1 / (k2 + k3);
        phi += delta;
        if (std::fabs(delta) < 1e-13)
            break;
    }
    return {phi, Q};
}

// The per-point inverses, with their cheaper forms of the rounds, against
// the textbook's forms of the same rounds.
TEST(ProjectionArrays, PerPointInversesKeepTheTextbookRounds)
{
    for (const Cone& s : setups) {
        if (std::string(s.name) == "UTM")
            continue;  // no iteration
        const Projection p = makeProjection(s);
        const Plane plane = projectedPoints(s, p);
        const TransformPair pair = *projectionByName(s.name);
        for (std::size_t i = 0; i < plane.x.size(); ++i) {
            double lon, lat, wantLon, wantLat;
            pair.inverse(p, plane.x[i], plane.y[i], lon, lat);
            if (isLambert(s)) {
                const LambertCone& c = p.lambert;
                const double sign = c.n >= 0 ? 1.0 : -1.0;
                const double dx = plane.x[i], dy = c.rho0 - plane.y[i];
                const double rho = sign * std::sqrt(dx * dx + dy * dy);
                const double theta = rho != 0 ? std::atan2(sign * dx, sign * dy) : 0.0;
                const double phi = rho != 0 || c.n > 0
                                       ? textbookLambertLatitude(p.shape.e, std::pow(rho / (c.a * c.F), 1 / c.n))
                                       : -pi / 2;
                wantLon = adjustLongitude(theta / c.n + c.lambda0) * radToDeg;
                wantLat = phi * radToDeg;
            } else {
                const EllipsoidShape& sh = p.shape;
                const double xKm = (plane.x[i] - 10000000) / 1000, yKm = (plane.y[i] - 10000000) / 1000;
                const double A = yKm / sh.a + p.phi0;
                if (std::fabs(A) < 1e-12)
                    continue;  // no rounds
                const auto [phi, Q] = textbookPolyconicLatitude(sh, A, (xKm / sh.a) * (xKm / sh.a) + A * A);
                wantLon = adjustLongitude(std::asin(xKm * Q / sh.a) / std::sin(phi) + p.lambda0) * radToDeg;
                wantLat = phi * radToDeg;
            }
            if (nearPole(s, wantLat))
                continue;
            if (std::isnan(wantLat) || std::isnan(wantLon)) {
                // Outside the projection's domain both give no number.
                EXPECT_TRUE(std::isnan(lat) || std::isnan(lon)) << s.label << ", point " << i;
                continue;
            }
            ASSERT_LE(std::fabs(lat - wantLat), toleranceDeg) << s.label << ", point " << i;
            ASSERT_LE(longitudeGap(lon, wantLon), longitudeTolerance(s, p, plane.x[i], wantLat))
                << s.label << ", point " << i;
        }
    }
}

}  // namespace
}  // namespace tavu
