#include "render/polygon_clip.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace tavu {
namespace {

std::vector<PlanePoint> clip(const ClipWindow& window, const std::vector<PlanePoint>& ring,
                             std::size_t room = 64)
{
    std::vector<PlanePoint> out(room);
    const ClipResult result = clipPolygon(window, ring, out);
    EXPECT_TRUE(result.complete);
    out.resize(result.count);
    return out;
}

void expectRing(const std::vector<PlanePoint>& actual, const std::vector<PlanePoint>& expected,
                const char* name)
{
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x) << name << " vertex " << i;
        EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y) << name << " vertex " << i;
    }
}

// The window 0..10 in both axes, passed as every caller passes it.
ClipWindow unitWindow()
{
    const std::array<PlanePoint, 5> rectangle{{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}};
    return ClipWindow::fromRectangle(rectangle);
}

TEST(ClipWindowTest, TakesEachEdgeFromItsOwnVertex)
{
    // Edge e takes one value of vertex e: x of 0, y of 1, x of 2, y of 3.
    const std::array<PlanePoint, 5> rectangle{{{1, 100}, {200, 8}, {9, 300}, {400, 2}, {500, 600}}};
    const ClipWindow window = ClipWindow::fromRectangle(rectangle);
    EXPECT_EQ(window.left, 1);
    EXPECT_EQ(window.top, 8);
    EXPECT_EQ(window.right, 9);
    EXPECT_EQ(window.bottom, 2);
}

TEST(ClipWindowTest, ClipsRingsAgainstTheWindow)
{
    struct Case {
        const char* name;
        std::vector<PlanePoint> ring;
        std::vector<PlanePoint> expected;
    } cases[] = {
        {"inside, closing vertex kept",
         {{2, 2}, {2, 8}, {8, 8}, {8, 2}, {2, 2}},
         {{2, 2}, {2, 8}, {8, 8}, {8, 2}, {2, 2}}},
        {"outside", {{20, 20}, {20, 30}, {30, 30}, {30, 20}, {20, 20}}, {}},
        {"around the window yields its corners",
         {{-5, -5}, {-5, 15}, {15, 15}, {15, -5}, {-5, -5}},
         {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        {"through the top edge",
         {{2, 6}, {6, 14}, {8, 6}, {2, 6}},
         {{2, 6}, {4, 10}, {7, 10}, {8, 6}, {2, 6}}},
        {"through the right edge",
         {{6, 2}, {14, 6}, {6, 8}, {6, 2}},
         {{6, 2}, {10, 4}, {10, 7}, {6, 8}, {6, 2}}},
        {"open ring: the closing edge crosses too",
         {{2, 6}, {8, 6}, {6, 14}},
         {{2, 6}, {8, 6}, {7, 10}, {4, 10}}},
        {"vertex on the edge passes without an intersection",
         {{5, 2}, {10, 5}, {15, 8}, {5, 8}, {5, 2}},
         {{5, 2}, {10, 5}, {10, 8}, {5, 8}, {5, 2}}},
        {"outside ring touching the edge in one vertex",
         {{-4, 2}, {0, 5}, {-4, 8}, {-4, 2}},
         {{0, 5}}},
        {"empty ring", {}, {}},
    };
    const ClipWindow window = unitWindow();
    for (const Case& c : cases)
        expectRing(clip(window, c.ring), c.expected, c.name);
}

// Vertices far out, as a damaged theme file projects them (this ring a
// fuzzer found): the arithmetic of a crossing overflows, and whatever it
// gives must still lie in the window (with an infinite vertex, nothing may).
TEST(ClipWindowTest, VerticesFarOutLeaveNothingOutsideTheWindow)
{
    const std::array<PlanePoint, 5> rectangle{
        {{0, 0}, {0, 20320}, {25400, 20320}, {25400, 0}, {0, 0}}};
    const std::vector<PlanePoint> ring{{-341039.92945669004, -621437.29397566896},
                                       {-345739.11666569812, -562984.27093591832},
                                       {-357956.29226070776, 1195139.271931971},
                                       {5.3921392779603504e+250, 7.7088660144439391e+293},
                                       {5.9287198347050902e+262, HUGE_VAL}};
    for (const PlanePoint& p : clip(ClipWindow::fromRectangle(rectangle), ring))
        EXPECT_TRUE(p.x >= 0 && p.x <= 25400 && p.y >= 0 && p.y <= 20320) << p.x << " " << p.y;
}

TEST(ClipWindowTest, StopsAtTheEndOfTheRoomWithoutWritingPastIt)
{
    const std::vector<PlanePoint> around{{-5, -5}, {-5, 15}, {15, 15}, {15, -5}, {-5, -5}};
    std::array<PlanePoint, 5> buffer;
    buffer.fill({99, 99});

    const ClipResult cut = clipPolygon(unitWindow(), around, std::span(buffer).first(3));
    EXPECT_FALSE(cut.complete);
    ASSERT_EQ(cut.count, 3u);
    expectRing({buffer.begin(), buffer.begin() + 3}, {{0, 0}, {0, 10}, {10, 10}}, "cut");
    EXPECT_EQ(buffer[3].x, 99);
    EXPECT_EQ(buffer[3].y, 99);

    const ClipResult exact = clipPolygon(unitWindow(), around, std::span(buffer).first(4));
    EXPECT_TRUE(exact.complete);
    EXPECT_EQ(exact.count, 4u);
    EXPECT_EQ(buffer[4].x, 99);

    // A ring wholly inside, edges touched, is cut at the room the same way.
    const std::vector<PlanePoint> inside{{0, 2}, {0, 10}, {10, 10}, {10, 2}, {0, 2}};
    buffer.fill({99, 99});
    const ClipResult cutInside = clipPolygon(unitWindow(), inside, std::span(buffer).first(3));
    EXPECT_FALSE(cutInside.complete);
    ASSERT_EQ(cutInside.count, 3u);
    expectRing({buffer.begin(), buffer.begin() + 3}, {{0, 2}, {0, 10}, {10, 10}}, "cut inside");
    EXPECT_EQ(buffer[3].x, 99);
    const ClipResult whole = clipPolygon(unitWindow(), inside, buffer);
    EXPECT_TRUE(whole.complete);
    EXPECT_EQ(whole.count, 5u);
}

// The spatial search feeds the clipper vertex by vertex into a one-vertex
// buffer and stops at the first vertex out: whether the clipped ring keeps a
// vertex must come out as clipPolygon with room for all of them says, for
// rings of many vertices too.
TEST(ClipWindowTest, AOneVertexBufferTellsWhetherAnythingIsLeft)
{
    std::vector<PlanePoint> zigzagBelow, zigzagThrough, around;
    constexpr int n = 100'000;
    for (int i = 0; i < n; ++i) {
        const double x = -5 + 20.0 * i / n;
        zigzagBelow.push_back({x, i % 2 ? -1.0 : -3.0});
        zigzagThrough.push_back({x, i % 2 ? -1.0 : 12.0});
        around.push_back({x, i < n / 2 ? -5.0 : 15.0});
    }
    std::vector<PlanePoint> lateInside = zigzagBelow;
    lateInside[n - 3] = {5, 5};
    const struct {
        const char* name;
        std::vector<PlanePoint> ring;
        bool kept;
    } cases[] = {
        {"zigzag below the window", zigzagBelow, false},
        {"one vertex inside near the end", lateInside, true},
        {"zigzag through the window", zigzagThrough, true},
        {"no vertex inside, an edge across", around, true},
        {"touching the edge in one vertex", {{-4, 2}, {0, 5}, {-4, 8}, {-4, 2}}, true},
        {"empty ring", {}, false},
    };
    const ClipWindow window = unitWindow();
    for (const auto& c : cases) {
        std::vector<PlanePoint> all(16 * c.ring.size() + 15);
        const ClipResult whole = clipPolygon(window, c.ring, all);
        ASSERT_TRUE(whole.complete) << c.name;
        EXPECT_EQ(whole.count > 0, c.kept) << c.name;

        PlanePoint first{99, 99};
        RingClipper clipper(window, std::span(&first, 1));
        std::size_t fed = 0;
        while (fed < c.ring.size() && clipper.result().count == 0)
            clipper.receive(c.ring[fed++]);
        if (clipper.result().count == 0)
            clipper.close();
        EXPECT_EQ(clipper.result().count > 0, c.kept) << c.name;
        if (c.kept) {
            EXPECT_EQ(first.x, all[0].x) << c.name;
            EXPECT_EQ(first.y, all[0].y) << c.name;
        }
    }
}

}  // namespace
}  // namespace tavu
