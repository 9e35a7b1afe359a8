/*
 * Checks clipping against an axis-aligned rectangle, first for one segment and then for a whole
 * polyline. The segment call changes the endpoints it is given, so the tests keep the input aside
 * and compare the coordinates left behind. The polyline tests draw into a recording surface and
 * compare its list of calls, which shows where one visible run ends and the next begins. Points on
 * the border count as visible, and fractional crossing points reach the surface truncated toward
 * zero.
 */
#include "render/segment_clip.h"

#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tavu {
namespace {

TEST(ClipSegmentTest, ClipsAgainstTheRectangle)
{
    // The crossing row enters at t = 0.25 and leaves at t = 0.75 of a segment 20 wide. Both ends
    // must be computed from the original start: -5 + 0.75 * 20 gives 10, while counting from the
    // moved start 0 would give 15. The corner row allows only t = 0.5, where x reaches 0 just as y
    // reaches 10, and a one-point result still counts as visible.
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        bool visible;
        float cx0, cy0, cx1, cy1;  // the visible part
    } cases[] = {
        {"inside", 2, 3, 7, 8, true, 2, 3, 7, 8},
        {"crossing: the end moves from the unmoved start", -5, 5, 15, 5, true, 0, 5, 10, 5},
        {"leaving", 5, 5, 15, 10, true, 5, 5, 10, 7.5f},
        {"entering", -4, 2, 4, 6, true, 0, 4, 4, 6},
        {"touching a side in one point", -5, 5, 0, 5, true, 0, 5, 0, 5},
        {"touching a corner in one point", -4, 6, 4, 14, true, 0, 10, 0, 10},
        {"lying on the left edge", 0, 2, 0, 8, true, 0, 2, 0, 8},
        {"right of the rectangle", 12, 1, 15, 9, false, 0, 0, 0, 0},
        {"below the rectangle", 2, -5, 8, -1, false, 0, 0, 0, 0},
        {"parallel, outside", -3, 2, -3, 8, false, 0, 0, 0, 0},
        {"parallel above, reaching across", -5, 11, 15, 11, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        float x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
        ASSERT_EQ(clipSegment(x0, y0, x1, y1, 0, 0, 10, 10), c.visible) << c.name;
        if (!c.visible)
            continue;
        EXPECT_FLOAT_EQ(x0, c.cx0) << c.name;
        EXPECT_FLOAT_EQ(y0, c.cy0) << c.name;
        EXPECT_FLOAT_EQ(x1, c.cx1) << c.name;
        EXPECT_FLOAT_EQ(y1, c.cy1) << c.name;
    }
}

// What drawClippedPolyline takes without the parametric clip: a segment
// wholly inside comes out as it is, one wholly beyond a side is rejected,
// for integer coordinates up to 2^22 and rectangles anywhere in that range.
TEST(ClipSegmentTest, LeavesSegmentsInsideAsTheyAreAndRejectsThoseBeyondASide)
{
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(5);
    const auto within = [&](int low, int high) {
        return float(std::uniform_int_distribution<int>(low, high)(random));
    };
    constexpr int range = 4194304;
    for (int round = 0; round < 200000; ++round) {
        // The upper limit range - 2 and the + 1 below leave each rectangle at least one unit wide
        // and high.
        const float xmin = within(-range, range - 2), ymin = within(-range, range - 2);
        const float xmax = within(int(xmin) + 1, range), ymax = within(int(ymin) + 1, range);
        float x0 = within(int(xmin), int(xmax)), y0 = within(int(ymin), int(ymax));
        float x1 = within(int(xmin), int(xmax)), y1 = within(int(ymin), int(ymax));
        const float in[4] = {x0, y0, x1, y1};
        ASSERT_TRUE(clipSegment(x0, y0, x1, y1, xmin, ymin, xmax, ymax));
        // Compared exactly: integers up to 2^22 are exact in float, so an end that was recomputed
        // and came out a rounding step off must fail.
        ASSERT_TRUE(x0 == in[0] && y0 == in[1] && x1 == in[2] && y1 == in[3])
            << in[0] << " " << in[1] << " " << in[2] << " " << in[3];

        // Beyond one side, the other coordinates anywhere.
        float b[4] = {within(-range, range), within(-range, range), within(-range, range),
                      within(-range, range)};
        const int side = round % 4;
        const int axis = side % 2;  // 0: x, 1: y
        const float low = axis == 0 ? xmin : ymin, high = axis == 0 ? xmax : ymax;
        // No integer in the range lies beyond a side that sits on the range limit, and the
        // distribution needs low <= high.
        if ((side < 2 && low == -range) || (side >= 2 && high == range))
            continue;
        // Moves both ends beyond the same side, on that axis only. In round 2 the side is 2 and
        // the axis 0, so b[0] and b[2] get x values above xmax.
        for (int end : {0, 2})
            b[end + axis] = side < 2 ? within(-range, int(low) - 1) : within(int(high) + 1, range);
        EXPECT_FALSE(clipSegment(b[0], b[1], b[2], b[3], xmin, ymin, xmax, ymax))
            << b[0] << " " << b[1] << " " << b[2] << " " << b[3];
    }
}

using Op = RecordingSurface::Op;

struct ExpectedCall {
    Op op;
    std::vector<LogicalPoint> points;
};

void expectCalls(const RecordingSurface& surface, const std::vector<ExpectedCall>& expected,
                 const char* name)
{
    // Stops this helper before the loop could index past the recorded calls; the calling test
    // itself goes on.
    ASSERT_EQ(surface.calls().size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(surface.calls()[i].op, expected[i].op) << name << " call " << i;
        EXPECT_EQ(surface.calls()[i].points, expected[i].points) << name << " call " << i;
    }
}

TEST(DrawClippedPolylineTest, GathersVisibleSegmentsIntoRuns)
{
    struct Case {
        const char* name;
        float xmin, ymin, xmax, ymax;
        std::vector<LogicalPoint> vertices;
        std::vector<ExpectedCall> expected;
    } cases[] = {
        {"inside: one polyline",
         0, 0, 100, 100,
         {{10, 10}, {50, 20}, {90, 90}},
         {{Op::Polyline, {{10, 10}, {50, 20}, {90, 90}}}}},
        // Exit at (100, 12.5) and entry at (100, -52.5), truncated toward zero.
        {"leaves and comes back: two runs, no chord",
         -100, -100, 100, 100,
         {{-50, 0}, {50, 0}, {150, 25}, {150, -75}, {50, -30}, {-50, -30}},
         {{Op::Polyline, {{-50, 0}, {50, 0}, {100, 12}}},
          {Op::Polyline, {{100, -52}, {50, -30}, {-50, -30}}}}},
        // Crosses at t = 0.125 and t = 0.75: (0, 34.5) to (100, 57).
        {"a segment crossing between two outside vertices is drawn alone",
         0, 0, 100, 100,
         {{-20, 30}, {140, 66}, {200, 66}},
         {{Op::Line, {{0, 34}, {100, 57}}}}},
        {"entering on the last segment",
         0, 0, 100, 100,
         {{-50, 50}, {50, 50}},
         {{Op::Polyline, {{0, 50}, {50, 50}}}}},
        {"leaving on the last segment",
         0, 0, 100, 100,
         {{20, 20}, {50, 50}, {150, 50}},
         {{Op::Polyline, {{20, 20}, {50, 50}, {100, 50}}}}},
        {"outside",
         0, 0, 100, 100,
         {{-50, -50}, {-50, 150}, {150, 150}},
         {}},
    };
    // Not const, because the drawing writes into the vertices it is given.
    for (Case& c : cases) {
        RecordingSurface surface;
        drawClippedPolyline(surface, c.vertices, c.xmin, c.ymin, c.xmax, c.ymax);
        expectCalls(surface, c.expected, c.name);
    }
}

TEST(DrawClippedPolylineTest, KeepsTheEntryPointAndRestoresTheExitVertex)
{
    RecordingSurface surface;
    const Pen pen{PenStyle::Dash, 0, Colour::plain(0, 0, 255)};
    surface.setPen(pen);
    std::vector<LogicalPoint> vertices{{10, 50},  {50, 50}, {150, 50},
                                       {150, 80}, {50, 80}, {20, 80}};
    drawClippedPolyline(surface, vertices, 0, 0, 100, 100);

    expectCalls(surface,
                {{Op::Polyline, {{10, 50}, {50, 50}, {100, 50}}},
                 {Op::Polyline, {{100, 80}, {50, 80}, {20, 80}}}},
                "runs");
    // Vertex 2 ends the first run as (100, 50) yet holds its own value again afterwards. Vertex 3
    // keeps the entry point, so callers must not expect their vertices back unchanged.
    EXPECT_EQ(vertices[2], (LogicalPoint{150, 50}));
    EXPECT_EQ(vertices[3], (LogicalPoint{100, 80}));
    for (const auto& call : surface.calls())
        EXPECT_EQ(call.state.pen, pen);
}

}  // namespace
}  // namespace tavu
