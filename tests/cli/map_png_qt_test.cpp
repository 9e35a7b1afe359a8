#include "cli/map_fixture.h"
#include "cli/qt_map_picture.h"
#include "themes/legend_sheet.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using MapPngTest = test::MapCommandFixture;

// The picture is the client area as drawn: its size in pixels, white where
// nothing is, the state filled in the chosen palette's red, the river in
// its pen, at the place the view gives them (2540 dpi: a pixel a unit).
TEST_F(MapPngTest, DrawsTheClientAreaAsTheWindowShowsIt)
{
    QtMapPictures qt;
    pictures = &qt;
    const auto png = work / "map.png";
    // Panned up 100.7 pixels, then resized to a client as wide (the same
    // scale): the equator runs 100 pixels above the bottom.
    ASSERT_EQ(run({"--area", "E:0", "--dpi", "2540", "--themes", "0,1", "pan", "0", "400", "0",
                   "299.3", "palette", "vermelho.pal", "resize", "1000", "500", "--png",
                   png.string()}),
              0)
        << err.str();
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string())));
    EXPECT_EQ(image.size(), QSize(1000, 500));
    EXPECT_EQ(image.dotsPerMeterX(), 100000);
    const auto at = [&](int x, int heightAboveBottom) {
        return image.pixelColor(x, 500 - heightAboveBottom).name().toStdString();
    };
    EXPECT_EQ(at(250, 150), "#c80000") << "inside the state";
    EXPECT_EQ(at(250, 300), "#ffffff") << "above it";
    EXPECT_EQ(at(20, 100), "#ffffff") << "west of the river and its round cap";
    // The river is 30 units (pixels) wide, centred on the equator's row.
    EXPECT_EQ(at(60, 100), "#0000ff");
    EXPECT_EQ(at(60, 90), "#0000ff");
    EXPECT_EQ(at(60, 130), "#ffffff");
}

// The legend window's image: as wide as the client, a line height for each
// of its lines, the samples in their colours, the symbol of the library in
// the working directory.
TEST_F(MapPngTest, ALegendStepWritesTheLegendWindowsImage)
{
    QtMapPictures qt;
    pictures = &qt;
    addPointThemes();
    const auto png = work / "legenda.png";
    ASSERT_EQ(run({"--area", "E:0", "--themes", "2,3", "legend", png.string()}), 0) << err.str();
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string())));
    auto measuring = qt.makeLegend(1, 1, 96);
    const LegendMetrics m = legendMetricsOf(measuring->surface());
    // 1 + the names' title + the marks' title and two samples.
    EXPECT_EQ(image.size(), QSize(1000, 5 * m.lineHeight));
    // The fill sample on line 3, its box from x = cw to 3 cw.
    EXPECT_EQ(image.pixelColor(2 * m.charWidth, 4 * m.lineHeight + m.lineHeight / 2).name(),
              "#cc0000") << "(200, 0, 0) as the system palette's nearest";
    // The symbol's bar on line 2, from (cw, row) across the box.
    bool green = false;
    for (int x = m.charWidth; x <= 2 * m.charWidth; ++x)
        green = green || image.pixelColor(x, 3 * m.lineHeight).green() > 0;
    EXPECT_TRUE(green);
}

// Asked for both, the pass runs on each surface; its messages are given once.
TEST_F(MapPngTest, AskedForAPictureAndARecordTheUserHearsOnce)
{
    QtMapPictures qt;
    pictures = &qt;
    std::filesystem::remove(medium / "tavu/aest/EQUADOR/rios.leg");
    ASSERT_EQ(run({"--area", "E:0", "--themes", "0", "--png", (work / "m.png").string(),
                   "--record", (work / "m.txt").string()}),
              0);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(work / "m.png"));
    EXPECT_TRUE(std::filesystem::exists(work / "m.txt"));
    EXPECT_EQ(run({"--area", "E:0", "--png", (work / "no/such/dir/m.png").string()}), 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace tavu
