#include "medium/simplify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace tavu::medium {
namespace {

// A degree of latitude, in metres, on the sphere the simplification uses.
constexpr double degree = 6371008.8 * std::numbers::pi / 180;

TEST(SimplifyTest, KeepsThePointsFartherThanTheToleranceFromTheKeptLine)
{
    // The middle point lies 150 m north of the segment joining the ends.
    const std::vector<Vertex> bend{{0, 0}, {0.01, 150 / degree}, {0.02, 0}};
    EXPECT_EQ(simplify(bend, 200), (std::vector<Vertex>{bend[0], bend[2]}));
    EXPECT_EQ(simplify(bend, 100), bend);

    // East-west distances shrink with the latitude: at 60 degrees an offset of
    // 0.003 degrees of longitude is about 167 m.
    const std::vector<Vertex> north{{10, 60}, {10.003, 60.01}, {10, 60.02}};
    EXPECT_EQ(simplify(north, 150), north);
    EXPECT_EQ(simplify(north, 200), (std::vector<Vertex>{north[0], north[2]}));

    // The farthest point is taken first, then each half again.
    const std::vector<Vertex> zigzag{
        {0, 0}, {0.01, 0.0001}, {0.02, 0.0025}, {0.03, 0.0001}, {0.04, 0}};
    EXPECT_EQ(simplify(zigzag, 200), (std::vector<Vertex>{zigzag[0], zigzag[2], zigzag[4]}));

    const std::vector<Vertex> two{{0, 0}, {1, 1}};
    EXPECT_EQ(simplify(two, 1e9), two);
}

TEST(SimplifyTest, AClosedRingKeepsItsCornersAndStaysClosed)
{
    // A square of about 11 km with a point every 11 m along its edges, slightly
    // off the straight line (a few metres).
    std::vector<Vertex> ring;
    const Vertex corners[] = {{-50, -20}, {-49.9, -20}, {-49.9, -19.9}, {-50, -19.9}};
    for (int side = 0; side < 4; ++side) {
        const Vertex a = corners[side], b = corners[(side + 1) % 4];
        for (int i = 0; i < 1000; ++i) {
            const double t = i / 1000.0, wobble = (i % 2 ? 3 : -3) / degree;
            ring.push_back({a.lon + (b.lon - a.lon) * t + (a.lat == b.lat ? 0 : wobble),
                            a.lat + (b.lat - a.lat) * t + (a.lat == b.lat ? wobble : 0)});
        }
    }
    ring.push_back(ring.front());
    const auto simple = simplify(ring, 200);
    ASSERT_EQ(simple.size(), 5u);
    EXPECT_EQ(simple.front(), simple.back());
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(simple[static_cast<std::size_t>(c)].lon, corners[c].lon, 1e-4) << c;
}

}  // namespace
}  // namespace tavu::medium
