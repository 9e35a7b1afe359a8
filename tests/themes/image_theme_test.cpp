/*
 * Checks how a raster image is drawn on the window and on a printed page, how its band composition
 * is asked for, and how its descriptor is read. A fixture writes a small descriptor and band file,
 * reads the descriptor back and passes it to the drawing code; the tests then look at the calls
 * the recording surface kept and the messages shown. Pixel values come from a formula, so the
 * colour of a rectangle tells which band, line and column it was read from. The descriptor is
 * shared state: tests change it after writing, and drawing itself may rewrite its projection and
 * corner.
 */
#include "themes/image_theme.h"

#include "carto/projection.h"
#include "medium/raster_writer.h"
#include "themes/raster_runs.h"
#include "themes/theme_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace tavu {
namespace {

using Op = RecordingSurface::Op;
using Bands = std::vector<std::vector<std::uint8_t>>;

// Every test builds its own fixture, so recorded calls and messages start from nothing. The loops
// that try several cases build a new one in each pass for the same reason.
struct ImageFixture : test::ThemeFixture {
    ImageFixture() { surface.setOrigin({0, 800}); }

    // A descriptor of `lines` x `columns` pixels of `pixel` metres, the
    // upper-left pixel's centre at (x, y), and its band file.
    ImageDescriptor write(std::int32_t columns, std::int32_t lines, double pixel, double x,
                          double y, const Bands& bands, long header = 512)
    {
        medium::ImageDescriptorFields d;
        d.title = "Teste";
        d.cornerX = x;
        d.cornerY = y;
        d.pixelWidth = d.pixelHeight = pixel;
        // The same header length goes into the descriptor and in front of the bands. If the two
        // differed, every pixel would be read from a shifted place.
        d.headerLength = header;
        d.columns = columns;
        d.lines = lines;
        d.bandCount = int(bands.size());
        for (std::size_t i = 0; i < bands.size(); ++i)
            d.bandNames.push_back("Banda " + std::to_string(i + 1));
        std::string error;
        EXPECT_TRUE(medium::writeImageDescriptor(dir / "AREA" / "i.doi", d, error)) << error;
        EXPECT_TRUE(medium::writeImageBands(dir / "AREA" / "i.img", header, bands, error)) << error;
        // Tests draw from what the reader makes of the file, not from the fields set above, so
        // writer and reader must agree as well.
        auto read = readImageDescriptor(drives, "E:\\AREA\\i.doi");
        EXPECT_TRUE(read);
        // The checks here do not stop the test, since a fatal assertion cannot be used in a
        // function that returns a value. An empty descriptor is returned on failure so that
        // nothing unset is dereferenced.
        return read ? read->descriptor : ImageDescriptor{};
    }
    // The window is 1000 x 800 with its corner at (0, 0), and at scale 1 a metre is one logical
    // unit. The descriptor is passed by reference because drawing can change it, and a second call
    // then starts from the changed one.
    void draw(ImageDescriptor& d, double scale = 1)
    {
        drawImageTheme(context({0, 0, scale}, {0, 0, 1000, 800}), files, d);
    }
    // Returns copies in drawing order, so a result stays usable after the surface's calls are
    // cleared.
    std::vector<RecordingSurface::Call> calls(Op op) const
    {
        std::vector<RecordingSurface::Call> found;
        for (const auto& call : surface.calls())
            if (call.op == op)
                found.push_back(call);
        return found;
    }

    ThemeFiles files{"i.img", "i.doi"};
};

std::vector<std::uint8_t> pattern(std::int32_t columns, std::int32_t lines, int base)
{
    std::vector<std::uint8_t> band;
    for (std::int32_t l = 0; l < lines; ++l)
        for (std::int32_t c = 0; c < columns; ++c)
            band.push_back(std::uint8_t(base + 7 * l + c));
    return band;
}

// A grey composition names the same band in all three places. Bands are counted from 1.
ImageComposition grey(std::int16_t band)
{
    return {'c', {band, band, band}};
}

TEST(ImageThemeTest, TheUpperLeftPixelIsCentredOnTheCorner)
{
    ImageFixture f;
    ImageDescriptor d = f.write(2, 2, 100, 150, 350, {pattern(2, 2, 10)});
    d.composition = grey(1);
    f.draw(d);
    const auto rects = f.calls(Op::FillRectangle);
    ASSERT_EQ(rects.size(), 4u);
    // The corner (150, 350) is the pixel's centre, so half a pixel of 50 goes to each side: left
    // 100, top 400. Logical y grows upwards, which is why the second point has the smaller y.
    EXPECT_EQ(rects[0].points, (std::vector<LogicalPoint>{{100, 400}, {200, 300}}));
    EXPECT_EQ(rects[0].fill.colour, Colour::plain(10, 10, 10));  // plain grey
    EXPECT_EQ(rects[3].points, (std::vector<LogicalPoint>{{200, 300}, {300, 200}}));
    EXPECT_EQ(rects[3].fill.colour, Colour::plain(18, 18, 18));
}

TEST(ImageThemeTest, BandTwoStartsAfterTheHeaderAndBandOne)
{
    // 100 x 100 with a 512-byte header: band 2 starts at byte 512 + 10000.
    ImageFixture f;
    ImageDescriptor d =
        f.write(100, 100, 30, 15, 2985, {pattern(100, 100, 0), pattern(100, 100, 99)});
    // Both bands have the same size and differ only in their base, so reading from band 1 by
    // mistake would give 0 instead of 99 for the first pixel.
    d.composition = grey(2);
    // The window is 3000 units a side to hold all 100 x 100 pixels of 30 metres; the corner (15,
    // 2985) puts the image's edges at 0 and 3000.
    drawImageTheme(f.context({0, 0, 1}, {0, 0, 3000, 3000}), f.files, d);
    const auto rects = f.calls(Op::FillRectangle);
    ASSERT_EQ(rects.size(), 100u * 100u);
    const auto band2 = pattern(100, 100, 99);
    for (std::size_t i = 0; i < rects.size(); ++i)
        ASSERT_EQ(rects[i].fill.colour.rgb.red, band2[i]) << i;
}

TEST(ImageThemeTest, RectanglesGiveWayToPointsBelowADevicePixel)
{
    ImageFixture probe;
    const PixelSize pixel = logicalPixelSize(probe.surface);
    const std::int32_t side = std::min(pixel.x, pixel.y);
    // The two sizes stand on either side of the limit: a pixel as large as the smaller side of a
    // device pixel is drawn as points, and one unit more makes it a rectangle.
    for (std::int32_t size : {side, side + 1}) {
        ImageFixture f;
        ImageDescriptor d = f.write(4, 6, size, 10, 700, {pattern(4, 6, 0)});
        d.composition = grey(1);
        f.draw(d);
        if (size > side) {
            EXPECT_EQ(f.calls(Op::FillRectangle).size(), 24u);
            continue;
        }
        EXPECT_TRUE(f.calls(Op::FillRectangle).empty());
        const auto rows = f.calls(Op::Pixels);
        ASSERT_FALSE(rows.empty());
        EXPECT_LT(rows.size(), 6u);  // lines on a device row already drawn are skipped
        // No device row is negative, so the first row passes the comparison. After that each row
        // is compared with the one before it, which is enough because lines are drawn in order.
        std::int32_t previous = -1;
        for (const auto& row : rows) {
            const std::int32_t device = f.surface.toDevice(row.points[0]).y;
            EXPECT_NE(device, previous);
            previous = device;
            // One call carries a whole image line, here its 4 columns, and its first point is the
            // pixel's centre at x = 10, not its left edge.
            ASSERT_EQ(row.points.size(), 4u);
            EXPECT_EQ(row.points[0].x, 10);
            EXPECT_TRUE(row.colours[0].paletteRelative);  // points take the palette's grey
        }
    }
}

TEST(ImageThemeTest, TheSameBandInRedGreenAndBlueLooksLikeItsGrey)
{
    std::vector<std::vector<RecordingSurface::Call>> drawn;
    // Band 2 has base 40 while the others have 0 and 80, so taking a wrong band for any of the
    // three colours would show as a difference.
    for (ImageComposition composition : {grey(2), ImageComposition{'r', {2, 2, 2}}}) {
        ImageFixture f;
        ImageDescriptor d = f.write(30, 20, 10, 5, 500,
                                    {pattern(30, 20, 0), pattern(30, 20, 40), pattern(30, 20, 80)});
        d.composition = composition;
        f.draw(d);
        drawn.push_back(f.calls(Op::Pixels));
    }
    // Without this check two empty drawings would count as equal. It also confirms that pixels of
    // 10 metres are drawn as points here.
    ASSERT_FALSE(drawn[0].empty());
    ASSERT_EQ(drawn[0].size(), drawn[1].size());
    for (std::size_t i = 0; i < drawn[0].size(); ++i) {
        EXPECT_EQ(drawn[0][i].points, drawn[1][i].points);
        EXPECT_EQ(drawn[0][i].colours, drawn[1][i].colours);
    }
}

TEST(ImageThemeTest, ColourCompositionsTakeEachBandsLine)
{
    ImageFixture f;
    ImageDescriptor d =
        f.write(2, 2, 100, 50, 750, {pattern(2, 2, 0), pattern(2, 2, 40), pattern(2, 2, 80)});
    d.composition = {'r', {3, 1, 2}};
    f.draw(d);
    const auto rects = f.calls(Op::FillRectangle);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[2].fill.colour, Colour::nearest(87, 7, 47));  // line 1, column 0
}

TEST(ImageThemeTest, AShortFileIsDrawnAsFarAsItGoes)
{
    ImageFixture f;
    ImageDescriptor d = f.write(4, 2, 100, 50, 750, {pattern(4, 2, 0)});
    d.composition = grey(1);
    d.lines = 1000000;  // far more than the file holds
    std::string bytes = test::readFile(f.dir / "AREA" / "i.img");
    bytes.resize(bytes.size() - 2);  // line 1 keeps two of its four pixels
    test::writeFile(f.dir / "AREA" / "i.img", bytes);
    f.draw(d);
    const auto rects = f.calls(Op::FillRectangle);
    ASSERT_EQ(rects.size(), 6u);
    EXPECT_EQ(rects.back().points[1], (LogicalPoint{200, 600}));
}

TEST(ImageThemeTest, LinesFarAboveTheWindowAreNotWalkedThrough)
{
    // Two thousand million lines claimed, the corner far above the window:
    // the lines that could show lie past the end of the file.
    ImageFixture f;
    // With pixels of 100 metres the window is about 1e11 / 100 = 1e9 lines below the corner. At 4
    // bytes a line that is some 4e9 bytes into the band, more than a signed 32-bit offset can
    // hold.
    ImageDescriptor d = f.write(4, 2, 100, 50, 1e11, {pattern(4, 2, 0)});
    d.composition = grey(1);
    d.lines = 2000000000;
    f.draw(d);
    EXPECT_TRUE(f.surface.calls().empty());
    d.pixelWidth = d.pixelHeight = 1;  // points
    f.draw(d);
    EXPECT_TRUE(f.surface.calls().empty());
}

TEST(ImageThemeTest, OnlyBandSequentialImagesAreDrawnAndTheOthersSaidOnce)
{
    for (const char* layout : {"BIP", "BIL", "XYZ"}) {
        ImageFixture f;
        ImageDescriptor d = f.write(2, 2, 100, 50, 750, {pattern(2, 2, 0)});
        d.composition = grey(1);
        d.layout = layout;
        f.draw(d);
        f.draw(d);
        EXPECT_TRUE(f.surface.calls().empty());
        // Two drawings give one message for BIP and BIL, and none for a layout name that is not
        // recognised. In all three cases nothing is drawn.
        EXPECT_EQ(f.ui.messages().size(), std::string(layout) == "XYZ" ? 0u : 1u) << layout;
    }
}

TEST(ImageThemeTest, AMissingImageFileIsReportedAtEveryDrawing)
{
    ImageFixture f;
    ImageDescriptor d = f.write(2, 2, 100, 50, 750, {pattern(2, 2, 0)});
    d.composition = grey(1);
    std::filesystem::remove(f.dir / "AREA" / "i.img");
    f.draw(d);
    f.draw(d);
    // Unlike an unsupported layout, a missing file is not remembered as already reported: two
    // drawings give two messages.
    ASSERT_EQ(f.ui.messages().size(), 2u);
    EXPECT_EQ(f.ui.messages()[0].text, "Nao foi encontrado o arquivo com a imagem !");
    EXPECT_EQ(f.ui.messages()[0].caption, "Display de Imagem");
}

TEST(ImageThemeTest, AnImageOfAnotherProjectionIsMovedByItsCornerOnce)
{
    ImageFixture f;
    // A UTM image (central meridian -45, WGS 84) on a polyconic area (-54, SAD 69).
    ImageDescriptor d = f.write(2, 2, 100, 500000, 7500000, {pattern(2, 2, 0)});
    d.composition = grey(1);
    d.centralMeridian = -45;
    d.ellipsoid = 3;
    Projection area;
    ASSERT_EQ(selectEllipsoid(area, 2, -54, 0), 0);
    Projection utm;
    ASSERT_EQ(selectEllipsoid(utm, 3, -45, 0), 0);
    double lon = 0, lat = 0, x = 0, y = 0;
    // The expected corner is worked out by the same route the image must take: from UTM to
    // longitude and latitude, then forward into the area's polyconic projection.
    utmInverse(utm, 500000, 7500000, lon, lat);
    polyconicForward(area, lon, lat, x, y);

    // The window starts 500 units left of and below the converted corner, so that corner falls on
    // (500, 500) and the first rectangle, half a pixel further out, on (450, 550).
    RenderContext context = f.context({x - 500, y - 500, 1}, {0, 0, 1000, 800});
    context.projection = area;
    context.forward = polyconicForward;
    context.inverse = polyconicInverse;
    context.projectionName = "POLIC";
    drawImageTheme(context, f.files, d);
    // The descriptor now names the area's projection. That is what keeps the next drawing from
    // converting the corner again, which would take polyconic coordinates for UTM ones.
    EXPECT_EQ(d.projection, "POLIC");
    EXPECT_DOUBLE_EQ(d.cornerX, x);
    EXPECT_DOUBLE_EQ(d.cornerY, y);
    EXPECT_FLOAT_EQ(d.pixelWidth, 100);  // sizes are not converted
    const auto first = f.calls(Op::FillRectangle);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].points[0], (LogicalPoint{450, 550}));
    f.surface.clearCalls();
    drawImageTheme(context, f.files, d);
    EXPECT_DOUBLE_EQ(d.cornerX, x);
    EXPECT_EQ(f.calls(Op::FillRectangle).size(), 4u);

    // A projection that cannot be set up leaves the image out.
    d.projection = "MERCATOR";
    f.surface.clearCalls();
    drawImageTheme(context, f.files, d);
    EXPECT_TRUE(f.surface.calls().empty());
}

TEST(ImagePlotTest, ThePrinterAlwaysFillsRectanglesInPlainColoursOffsetOnThePage)
{
    ImageFixture f;
    // Pixels too small for rectangles on the window.
    ImageDescriptor d =
        f.write(3, 2, 10, 100, 300, {pattern(3, 2, 0), pattern(3, 2, 40), pattern(3, 2, 80)});
    d.composition = {'r', {1, 2, 3}};
    const PageTransform page{0, 0, 1, 1000, 800, 20, 40};
    plotImageTheme(f.context(page.map(), {0, 0, 1000, 800}), page, f.files, d);
    const auto rects = f.calls(Op::FillRectangle);
    ASSERT_EQ(rects.size(), 6u);
    // The pixel centred on (100, 300) spans x 95 to 105 and y 305 to 295. The page offset adds 20
    // to x and takes 40 from y, giving 115 to 125 and 265 to 255.
    EXPECT_EQ(rects[0].points, (std::vector<LogicalPoint>{{115, 265}, {125, 255}}));
    EXPECT_EQ(rects[0].fill.colour, Colour::plain(0, 40, 80));
    EXPECT_TRUE(f.calls(Op::Pixels).empty());
}

// Answers the composition questions from a script.
struct ScriptedAsker : ImageCompositionAsker {
    std::optional<char> kind;
    std::optional<int> greyBand;
    std::optional<std::array<int, 3>> colourBands;
    std::vector<std::string> asked;

    std::optional<char> askKind() override
    {
        asked.push_back("kind");
        return kind;
    }
    std::optional<int> askGreyBand(const std::vector<std::string>& names) override
    {
        asked.push_back("grey " + std::to_string(names.size()));
        return greyBand;
    }
    std::optional<std::array<int, 3>> askColourBands(const std::vector<std::string>& names) override
    {
        asked.push_back("colour " + std::to_string(names.size()));
        return colourBands;
    }
};

TEST(ImageSetupTest, TheDialogsComposeTheImage)
{
    struct Case {
        int bands;
        ScriptedAsker asker;
        std::vector<std::string> asked;
        std::optional<ImageComposition> result;
    };
    std::deque<Case> cases;
    // The arguments are the band count, the three scripted answers, the questions expected and the
    // composition expected, where no composition means that the setup gives up.
    auto add = [&](int bands, std::optional<char> kind, std::optional<int> grey,
                   std::optional<std::array<int, 3>> colour, std::vector<std::string> asked,
                   std::optional<ImageComposition> result) {
        Case c{bands, {}, std::move(asked), result};
        c.asker.kind = kind;
        c.asker.greyBand = grey;
        c.asker.colourBands = colour;
        cases.push_back(std::move(c));
    };
    add(1, 'c', std::nullopt, std::nullopt, {"kind"}, grey(1));  // one band: no band dialog
    add(3, 'c', 2, std::nullopt, {"kind", "grey 3"}, grey(2));
    add(3, 'c', std::nullopt, std::nullopt, {"kind", "grey 3"}, std::nullopt);
    // Band 4 of 3 is refused and ends the setup just as a cancelled dialog does.
    add(3, 'c', 4, std::nullopt, {"kind", "grey 3"}, std::nullopt);
    // A band may serve for more than one colour: 3, 3, 1 is accepted as it is.
    add(3, 'r', std::nullopt, std::array{3, 3, 1}, {"kind", "colour 3"},
        ImageComposition{'r', {3, 3, 1}});
    add(3, 'r', std::nullopt, std::nullopt, {"kind", "colour 3"}, std::nullopt);
    add(3, std::nullopt, std::nullopt, std::nullopt, {"kind"}, std::nullopt);
    for (Case& c : cases) {
        ImageFixture f;
        Bands bands(std::size_t(c.bands), pattern(2, 2, 0));
        f.write(2, 2, 100, 0, 0, bands);
        const auto d = setupImageTheme(f.ui, {}, f.drives, "E:\\AREA\\i.doi", c.asker);
        EXPECT_EQ(c.asker.asked, c.asked);
        ASSERT_EQ(bool(d), bool(c.result));
        if (d) {
            EXPECT_EQ(d->composition.kind, c.result->kind);
            EXPECT_EQ(d->composition.bands, c.result->bands);
        }
        // Giving up in a dialog is not an error, so no message is shown for it.
        EXPECT_TRUE(f.ui.messages().empty());
    }
    ImageFixture f;
    ScriptedAsker asker;
    EXPECT_FALSE(setupImageTheme(f.ui, {}, f.drives, "E:\\AREA\\none.doi", asker));
    ASSERT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(f.ui.messages()[0].text, "Nao foi encontrado o arquivo .DOI !");
    // The descriptor is read before the first question, so a missing one leads to a message and no
    // dialog.
    EXPECT_TRUE(asker.asked.empty());
}

TEST(ImageDescriptorTest, OverlongLinesAreCutToTheirFields)
{
    ImageFixture f;
    f.write(2, 2, 100, 0, 0, {pattern(2, 2, 0)});
    std::string text = test::readFile(f.dir / "AREA" / "i.doi");
    // The title holds no "UTM", so the first match is the projection field. Of the 15 characters
    // put there 10 are kept.
    text.replace(text.find("UTM"), 3, "UTMUTMUTMUTMUTM");
    text.replace(text.find("Banda 1"), 7, std::string(300, 'b'));
    test::writeFile(f.dir / "AREA" / "i.doi", text);
    const auto read = readImageDescriptor(f.drives, "E:\\AREA\\i.doi");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->descriptor.projection, "UTMUTMUTMU");
    // The cut-off rest of a long line is dropped and not read as the next line; otherwise the
    // fields after the projection would move down and the column count would be wrong.
    EXPECT_EQ(read->descriptor.columns, 2);
    ASSERT_EQ(read->bandNames.size(), 1u);
    EXPECT_EQ(read->bandNames[0], std::string(80, 'b'));
}

}  // namespace
}  // namespace tavu
