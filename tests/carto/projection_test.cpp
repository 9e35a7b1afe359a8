/*
 * Checks ellipsoid selection and the UTM, polyconic and Lambert transforms against published
 * figures, round trips and edge cases. Table rows of Parameters go through makeProjection, which
 * fills a Projection, and transformsOf, which looks up the matching forward and inverse functions
 * by name. The transforms take that Projection as an argument, so the tests pass no state to one
 * another. The ellipsoid must be selected before a transform runs, and LAMBERT also needs
 * initLambert after it. Angles are given in degrees, except where pi appears, and projected
 * coordinates are in metres.
 */
#include "carto/projection.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace tavu {
namespace {

// Indices for selectEllipsoid and ellipsoidAt. The accepted range is 0 to 3, so 4 and -1 serve
// below as the nearest failing values.
constexpr int clarke1866 = 0;
constexpr int hayford = 1;
constexpr int sad69 = 2;
constexpr int wgs84 = 3;

// The parameters a descriptor gives: projection word, ellipsoid index,
// central meridian, base latitude and, for LAMBERT, the standard parallels.
struct Parameters {
    const char* name;
    int ellipsoid;
    double meridian, baseLatitude;
    // Read only when the name is LAMBERT, so UTM and POLIC rows can leave them out.
    double parallel1 = 0, parallel2 = 0;
};

std::string describe(const Parameters& s)
{
    return std::string(s.name) + " ellipsoid " + std::to_string(s.ellipsoid) + " origin (" +
           std::to_string(s.meridian) + ", " + std::to_string(s.baseLatitude) + ")";
}

// Selects the ellipsoid first because initLambert builds the cone constants on top of it. The
// check is an EXPECT since gtest's ASSERT macros return without a value and cannot be used in a
// function that returns one.
Projection makeProjection(const Parameters& s)
{
    Projection p;
    EXPECT_EQ(selectEllipsoid(p, s.ellipsoid, s.meridian, s.baseLatitude), 0);
    if (std::string(s.name) == "LAMBERT")
        initLambert(p, s.meridian, s.baseLatitude, s.parallel1, s.parallel2);
    return p;
}

TransformPair transformsOf(const Parameters& s)
{
    const auto pair = projectionByName(s.name);
    EXPECT_TRUE(pair) << s.name;
    // An unknown name has already been recorded as a failure by the EXPECT, which does not stop
    // the function. The UTM fallback only gives the caller something to call, so the test can
    // finish and report.
    return pair.value_or(TransformPair{utmForward, utmInverse, utmForwardArray, utmInverseArray});
}

// --- Ellipsoids ---------------------------------------------------------

TEST(Ellipsoid, DerivedConstantsMatchPublishedEccentricities)
{
    struct Case {
        int index;
        double e2, tolerance;
    };
    // Clarke 1866 as in the worked examples of the USGS manual (given to 8
    // decimals); International 1924 and WGS 84 from their defining
    // parameters (NIMA TR8350.2); SAD 69 as published by IBGE.
    const Case cases[] = {
        {clarke1866, 0.00676866, 2e-8},
        {hayford, 0.00672267002233, 1e-14},
        {sad69, 0.00669454185, 1e-11},
        {wgs84, 0.00669437999014, 1e-14},
    };
    for (const Case& c : cases) {
        Projection p;
        ASSERT_EQ(selectEllipsoid(p, c.index, 0, 0), 0);
        EXPECT_NEAR(p.shape.e2, c.e2, c.tolerance) << c.index;
        EXPECT_NEAR(p.shape.e * p.shape.e, c.e2, c.tolerance) << c.index;
        // ep2 is e2 / (1 - e2), whose slope in e2 is 1 / (1 - e2)^2, about 1.014 here. An error in
        // e2 therefore grows slightly, and twice the tolerance leaves room for it.
        EXPECT_NEAR(p.shape.ep2, c.e2 / (1 - c.e2), 2 * c.tolerance) << c.index;
    }
}

TEST(Ellipsoid, MeridianDistanceOfWgs84MatchesTheQuadrant)
{
    // The meridian quadrant of WGS 84 is 10001965.729 m.
    Projection p;
    ASSERT_EQ(selectEllipsoid(p, wgs84, 0, 0), 0);
    // A latitude of pi / 2 is the pole, so this is the whole quadrant. The factor 1000 turns the
    // result from kilometres into metres, which makes the tolerance one centimetre.
    EXPECT_NEAR(meridianDistance(p.shape, pi / 2) * 1000, 10001965.729, 0.01);
}

TEST(Ellipsoid, IndexOutsideTheTableFailsAndLeavesTheStateAsItWas)
{
    Projection p;
    ASSERT_EQ(selectEllipsoid(p, sad69, -54, -10), 0);
    const Projection before = p;
    // The failing calls pass 12 and 34, unlike the -54 and -10 already stored, so a write made
    // before the index is checked would show up in lambda0, phi0 or M0.
    for (int index : {4, -1, 100, INT_MIN}) {
        EXPECT_EQ(selectEllipsoid(p, index, 12, 34), 1) << index;
        EXPECT_EQ(p.shape.a, before.shape.a);
        EXPECT_EQ(p.shape.e2, before.shape.e2);
        EXPECT_EQ(p.lambda0, before.lambda0);
        EXPECT_EQ(p.phi0, before.phi0);
        EXPECT_EQ(p.M0, before.M0);
    }
    EXPECT_EQ(ellipsoidAt(4), nullptr);
    EXPECT_EQ(ellipsoidAt(-1), nullptr);
    ASSERT_NE(ellipsoidAt(3), nullptr);
    EXPECT_EQ(ellipsoidAt(3)->name, "WGS 1984");
}

// --- Worked examples of USGS Professional Paper 1395 ----------------------
//
// All on Clarke 1866. The printed figures are rounded to 0.1 m and the
// manual's ellipsoid has 1/f = 294.9786982 where ours has 294.979, hence
// 0.1 m. The outputs here include our false easting and northing.

struct PublishedExample {
    const char* source;
    Parameters parameters;
    double lon, lat;
    double x, y;
};

// Polyconic: the manual's y is M - M0 + ...; ours takes a * phi0 for M0.
// M0 = 3319933.3 m is the manual's figure for 30 degrees.
const double polyconicOriginShift = 3319933.3 - 6378206.4 * (30 * pi / 180);

// Expected values are the printed figure plus offsets. The transverse Mercator x is 127106.5 +
// 500000 = 627106.5. For the polyconic, a * phi0 is about 3339621.1, so the shift is about
// -19687.8 and y becomes roughly 11299970.0. The Lambert row adds nothing, as that projection has
// no false origin.
const PublishedExample publishedExamples[] = {
    {"transverse Mercator, ellipsoid", {"UTM", clarke1866, -75, 0}, -73.5, 40.5,
     127106.5 + 500000, 4484124.4 + 10000000},
    {"polyconic, ellipsoid", {"POLIC", clarke1866, -96, 30}, -75, 40, 1776774.5 + 10000000,
     1319657.8 + polyconicOriginShift + 10000000},
    {"Lambert conformal conic, ellipsoid", {"LAMBERT", clarke1866, -96, 23, 33, 45}, -75, 35,
     1894410.9, 1564649.5},
};

TEST(PublishedExamples, ForwardGivesThePrintedCoordinates)
{
    for (const PublishedExample& example : publishedExamples) {
        const Projection p = makeProjection(example.parameters);
        double x = 0, y = 0;
        transformsOf(example.parameters).forward(p, example.lon, example.lat, x, y);
        EXPECT_NEAR(x, example.x, 0.1) << example.source;
        EXPECT_NEAR(y, example.y, 0.1) << example.source;
    }
}

TEST(PublishedExamples, InverseOfThePrintedCoordinatesGivesThePoint)
{
    // 0.1 m of rounding is about 1e-6 degrees.
    for (const PublishedExample& example : publishedExamples) {
        const Projection p = makeProjection(example.parameters);
        double lon = 0, lat = 0;
        // The input is the printed coordinate and not the output of forward, so an error common to
        // both directions cannot cancel out here.
        transformsOf(example.parameters).inverse(p, example.x, example.y, lon, lat);
        EXPECT_NEAR(lon, example.lon, 1e-6) << example.source;
        EXPECT_NEAR(lat, example.lat, 1e-6) << example.source;
    }
}

TEST(PublishedExamples, LambertConeConstants)
{
    const Projection p = makeProjection({"LAMBERT", clarke1866, -96, 23, 33, 45});
    EXPECT_NEAR(p.lambert.n, 0.6304965, 1e-7);
    EXPECT_NEAR(p.lambert.F, 1.9523837, 1e-7);
    // rho0 is a length in metres and gets the 0.1 m tolerance of the printed coordinates, while n
    // and F are pure numbers compared to seven decimals.
    EXPECT_NEAR(p.lambert.rho0, 9615955.2, 0.1);
}

// --- Round trips ---------------------------------------------------------

struct RoundTrip {
    Parameters parameters;
    double lon, lat;
    double degrees;  // tolerance of forward then inverse
};

// The transverse Mercator series are not exact inverses of each other: a
// few degrees from the central meridian they agree to a millimetre.
constexpr double tmDegrees = 1e-8;
// On the ground 1e-9 degrees is about 0.1 mm, against about 1 mm for tmDegrees.
constexpr double exactDegrees = 1e-9;

// UTM rows stay within 3 degrees of the central meridian, where the series agree well enough for
// tmDegrees; a row further out may need a wider tolerance. The last LAMBERT row has equal
// parallels, so it exercises the single-parallel cone.
const RoundTrip roundTrips[] = {
    {{"UTM", sad69, -45, 0}, -45.5, -23.5, tmDegrees},
    {{"UTM", sad69, -45, 0}, -47.9, -15, tmDegrees},
    {{"UTM", wgs84, -51, 0}, -54, -30, tmDegrees},
    {{"UTM", wgs84, -51, 0}, -49, 5, tmDegrees},
    {{"UTM", hayford, -45, -10}, -42, -12, tmDegrees},
    {{"POLIC", sad69, -54, 0}, -44, -20, exactDegrees},
    {{"POLIC", sad69, -54, 0}, -70, 5, exactDegrees},
    {{"POLIC", wgs84, -54, -10}, -35, -33, exactDegrees},
    {{"POLIC", clarke1866, -96, 30}, -120, 60, exactDegrees},
    {{"LAMBERT", sad69, -45, -21, -19, -23}, -48, -24, exactDegrees},
    {{"LAMBERT", wgs84, -54, 0, -2, -22}, -70, 5, exactDegrees},
    {{"LAMBERT", hayford, 10, 50, 40, 60}, 30, 70, exactDegrees},
    {{"LAMBERT", wgs84, -50, -30, -30, -30}, -40, -35, exactDegrees},
};

TEST(RoundTrips, ForwardThenInverseReturnsThePoint)
{
    for (const RoundTrip& c : roundTrips) {
        const Projection p = makeProjection(c.parameters);
        const TransformPair t = transformsOf(c.parameters);
        double x = 0, y = 0, lon = 0, lat = 0;
        t.forward(p, c.lon, c.lat, x, y);
        t.inverse(p, x, y, lon, lat);
        EXPECT_NEAR(lon, c.lon, c.degrees) << describe(c.parameters) << " at " << c.lon;
        EXPECT_NEAR(lat, c.lat, c.degrees) << describe(c.parameters) << " at " << c.lat;
    }
}

TEST(RoundTrips, InverseThenForwardReturnsTheCoordinates)
{
    for (const RoundTrip& c : roundTrips) {
        const Projection p = makeProjection(c.parameters);
        const TransformPair t = transformsOf(c.parameters);
        double x = 0, y = 0, lon = 0, lat = 0, x2 = 0, y2 = 0;
        t.forward(p, c.lon, c.lat, x, y);
        t.inverse(p, x, y, lon, lat);
        // Starting from forward's own output guarantees that x and y are coordinates the
        // projection can produce. The second pass must land within 1 mm of them.
        t.forward(p, lon, lat, x2, y2);
        EXPECT_NEAR(x2, x, 1e-3) << describe(c.parameters);
        EXPECT_NEAR(y2, y, 1e-3) << describe(c.parameters);
    }
}

// --- Transverse Mercator ---------------------------------------------------

TEST(TransverseMercator, OriginMapsExactlyToTheFalseOrigin)
{
    for (double baseLatitude : {0.0, -23.5, 41.25}) {
        const Projection p = makeProjection({"UTM", wgs84, -45, baseLatitude});
        double x = 0, y = 0;
        utmForward(p, -45, baseLatitude, x, y);
        // Exact comparison is intended: at the origin the longitude and meridian distance terms
        // must cancel to zero to the last bit, for non-zero base latitudes too.
        EXPECT_EQ(x, 500000.0) << baseLatitude;
        EXPECT_EQ(y, 10000000.0) << baseLatitude;
    }
}

TEST(TransverseMercator, FalseNorthingHoldsInBothHemispheres)
{
    const Projection p = makeProjection({"UTM", sad69, -45, 0});
    double x = 0, north = 0, south = 0;
    utmForward(p, -44, 1, x, north);
    // The 10000000 is added north of the equator as well, so northern points lie above it instead
    // of starting from 0.
    EXPECT_GT(north, 10000000.0);
    EXPECT_GT(x, 500000.0);
    utmForward(p, -46, -1, x, south);
    EXPECT_LT(south, 10000000.0);
    EXPECT_LT(x, 500000.0);
}

TEST(TransverseMercator, LongitudeIsNotWrapped)
{
    // 2 degrees east of 179 E, written as 179 W: the difference stays -358 degrees.
    const Projection p = makeProjection({"UTM", wgs84, 179, 0});
    // The names describe the input: wrapped receives x for longitude 181 and unwrapped x for -179.
    // Since -179 - 179 = -358 is negative, the second point lands west of the meridian, so callers
    // must give longitudes on the same turn as the meridian.
    double wrapped = 0, unwrapped = 0, y = 0;
    utmForward(p, 181, 10, wrapped, y);
    utmForward(p, -179, 10, unwrapped, y);
    EXPECT_GT(wrapped, 500000.0);
    EXPECT_LT(unwrapped, 500000.0);
}

// --- Polyconic -------------------------------------------------------------

TEST(Polyconic, EquatorWithEquatorialOrigin)
{
    const Projection p = makeProjection({"POLIC", sad69, -54, 0});
    double x = 0, y = 0;
    polyconicForward(p, -50, 0, x, y);
    EXPECT_EQ(y, 10000000.0);
    // On the equator x is simply a times the longitude difference: 4 degrees give about 445279.6 m
    // east of the false origin.
    EXPECT_NEAR(x, 10000000.0 + 6378160.0 * (4 * pi / 180), 1e-6);
}

TEST(Polyconic, BaseLatitudeShiftsTheEquatorByAPhi0)
{
    const Projection p = makeProjection({"POLIC", sad69, -54, -10});
    double x = 0, y = 0;
    polyconicForward(p, -50, 0, x, y);
    // The equator lies 10 degrees north of the base latitude, so y rises by a * 10 degrees, about
    // 1113198.9 m. The shift uses the plain arc a * phi0, not the ellipsoid's meridian distance.
    EXPECT_NEAR(y, 10000000.0 + 6378160.0 * (10 * pi / 180), 1e-6);
}

TEST(Polyconic, LongitudeIsWrapped)
{
    const Projection p = makeProjection({"POLIC", wgs84, 179, 0});
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    polyconicForward(p, 181, 10, x1, y1);
    polyconicForward(p, -179, 10, x2, y2);
    EXPECT_NEAR(x2, x1, 1e-6);
    EXPECT_NEAR(y2, y1, 1e-6);
    // Equal results alone could mean both points went to the wrong side; this pins them east of
    // the meridian.
    EXPECT_GT(x2, 10000000.0);
}

TEST(Polyconic, InverseNearTheEquatorSkipsTheIteration)
{
    // y' / a + phi0 = 1.6e-13: latitude exactly 0, longitude x'/a + lambda0
    // without wrapping.
    const Projection p = makeProjection({"POLIC", sad69, 170, 0});
    const double dx = 6378160.0 * (20 * pi / 180);
    double lon = 0, lat = 0;
    polyconicInverse(p, 10000000.0 + dx, 10000000.0 + 1e-6, lon, lat);
    EXPECT_EQ(lat, 0.0);
    // 170 + 20 stays 190 and does not become -170, so this branch can return longitudes above 180.
    EXPECT_NEAR(lon, 190, 1e-9);
}

// --- Lambert conformal conic -------------------------------------------------

TEST(Lambert, OneStandardParallelUsesItsSine)
{
    const Projection p = makeProjection({"LAMBERT", wgs84, -45, 20, 30, 30});
    // With two distinct parallels n is a ratio of logarithms, which would be 0 / 0 when they
    // coincide. The single-parallel case takes the sine instead, and sin 30 degrees is 0.5.
    EXPECT_DOUBLE_EQ(p.lambert.n, 0.5);
}

TEST(Lambert, SouthernConeHasNegativeConstant)
{
    const Projection p = makeProjection({"LAMBERT", sad69, -45, -21, -19, -23});
    // The sign of n tells which pole the cone closes on. Parallels at -19 and -23 give a value
    // near sin(-21 degrees), about -0.36.
    EXPECT_LT(p.lambert.n, 0);
}

TEST(Lambert, ApexInvertsToThePoleOfTheCone)
{
    struct Case {
        Parameters parameters;
        double pole;
    };
    const Case cases[] = {
        {{"LAMBERT", clarke1866, -96, 23, 33, 45}, 90},
        {{"LAMBERT", sad69, -45, -21, -19, -23}, -90},
    };
    for (const Case& c : cases) {
        const Projection p = makeProjection(c.parameters);
        double lon = 0, lat = 0;
        // The point (0, rho0) is the apex, at radius zero, where no direction is defined. The
        // inverse must still give a definite answer: the pole on the cone's side and the central
        // meridian.
        lambertInverse(p, 0, p.lambert.rho0, lon, lat);
        EXPECT_DOUBLE_EQ(lat, c.pole) << describe(c.parameters);
        EXPECT_DOUBLE_EQ(lon, c.parameters.meridian) << describe(c.parameters);
    }
}

TEST(Lambert, PoleInsideTheConeMapsToTheApex)
{
    const Projection p = makeProjection({"LAMBERT", clarke1866, -96, 23, 33, 45});
    // x starts at 1 so that the expected 0 proves lambertForward wrote it. The point is 21 degrees
    // off the meridian, yet the radius at the pole is zero and longitude has no effect.
    double x = 1, y = 0;
    lambertForward(p, -75, 90, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, p.lambert.rho0);
}

TEST(Lambert, LongitudeIsWrapped)
{
    const Projection p = makeProjection({"LAMBERT", wgs84, 179, 40, 30, 50});
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The longitude difference is multiplied by n, which is not a whole number here, so -358 and 2
    // degrees would give different angles on the cone unless wrapped first.
    lambertForward(p, 181, 45, x1, y1);
    lambertForward(p, -179, 45, x2, y2);
    EXPECT_NEAR(x2, x1, 1e-6);
    EXPECT_NEAR(y2, y1, 1e-6);
}

TEST(LambertDeathTest, ParallelsSymmetricAboutTheEquatorEndTheProgram)
{
    Projection p;
    ASSERT_EQ(selectEllipsoid(p, sad69, -45, 0), 0);
    // Parallels at 20 and -20 make n zero, which leaves no cone to compute. EXPECT_EXIT runs the
    // call in a child process, so the exit with status 1 does not end the test run, and the
    // pattern is matched against stderr.
    EXPECT_EXIT(initLambert(p, -45, 0, 20, -20), ::testing::ExitedWithCode(1),
                "^ equal latitudes on opposite sides of equator\n");
}

TEST(LambertDeathTest, PoleOutsideTheConeEndsTheProgram)
{
    const Projection north = makeProjection({"LAMBERT", clarke1866, -96, 23, 33, 45});
    double x = 0, y = 0;
    // The pole opposite the apex would lie at infinite radius, so it ends the program, whereas the
    // pole on the cone's own side maps to the apex. The southern cone below swaps the two.
    EXPECT_EXIT(lambertForward(north, -96, -90, x, y), ::testing::ExitedWithCode(1),
                "^ ponto nao pode ser projetado\n");
    const Projection south = makeProjection({"LAMBERT", sad69, -45, -21, -19, -23});
    EXPECT_EXIT(lambertForward(south, -45, 90, x, y), ::testing::ExitedWithCode(1),
                "^ ponto nao pode ser projetado\n");
}

// --- Names and helpers -------------------------------------------------------

TEST(ProjectionByName, ExactNamesOnly)
{
    struct Case {
        const char* name;
        Transform forward;
        Transform inverse;
    };
    const Case known[] = {
        {"POLIC", polyconicForward, polyconicInverse},
        {"UTM", utmForward, utmInverse},
        {"LAMBERT", lambertForward, lambertInverse},
    };
    for (const Case& c : known) {
        const auto pair = projectionByName(c.name);
        ASSERT_TRUE(pair) << c.name;
        EXPECT_EQ(pair->forward, c.forward) << c.name;
        EXPECT_EQ(pair->inverse, c.inverse) << c.name;
    }
    // Case, trailing blanks and near misses all count as different names, so a descriptor must
    // carry the exact word.
    for (const char* name : {"utm", "Polic", "LAMBERT ", "", "POLICONICA", "TM"})
        EXPECT_FALSE(projectionByName(name)) << '"' << name << '"';
}

TEST(AdjustLongitude, ReducesByWholeTurnsTowardsZero)
{
    struct Case {
        double in, out;
    };
    // Both pi and -pi are left alone, so the two ends of the range stay distinct. For 7 * pi + 1,
    // four whole turns are taken off, leaving 1 - pi, about -2.14.
    const Case cases[] = {
        {0, 0},
        {pi, pi},
        {-pi, -pi},
        {3 * pi, pi},
        {-3 * pi, -pi},
        {pi + 0.5, 0.5 - pi},
        {-pi - 0.5, pi - 0.5},
        {7 * pi + 1, 1 - pi},
        {1.25, 1.25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(adjustLongitude(c.in), c.out, 1e-14) << c.in;
}

TEST(AdjustLongitude, GarbageEndsInsteadOfLooping)
{
    // Near 1e17 neighbouring doubles are 16 apart, so subtracting a single turn of about 6.28
    // changes nothing and a plain loop would never end. Only the range of the result is checked,
    // because such an input carries no usable angle.
    for (double garbage : {1e300, -1e300, 1e17}) {
        const double lambda = adjustLongitude(garbage);
        EXPECT_LE(std::fabs(lambda), pi) << garbage;
    }
    // Infinity and NaN have no reduced angle and come out as NaN, which would fail the range
    // comparison above, so they are checked apart.
    EXPECT_TRUE(std::isnan(adjustLongitude(INFINITY)));
    EXPECT_TRUE(std::isnan(adjustLongitude(NAN)));
}

}  // namespace
}  // namespace tavu
