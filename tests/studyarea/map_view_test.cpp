#include "studyarea/map_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavu {
namespace {

constexpr double tolerance = 1e-9;

void expectWindow(const WorldWindow& got, const WorldWindow& want)
{
    EXPECT_NEAR(got.xmin, want.xmin, tolerance);
    EXPECT_NEAR(got.ymin, want.ymin, tolerance);
    EXPECT_NEAR(got.xmax, want.xmax, tolerance);
    EXPECT_NEAR(got.ymax, want.ymax, tolerance);
}

// Limits of 1000 x 500 m in a client of 3000 x 1000 logical units (30 x 10 mm):
// the full view is fitted by its height at 2 units a metre, and the client
// shows 1500 m across, the area's right edge at 2000.
const WorldWindow limits{0, 0, 1000, 500};
const LogicalSize client{3000, 1000};

struct Step {
    std::string what;
    std::function<bool(MapView&)> run;
    bool newView;  // what the step returned
    WorldWindow drawn;
    double scale;
    std::size_t depth;
};

TEST(MapViewTest, NavigatesAsTheMenuAndMouseDriveIt)
{
    const Step steps[] = {
        {"zoom dragged up to the right", [](MapView& v) { return v.zoomToBox({200, 100}, {600, 300}); },
         // world 100..300 x 50..150: fitted by height (10), widened to the client
         true, {100, 50, 400, 150}, 10, 2},
        {"back", [](MapView& v) { return v.back(); }, true, limits, 2, 1},
        {"back at the full view", [](MapView& v) { return v.back(); }, false, limits, 2, 1},
        {"zoom dragged down to the left", [](MapView& v) { return v.zoomToBox({600, 300}, {200, 100}); },
         true, {100, 50, 400, 150}, 10, 2},
        {"click without a box", [](MapView& v) { return v.zoomToBox({250, 120}, {250, 290}); },
         false, {100, 50, 400, 150}, 10, 2},
        {"flat box", [](MapView& v) { return v.zoomToBox({250, 120}, {590, 120}); },
         false, {100, 50, 400, 150}, 10, 2},
        {"total", [](MapView& v) { return v.total(); }, true, limits, 2, 1},
        {"total at the full view", [](MapView& v) { return v.total(); }, false, limits, 2, 1},
        // world 750..1350 x 350..500: fitted by width (5); the client would
        // reach 1350 and 550, beyond the area's right and top: cut there.
        {"zoom past the top right", [](MapView& v) { return v.zoomToBox({1500, 700}, {2700, 1000}); },
         true, {750, 350, 1000, 500}, 5, 2},
        {"total again", [](MapView& v) { return v.total(); }, true, limits, 2, 1},
        // 2 cm right and 2 mm up: the map follows the mouse by 1000 and 100 m.
        {"pan", [](MapView& v) { return v.panView({1000, 500}, {3000, 700}); },
         true, {-1000, -100, 0, 400}, 2, 2},
        // world -500..500 x -50..100, beyond the left and bottom edges: fitted
        // by width (3) and kept there; the top stays under the area's.
        {"zoom past the left and bottom",
         [](MapView& v) { return v.zoomToBox({1000, 100}, {3000, 400}); }, true,
         {-500, -50, 500, -50 + 1000.0 / 3}, 3, 3},
        {"zoom out doubles from the lower-left corner", [](MapView& v) { return v.zoomOut(); },
         true, {-500, -50, 1500, -50 + 2000.0 / 3}, 1.5, 4},
        {"back after zoom out", [](MapView& v) { return v.back(); }, true,
         {-500, -50, 500, -50 + 1000.0 / 3}, 3, 3},
        {"total drops every view", [](MapView& v) { return v.total(); }, true, limits, 2, 1},
        {"wheel in at the middle", [](MapView& v) { return v.zoomAround({1500, 500}, true); },
         // the half-client box around it: world 375..1125 x 125..375 at 4, cut at the right
         true, {375, 125, 1000, 375}, 4, 2},
        {"wheel out at the same point", [](MapView& v) { return v.zoomAround({1500, 500}, false); },
         // world (750, 250) stays under it; every distance from it doubles
         true, {0, 0, 1250, 500}, 2, 3},
        {"Informa Escala 1 : 250000", [](MapView& v) { return v.setScaleDenominator(250000); },
         true, {0, 0, 1250, 500}, 0.4, 3},
        {"Informa Escala 0", [](MapView& v) { return v.setScaleDenominator(0); }, false,
         {0, 0, 1250, 500}, 0.4, 3},
    };
    MapView view;
    ASSERT_TRUE(view.setUp(limits, client));
    expectWindow(view.current().drawn, limits);
    EXPECT_EQ(view.current().scale, 2);
    EXPECT_EQ(view.scaleDenominator(), 50000);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.run(view), step.newView);
        expectWindow(view.current().drawn, step.drawn);
        expectWindow(view.current().requested, step.what.starts_with("Informa")
                                                   ? WorldWindow{0, 0, 1250, 500}
                                                   : step.drawn);
        EXPECT_NEAR(view.current().scale, step.scale, tolerance);
        EXPECT_EQ(view.depth(), step.depth);
        // The base view never changes.
        expectWindow(view.base().drawn, limits);
    }
    EXPECT_NEAR(view.scaleDenominator(), 250000, 1e-6);
}

TEST(MapViewTest, TheWheelKeepsThePointUnderTheCursor)
{
    MapView view;
    ASSERT_TRUE(view.setUp(limits, client));
    const WorldPoint before = view.logicalToWorld(700, 400);
    for (bool in : {true, true, false, true}) {
        ASSERT_TRUE(view.zoomAround({700, 400}, in));
        const WorldPoint after = view.logicalToWorld(700, 400);
        EXPECT_NEAR(after.x, before.x, 1e-9);
        EXPECT_NEAR(after.y, before.y, 1e-9);
    }
    EXPECT_NEAR(view.current().scale, 2 * 2 * 2 * 2 / 2, tolerance);
    EXPECT_EQ(view.depth(), 5u);
}

TEST(MapViewTest, RefitAfterAResizeKeepsTheLowerLeftCornerAndFitsTheRequestedWindow)
{
    MapView view;
    ASSERT_TRUE(view.setUp(limits, client));
    ASSERT_TRUE(view.zoomToBox({200, 100}, {600, 300}));  // requested 100..400 x 50..150
    ASSERT_TRUE(view.zoomToBox({0, 0}, {3000, 500}));     // 100..400 x 50..100, fitted by width
    ASSERT_TRUE(view.setScaleDenominator(25000));         // scale 4, windows kept

    view.refit({1500, 1500});
    EXPECT_EQ(view.client().width, 1500);
    // The base keeps its windows; its scale fits them: min(1.5, 3).
    expectWindow(view.base().drawn, limits);
    EXPECT_NEAR(view.base().scale, 1.5, tolerance);
    // The last one is fitted to its requested window again, whatever scale
    // was typed: min(1500/300, 1500/50) = 5; the top follows the client.
    expectWindow(view.current().drawn, {100, 50, 400, 350});
    expectWindow(view.current().requested, {100, 50, 400, 350});
    EXPECT_NEAR(view.current().scale, 5, tolerance);
    ASSERT_TRUE(view.back());
    // min(1500/300, 1500/100) = 5; its top 50 + 300 = 350.
    expectWindow(view.current().drawn, {100, 50, 400, 350});

    // A client taller than the area's top at that scale is cut at the top.
    view.refit({600, 3000});
    EXPECT_NEAR(view.current().scale, 2, tolerance);  // min(600/300, 3000/300)
    expectWindow(view.current().drawn, {100, 50, 400, 500});

    // A minimised window leaves everything as it was.
    view.refit({0, 0});
    EXPECT_EQ(view.client().width, 600);
    EXPECT_NEAR(view.current().scale, 2, tolerance);
}

TEST(MapViewTest, WorldAndLogicalFollowTheCurrentView)
{
    MapView view;
    EXPECT_FALSE(view.setUp(limits, {0, 1000}));
    EXPECT_FALSE(view.ready());
    EXPECT_FALSE(view.zoomOut());  // nothing to zoom before a view exists
    ASSERT_TRUE(view.setUp(limits, client));
    ASSERT_TRUE(view.zoomToBox({200, 100}, {600, 300}));
    const ExactLogicalPoint p = view.worldToLogical(150, 60);
    EXPECT_DOUBLE_EQ(p.u, 500);
    EXPECT_DOUBLE_EQ(p.v, 100);
    const WorldPoint w = view.logicalToWorld(500, 100);
    EXPECT_DOUBLE_EQ(w.x, 150);
    EXPECT_DOUBLE_EQ(w.y, 60);
    // Zooming out over and over ends before the arithmetic does.
    int steps = 0;
    while (view.zoomOut() && steps < 5000)
        ++steps;
    EXPECT_LT(steps, 5000);
    EXPECT_GT(view.current().scale, 0);
}

TEST(MapViewTest, PixelsBecomeLogicalUnitsYUpFromTheBottom)
{
    const PixelMapping screen{1000, 800, 96};
    EXPECT_DOUBLE_EQ(screen.client().width, 1000 * 2540.0 / 96);
    EXPECT_DOUBLE_EQ(screen.client().height, 800 * 2540.0 / 96);
    const ExactLogicalPoint top = screen.toLogical(96, 0);  // an inch in, at the top
    EXPECT_DOUBLE_EQ(top.u, 2540);
    EXPECT_DOUBLE_EQ(top.v, 800 * 2540.0 / 96);
    const ExactLogicalPoint low = PixelMapping{500, 400, 127}.toLogical(1, 399);
    EXPECT_DOUBLE_EQ(low.u, 20);
    EXPECT_DOUBLE_EQ(low.v, 20);
}

}  // namespace
}  // namespace tavu
