#include "platform/drawing_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavu {
namespace {

TEST(DrawingRecordTest, WritesEachCallWithThePenBrushAndClipItIsDrawnWith)
{
    RecordingSurface surface({MappingMode::HundredthMillimetre, 96, 96, 100, 100, true});
    Palette palette = systemPalette();
    palette[7] = {10, 20, 30};
    surface.setPalette(palette);

    std::vector<LogicalPoint> line = {{0, 0}, {10, 5}, {20, 0}};
    surface.setPen({PenStyle::Dash, 3, Colour::plain(255, 0, 0)});
    surface.polyline(line);
    surface.moveTo({1, 2});
    surface.lineTo({3, 4});  // same pen: no pen line
    std::vector<LogicalPoint> lone = {{5, 5}};
    surface.polyline(lone);  // fewer than two points: left out
    surface.setBrush({BrushStyle::DiagonalCross, Colour::nearest(11, 19, 31)});
    surface.polygon(line);
    surface.fillRectangle({0, 0}, {4, 4}, {BrushStyle::Solid, Colour::plain(1, 2, 3)});
    surface.setPixel({9, 9}, Colour::nearest(9, 21, 29));
    std::vector<LogicalPoint> box = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    surface.setClipPolygon(box);
    surface.setPen(Pen::null());
    surface.setBrush(Brush::hollow());
    surface.beginPath();
    surface.moveTo({0, 0});
    surface.lineTo({8, 0});
    surface.lineTo({8, 8});
    surface.moveTo({2, 2});
    surface.lineTo({4, 2});
    surface.endPath();
    surface.strokeAndFillPath();
    surface.beginPath();
    surface.endPath();
    surface.strokePath();  // an empty path: left out
    surface.clearClip();
    surface.setFont({"Times New Roman", -120});
    surface.text({30, 40}, "S\xe3o Paulo");

    EXPECT_EQ(drawingRecord(surface),
              "pen dash 3 255 0 0\n"
              "polyline 3 0 0 10 5 20 0\n"
              "line 1 2 3 4\n"
              "brush diagcross 10 20 30\n"
              "polygon 3 0 0 10 5 20 0\n"
              "fillrect 0 0 4 4 1 2 3\n"
              "pixel 9 9 10 20 30\n"
              "clip 4 0 0 50 0 50 50 0 50\n"
              "pen null 0 0 0 0\n"
              "brush null 0 0 0\n"
              "path strokefill 2 3 0 0 8 0 8 8 2 2 2 4 2\n"
              "clip none\n"
              "text 30 40 -120 \"S\xc3\xa3o Paulo\"\n");
}

}  // namespace
}  // namespace tavu
