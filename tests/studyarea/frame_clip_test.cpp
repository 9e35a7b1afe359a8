#include "platform/recording_surface.h"
#include "platform/scripted_ui.h"
#include "studyarea/area_projection.h"
#include "studyarea/frame_clip.h"
#include "studyarea/map_session.h"
#include "studyarea/study_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tavu {
namespace {

// A projection whose answers can be worked out by hand: a kilometre a degree.
void kilometreADegree(const Projection&, double lon, double lat, double& x, double& y)
{
    x = lon * 1000;
    y = lat * 1000;
}

StudyArea tenByTen()
{
    StudyArea area;
    area.west = -50;
    area.south = -30;
    area.east = -40;
    area.north = -20;
    return area;
}

const AreaProjection plain{{}, {kilometreADegree, kilometreADegree}};

TEST(FrameClipTest, TheFrameHas21VerticesFiveSegmentsASide)
{
    // The world -50000..-40000 x -30000..-20000 at 2 units a metre: 0..20000.
    const auto outline = frameOutline(tenByTen(), plain, {-50000, -30000, 2});
    std::vector<LogicalPoint> want;
    for (int k = 0; k < 5; ++k)
        want.push_back({0, 4000 * k});
    for (int k = 0; k < 5; ++k)
        want.push_back({4000 * k, 20000});
    for (int k = 0; k < 5; ++k)
        want.push_back({20000, 20000 - 4000 * k});
    for (int k = 0; k < 5; ++k)
        want.push_back({20000 - 4000 * k, 0});
    want.push_back({0, 0});
    EXPECT_EQ(outline, want);
}

TEST(FrameClipTest, VerticesAreTruncatedTowardZeroAndCutToTheSurfacesRange)
{
    // Half a unit off the origin on either side truncates to 0 either way.
    const auto shifted = frameOutline(tenByTen(), plain, {-50000.25, -29999.75, 2});
    ASSERT_EQ(shifted.size(), 21u);
    EXPECT_EQ(shifted[0], (LogicalPoint{0, 0}));         // (0.5, -0.5)
    EXPECT_EQ(shifted[5], (LogicalPoint{0, 19999}));     // (0.5, 19999.5)
    EXPECT_EQ(shifted[10], (LogicalPoint{20000, 19999}));

    // At 4 units a metre the frame would reach 40000: cut at 32767.
    const auto cut = frameOutline(tenByTen(), plain, {-50000, -30000, 4});
    ASSERT_FALSE(cut.empty());
    int maxX = 0, maxY = 0;
    for (const LogicalPoint& p : cut) {
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(maxX, 32767);
    EXPECT_EQ(maxY, 32767);
    // Wholly beyond the range: nothing is left.
    EXPECT_TRUE(frameOutline(tenByTen(), plain, {-90000, -30000, 2}).empty());
}

TEST(FrameClipTest, ThePolyconicFrameFollowsTheCurvedParallels)
{
    StudyArea area = tenByTen();
    area.projection = "POLIC";
    area.ellipsoid = 2;
    area.centralMeridian = -45;
    ScriptedUi ui;
    auto map = openMapSession(area, ui, {}, "Area de Estudo");
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->setUpView({25400, 20320}));
    const auto outline = frameOutline(map->area, map->projection, map->view.transform());
    ASSERT_EQ(outline.size(), 21u);
    // The north side's middle lies off the line between its corners, by far
    // more than a truncation.
    const LogicalPoint nw = outline[5], ne = outline[10];
    const double chordY = (nw.y + ne.y) / 2.0;
    EXPECT_GT(std::abs(outline[7].y + outline[8].y - 2 * chordY) / 2, 50);
    // Symmetric about the central meridian.
    EXPECT_NEAR(outline[7].y, outline[8].y, 1);
}

TEST(FrameClipTest, TheFrameIsADarkBlueOutlineAndTheClipItsInside)
{
    const auto outline = frameOutline(tenByTen(), plain, {-50000, -30000, 2});
    RecordingSurface surface;
    const Pen before{PenStyle::Dash, 3, Colour::plain(1, 2, 3)};
    const Brush brushBefore{BrushStyle::Solid, Colour::plain(9, 9, 9)};
    surface.setPen(before);
    surface.setBrush(brushBefore);
    drawFrame(surface, outline);
    ASSERT_EQ(surface.calls().size(), 1u);
    const auto& call = surface.calls()[0];
    EXPECT_EQ(call.op, RecordingSurface::Op::Polygon);
    EXPECT_EQ(call.points, outline);
    EXPECT_EQ(call.state.pen, (Pen{PenStyle::Solid, 50, Colour::plain(0, 25, 150)}));
    EXPECT_EQ(call.state.brush.style, BrushStyle::Hollow);
    EXPECT_EQ(surface.pen(), before);
    EXPECT_EQ(surface.brush(), brushBefore);

    const LogicalPoint old[] = {{0, 0}, {5, 0}, {5, 5}};
    surface.setClipPolygon(old);
    setClipToFrame(surface, outline);
    ASSERT_TRUE(surface.clip());
    EXPECT_EQ(surface.clip()->logical, outline);
    EXPECT_EQ(surface.pen().style, PenStyle::Null);
    EXPECT_EQ(surface.brush().style, BrushStyle::Hollow);
    EXPECT_EQ(surface.calls().size(), 1u);  // nothing drawn
}

}  // namespace
}  // namespace tavu
