#include "themes/view_reach.h"

#include "carto/projection.h"
#include "themes/theme_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace tavu {
namespace {

struct ProjectionCase {
    const char* name;
    Transform forward;
    double meridian, baseLatitude, parallel1, parallel2;
};

// Entities of up to 10 degrees, dense grids of points, thrown around a view
// of 400 x 300 km (1 : 1,000,000) in each projection, far from its central
// meridian too: whenever the box of an entity's projected points meets the
// rectangle, the entity may show; most of those far from it may not.
TEST(ViewReachTest, NeverHidesAnEntityWhosePointsReachTheRectangle)
{
    const ProjectionCase projections[] = {
        {"POLIC", polyconicForward, -54, 0, 0, 0},
        {"UTM", utmForward, -45, 0, 0, 0},
        {"LAMBERT", lambertForward, -53, -28, -32, -24},
    };
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const ProjectionCase& pc : projections) {
        SCOPED_TRACE(pc.name);
        Projection p;
        ASSERT_EQ(selectEllipsoid(p, 2, pc.meridian, pc.baseLatitude), 0);
        if (pc.forward == lambertForward)
            initLambert(p, pc.meridian, pc.baseLatitude, pc.parallel1, pc.parallel2);
        // The view's lower-left corner at 36 W 30 S, 9 to 18 degrees east of
        // the central meridians.
        double x0 = 0, y0 = 0;
        pc.forward(p, -36, -30, x0, y0);
        test::ThemeFixture f;
        const LogicalRect rect{0, 0, 40000, 30000};
        RenderContext context = f.context({x0, y0, 0.1}, rect);
        context.projection = p;
        context.forward = pc.forward;
        const ViewReach reach(context, rect.left, rect.bottom, rect.right, rect.top);

        int reaching = 0, hidden = 0;
        for (int round = 0; round < 3000; ++round) {
            const double width = 10 * std::pow(unit(random), 3);
            const double height = 10 * std::pow(unit(random), 3);
            const double west = -36 - 5 - width + 14 * unit(random);
            const double south = -30 - 5 - height + 13 * unit(random);
            std::vector<GeoPoint> points;
            for (int i = 0; i <= 16; ++i)
                for (int j = 0; j <= 16; ++j)
                    points.push_back({west + width * i / 16, south + height * j / 16});
            double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
            for (const GeoPoint& g : points) {
                double x = 0, y = 0;
                pc.forward(p, g.lon, g.lat, x, y);
                const ExactLogicalPoint l = context.transform.toLogical(x, y);
                left = std::min(left, l.u);
                right = std::max(right, l.u);
                bottom = std::min(bottom, l.v);
                top = std::max(top, l.v);
            }
            const bool reaches =
                left <= rect.right && right >= rect.left && bottom <= rect.top && top >= rect.bottom;
            const bool mayShow = reach.mayShow(points);
            reaching += reaches;
            hidden += !mayShow;
            if (reaches) {
                ASSERT_TRUE(mayShow) << west << " " << south << " " << width << " x " << height;
            }
        }
        EXPECT_GT(reaching, 300);
        EXPECT_GT(hidden, 1500) << "far entities are told without their points";
    }
}

TEST(ViewReachTest, LargeBoxesAndPointsThatAreNotFiniteMayAlwaysShow)
{
    test::ThemeFixture f;
    const RenderContext context = f.context({0, 0, 1}, {0, 0, 100, 100});
    const ViewReach reach(context, 0, 0, 100, 100);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The fixture's world is the file's numbers: these lie far outside.
    EXPECT_FALSE(reach.mayShow(std::vector<GeoPoint>{{500, 500}, {509.5, 501}}));
    EXPECT_TRUE(reach.mayShow(std::vector<GeoPoint>{{500, 500}, {510.5, 501}}));
    EXPECT_TRUE(reach.mayShow(std::vector<GeoPoint>{{500, 500}, {nan, 501}}));
    EXPECT_TRUE(reach.mayShow(std::vector<GeoPoint>{{500, nan}}));
    EXPECT_TRUE(reach.mayShow(std::vector<GeoPoint>{}));
    EXPECT_TRUE(reach.mayShow(std::vector<GeoPoint>{{101, 50}, {102, 51}}))
        << "within the margin of whole metres";
}

}  // namespace
}  // namespace tavu
