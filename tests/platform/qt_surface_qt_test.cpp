#include "platform/qt_surface.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tavu {
namespace {

// 254 dpi: at 0.01 mm one logical unit is a tenth of a pixel, so 1000 units
// are 100 pixels.
constexpr int kDotsPerMetre = 10000;
constexpr int kWidth = 400;
constexpr int kHeight = 300;

QImage whiteImage(int dotsPerMetre = kDotsPerMetre)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    return image;
}

bool inked(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The map window's surface: 0.01 mm, y up from the bottom edge.
struct MapSurface {
    explicit MapSurface(QImage& image) : surface(image, MappingMode::HundredthMillimetre, true)
    {
        surface.setOrigin({0, kHeight});
    }
    QtSurface surface;
};

TEST(QtSurfaceTest, YPointsUpAndThousandUnitsAreTenMillimetres)
{
    QImage image = whiteImage();
    {
        MapSurface map(image);
        map.surface.setPixel({500, 2900}, Colour::plain(0, 0, 0));
        map.surface.moveTo({1000, 1000});
        map.surface.lineTo({2000, 1000});
    }
    // High y lands near the top.
    EXPECT_TRUE(inked(image, 50, 10));
    EXPECT_FALSE(inked(image, 50, kHeight - 10));

    int first = -1, last = -1;
    for (int x = 0; x < kWidth; ++x) {
        if (inked(image, x, 200)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    EXPECT_NEAR(first, 100, 1);
    EXPECT_NEAR(last - first, 100, 1);
}

TEST(QtSurfaceTest, PenWidthIsInLogicalUnits)
{
    QImage image = whiteImage();
    {
        MapSurface map(image);
        map.surface.setPen({PenStyle::Solid, 50, Colour::plain(0, 0, 0)});  // 0.5 mm: 5 pixels
        map.surface.moveTo({1000, 1500});
        map.surface.lineTo({3000, 1500});
    }
    int rows = 0;
    for (int y = 0; y < kHeight; ++y)
        rows += inked(image, 200, y);
    EXPECT_NEAR(rows, 5, 1);
}

TEST(QtSurfaceTest, FilledRectanglesThatShareAnEdgeDoNotOverlap)
{
    QImage image = whiteImage();
    {
        MapSurface map(image);
        const Brush red{BrushStyle::Solid, Colour::plain(255, 0, 0)};
        const Brush blue{BrushStyle::Solid, Colour::plain(0, 0, 255)};
        map.surface.fillRectangle({0, 0}, {1000, 1000}, red);
        map.surface.fillRectangle({1000, 1000}, {2000, 0}, blue);
    }
    // Device columns 0..99 and 100..199, rows 200..299.
    EXPECT_EQ(image.pixel(99, 250), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(100, 250), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(199, 299), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(200, 250), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(50, 199), qRgb(255, 255, 255));
}

// Where the lines of a horizontal hatch start, down one column.
std::vector<int> hatchLineStarts(const QImage& image, int x)
{
    std::vector<int> starts;
    for (int y = 1; y < kHeight; ++y)
        if (inked(image, x, y) && !inked(image, x, y - 1))
            starts.push_back(y);
    return starts;
}

TEST(QtSurfaceTest, HatchesKeepTheirScreenSizeOnFinerDevices)
{
    struct Case {
        int dotsPerMetre;
        double spacing;  // eight pixels of a 96-dpi screen
    } cases[] = {{3780, 8}, {kDotsPerMetre, 8 * 254 / 96.0}};
    for (const Case& c : cases) {
        QImage image = whiteImage(c.dotsPerMetre);
        {
            QtSurface surface(image, MappingMode::Pixels, false);
            surface.setPen(Pen::null());
            surface.setBrush({BrushStyle::Horizontal, Colour::plain(0, 0, 0)});
            surface.rectangle({0, 0}, {kWidth, kHeight});
        }
        const std::vector<int> starts = hatchLineStarts(image, 123);
        ASSERT_GE(starts.size(), 5u) << c.dotsPerMetre;
        const double spacing = double(starts.back() - starts.front()) / double(starts.size() - 1);
        EXPECT_NEAR(spacing, c.spacing, 0.5) << c.dotsPerMetre;
        EXPECT_EQ(image.pixel(123, (starts[0] + starts[1]) / 2), qRgb(255, 255, 255));
    }
}

TEST(QtSurfaceTest, HatchGapsFollowTheBackgroundMode)
{
    for (const BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent}) {
        QImage image = whiteImage(3780);
        {
            QtSurface surface(image, MappingMode::Pixels, false);
            surface.setPen(Pen::null());
            surface.setBackgroundColour(Colour::plain(180, 255, 180));
            surface.setBackgroundMode(mode);
            surface.setBrush({BrushStyle::Horizontal, Colour::plain(0, 0, 0)});
            surface.rectangle({0, 0}, {kWidth, kHeight});
        }
        const std::vector<int> starts = hatchLineStarts(image, 50);
        ASSERT_GE(starts.size(), 2u);
        const QRgb gap = image.pixel(50, (starts[0] + starts[1]) / 2);
        EXPECT_EQ(gap, mode == BackgroundMode::Opaque ? qRgb(180, 255, 180) : qRgb(255, 255, 255));
    }
}

TEST(QtSurfaceTest, PathsFillOddEvenSoAnInnerRingIsAHole)
{
    QImage image = whiteImage();
    {
        MapSurface map(image);
        map.surface.setPen(Pen::null());
        map.surface.setBrush({BrushStyle::Solid, Colour::plain(0, 0, 0)});
        const std::vector<std::vector<LogicalPoint>> rings{
            {{500, 500}, {2500, 500}, {2500, 2500}, {500, 2500}},
            {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}}};
        map.surface.beginPath();
        for (const auto& ring : rings) {
            map.surface.moveTo(ring[0]);
            for (std::size_t i = 1; i < ring.size(); ++i)
                map.surface.lineTo(ring[i]);
        }
        map.surface.endPath();
        map.surface.strokeAndFillPath();
    }
    // Logical (1500, 1500) is device (150, 150); (750, 1500) is (75, 150).
    EXPECT_FALSE(inked(image, 150, 150));
    EXPECT_TRUE(inked(image, 75, 150));
    EXPECT_FALSE(inked(image, 30, 150));
}

TEST(QtSurfaceTest, TextIsUprightAndHangsBelowItsReferencePoint)
{
    QImage image = whiteImage();
    {
        MapSurface map(image);
        map.surface.setFont({"Liberation Serif", -400});  // a 40-pixel em
        map.surface.text({1000, 2000}, "T");  // device (100, 100)
    }
    int top = kHeight, bottom = -1, widestRow = -1, widest = 0;
    for (int y = 0; y < kHeight; ++y) {
        int ink = 0;
        for (int x = 0; x < kWidth; ++x)
            ink += inked(image, x, y);
        if (ink == 0)
            continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        if (ink > widest) {
            widest = ink;
            widestRow = y;
        }
    }
    ASSERT_GE(bottom, 0) << "no ink";
    EXPECT_GE(top, 100);
    EXPECT_LT(bottom, 150);
    // The bar of an upright T is at the top of its ink.
    EXPECT_LT(widestRow, (top + bottom) / 2);
}

TEST(QtSurfaceTest, ClipPolygonKeepsDrawingInside)
{
    // Device (100, 200), (300, 200), (100, 0).
    const std::vector<LogicalPoint> triangle{{1000, 1000}, {3000, 1000}, {1000, 3000}};
    QImage image = whiteImage();
    {
        MapSurface map(image);
        map.surface.setPen(Pen::null());
        map.surface.setBrush({BrushStyle::Solid, Colour::plain(0, 0, 0)});
        map.surface.setClipPolygon(triangle);
        map.surface.rectangle({0, 0}, {4000, 3000});
    }
    EXPECT_TRUE(inked(image, 120, 180));
    EXPECT_FALSE(inked(image, 280, 20));  // inside the box, outside the triangle
    EXPECT_FALSE(inked(image, 50, 250));

    QImage cleared = whiteImage();
    {
        MapSurface map(cleared);
        map.surface.setBrush({BrushStyle::Solid, Colour::plain(0, 0, 0)});
        map.surface.setClipPolygon(triangle);
        map.surface.clearClip();
        map.surface.rectangle({0, 0}, {4000, 3000});
    }
    EXPECT_TRUE(inked(cleared, 280, 20));
}

}  // namespace
}  // namespace tavu

namespace tavu {
namespace {

// The same raster calls on a 32-bit image (written straight into its
// scanlines) and on a 24-bit one (through the painter).
void drawRasterCalls(DrawSurface& surface)
{
    const Brush green{BrushStyle::Solid, Colour::plain(0, 200, 0)};
    surface.fillRectangle({-500, 2000}, {1234, 1000}, green);   // reaches past the left edge
    surface.fillRectangle({3000, 3500}, {4500, 2500}, green);   // past the top and right
    const std::vector<std::int32_t> xs{-40, 5, 6, 14, 20, 37, 3999, 4100};
    const std::vector<Colour> colours{Colour::plain(1, 2, 3),   Colour::plain(9, 9, 9),
                                      Colour::plain(200, 0, 0), Colour::plain(200, 0, 0),
                                      Colour::plain(0, 0, 250), Colour::nearest(10, 200, 30),
                                      Colour::plain(7, 7, 7),   Colour::plain(8, 8, 8)};
    surface.setPixels(100, xs, colours);  // 5 and 6 fall on one device pixel: the later wins
    surface.setPixels(-5, xs, colours);   // below the image: nothing
}

TEST(QtSurfaceTest, RasterRowsAndFillsDrawTheSamePixelsStraightOrThroughThePainter)
{
    QImage direct = whiteImage();
    QImage painted(kWidth, kHeight, QImage::Format_RGB888);
    painted.setDotsPerMeterX(kDotsPerMetre);
    painted.setDotsPerMeterY(kDotsPerMetre);
    painted.fill(Qt::white);
    {
        MapSurface a(direct), b(painted);
        drawRasterCalls(a.surface);
        drawRasterCalls(b.surface);
    }
    const QImage through = painted.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += direct.pixel(x, y) != through.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(direct.pixel(1, kHeight - 10), qRgb(200, 0, 0));
    EXPECT_EQ(direct.pixel(0, 150), qRgb(0, 200, 0));
    EXPECT_EQ(direct.pixel(399, 0), qRgb(0, 200, 0));
}

TEST(QtSurfaceTest, RasterCallsKeepToTheClip)
{
    QImage image = whiteImage();
    {
        MapSurface map(image);
        const std::vector<LogicalPoint> clip{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
        map.surface.setClipPolygon(clip);
        map.surface.fillRectangle({0, 0}, {2000, 2000}, {BrushStyle::Solid, Colour::plain(0, 0, 200)});
        const std::vector<std::int32_t> xs{500, 1500};
        const std::vector<Colour> colours{Colour::plain(200, 0, 0), Colour::plain(200, 0, 0)};
        map.surface.setPixels(500, xs, colours);
    }
    EXPECT_EQ(image.pixel(50, 250), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(150, 250), qRgb(255, 255, 255));  // the pixel outside the clip
    EXPECT_EQ(image.pixel(10, 290), qRgb(0, 0, 200));
    EXPECT_EQ(image.pixel(150, 150), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace tavu

namespace tavu {
namespace {

// A raster's fills gathered into one picture (the surface is not a 32-bit
// image, so it gathers) cover the device pixels the same fills cover one by
// one: on a device coarser than the logical units (the picture's pixels are
// the device's) and on one finer (a picture pixel a logical unit), with the
// pixels nothing fills left as they were.
TEST(QtSurfaceTest, RasterFillsGatheredIntoOnePictureCoverThePixelsTheyCoverOneByOne)
{
    struct Case {
        const char* name;
        int dotsPerMetre;
        MappingMode mode;
    };
    const Case cases[] = {{"254 dpi, 0.01 mm", kDotsPerMetre, MappingMode::HundredthMillimetre},
                          {"1270 dpi, 0.1 mm", 50000, MappingMode::TenthMillimetre}};
    for (const Case& c : cases) {
        QImage direct = whiteImage(c.dotsPerMetre);
        QImage gathered(kWidth, kHeight, QImage::Format_RGB888);
        gathered.setDotsPerMeterX(c.dotsPerMetre);
        gathered.setDotsPerMeterY(c.dotsPerMetre);
        gathered.fill(Qt::white);
        {
            QtSurface a(direct, c.mode, true), b(gathered, c.mode, true);
            a.setOrigin({0, kHeight});
            b.setOrigin({0, kHeight});
            const LogicalPoint corner = b.toLogical({0, kHeight}), opposite = b.toLogical({kWidth, 0});
            b.beginPicture(corner, opposite);
            for (QtSurface* s : {&a, &b}) {
                const LogicalPoint o = s->toLogical({10, kHeight - 10});  // near the bottom left
                const LogicalPoint step = s->toLogical({47, kHeight - 33});
                const std::int32_t w = step.x - o.x, h = step.y - o.y;
                // Runs of three colours in rows, a gap between two, one past the right edge.
                const Colour colours[] = {Colour::plain(200, 0, 0), Colour::plain(0, 150, 0),
                                          Colour::nearest(10, 20, 240)};
                for (int row = 0; row < 6; ++row)
                    for (int run = 0; run < 12; ++run)
                        if (run != 4)
                            s->fillRectangle({o.x + run * w, o.y + row * h},
                                             {o.x + (run + 1) * w, o.y + (row + 1) * h},
                                             {BrushStyle::Solid, colours[(row + run) % 3]});
            }
            // Held in the picture until it ends.
            EXPECT_EQ(gathered.pixel(20, kHeight - 12), qRgb(255, 255, 255)) << c.name;
            b.endPicture();
        }
        const QImage through = gathered.convertToFormat(QImage::Format_RGB32);
        int differing = 0, filled = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                differing += direct.pixel(x, y) != through.pixel(x, y);
                filled += direct.pixel(x, y) != qRgb(255, 255, 255);
            }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_GT(filled, 10000) << c.name;
        EXPECT_EQ(through.pixel(10 + 4 * 37 + 18, kHeight - 12), qRgb(255, 255, 255)) << c.name;
    }
}

}  // namespace
}  // namespace tavu
