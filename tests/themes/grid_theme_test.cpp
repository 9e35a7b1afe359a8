#include "themes/grid_theme.h"

#include "carto/projection.h"
#include "medium/raster_writer.h"
#include "themes/grid_descriptor.h"
#include "themes/raster_runs.h"
#include "themes/theme_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace tavu {
namespace {

using Op = RecordingSurface::Op;
using medium::GridDescriptorFields;
using medium::GridFileHeader;

struct GridFixture : test::ThemeFixture {
    GridFixture() { surface.setOrigin({0, 800}); }

    void writeGrid(const GridDescriptorFields& d, const GridFileHeader& h,
                   const std::vector<std::int32_t>& values)
    {
        std::string error;
        ASSERT_TRUE(medium::writeGridDescriptor(dir / "AREA" / "g.dog", d, error)) << error;
        ASSERT_TRUE(medium::writeGridFile(dir / "AREA" / "g.grd", h, values, error)) << error;
    }
    // One metre a logical unit, the view's corner at the world's origin.
    void draw(double scale = 1) { drawGridTheme(context({0, 0, scale}, {0, 0, 1000, 800}), files); }

    std::vector<RecordingSurface::Call> calls(Op op) const
    {
        std::vector<RecordingSurface::Call> found;
        for (const auto& call : surface.calls())
            if (call.op == op)
                found.push_back(call);
        return found;
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages())
            texts.push_back(m.caption + ": " + m.text);
        return texts;
    }
    Colour entry(int position) const { return {surface.palette()[std::size_t(position)], false}; }

    ThemeFiles files{"g.grd", "g.dog"};
};

GridDescriptorFields projected(int type, std::vector<double> limits = {})
{
    return {"Teste", "UTM", type, std::move(limits), "0"};
}

TEST(ClassifyValueTest, GivesThePositionOfTheFirstLimitNotBelowTheValue)
{
    const std::vector<double> limits{10, 20, 30};
    const std::pair<int, int> cases[] = {{5, 0}, {10, 0}, {11, 1}, {30, 2}, {31, 3}};
    for (auto [value, klass] : cases)
        EXPECT_EQ(classifyValue(value, limits), klass) << value;
    EXPECT_EQ(classifyValue(-5, {}), 0);
}

TEST(GridThemeTest, OrderFieldChoosesRowsAndColumns)
{
    // A = 3, B = 5: order -1 gives 3 rows of 5 columns, any other 5 rows of 3.
    for (int order : {-1, 0, 7}) {
        GridFixture f;
        f.writeGrid(projected(0), {2, 1, 3, 5, order, 100, 0, 0, 0},
                    std::vector<std::int32_t>(15, 1));
        f.draw();
        const auto rects = f.calls(Op::FillRectangle);
        const std::size_t rows = order == -1 ? 3 : 5;
        const std::int32_t width = order == -1 ? 500 : 300;
        ASSERT_EQ(rects.size(), rows) << order;  // each row one run of one colour
        for (std::size_t r = 0; r < rows; ++r) {
            const std::int32_t bottom = std::int32_t(r) * 100;
            EXPECT_EQ(rects[r].points, (std::vector<LogicalPoint>{{0, bottom + 100}, {width, bottom}}));
        }
    }
}

TEST(GridThemeTest, PalettePositionsAndEmptyCellsOfTypeZero)
{
    GridFixture f;
    // Row 0 (south): 1 1 0; row 1: 2 300 2.
    f.writeGrid(projected(0), {2, 1, 2, 3, -1, 100, 0, 0, 0}, {1, 1, 0, 2, 300, 2});
    f.draw();
    const auto rects = f.calls(Op::FillRectangle);
    ASSERT_EQ(rects.size(), 3u);
    // Value 1 is entry 0; two equal cells side by side are one rectangle.
    EXPECT_EQ(rects[0].points, (std::vector<LogicalPoint>{{0, 100}, {200, 0}}));
    EXPECT_EQ(rects[0].fill.colour, f.entry(0));
    // 0 draws nothing; 300 lies beyond the palette and draws nothing either.
    EXPECT_EQ(rects[1].points, (std::vector<LogicalPoint>{{0, 200}, {100, 100}}));
    EXPECT_EQ(rects[1].fill.colour, f.entry(1));
    EXPECT_EQ(rects[2].points, (std::vector<LogicalPoint>{{200, 200}, {300, 100}}));
    EXPECT_TRUE(f.ui.messages().empty());
}

TEST(GridThemeTest, ClassesAndTheEmptyValueOfSixteenBitGrids)
{
    GridFixture f;
    f.writeGrid(projected(1, {10, 20, 30}), {2, 1, 1, 4, -1, 100, 0, 0, 0}, {-32767, 0, 15, 99});
    f.draw();
    const auto rects = f.calls(Op::FillRectangle);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].points[0].x, 100);  // -32767 is empty
    EXPECT_EQ(rects[0].fill.colour, f.entry(0));  // 0 is classified: class 0
    EXPECT_EQ(rects[1].fill.colour, f.entry(1));
    EXPECT_EQ(rects[2].fill.colour, f.entry(3));
}

TEST(GridThemeTest, PackedColoursOfThirtyTwoBitGrids)
{
    GridFixture f;
    f.writeGrid(projected(2), {4, 1, 1, 3, -1, 100, 0, 0, 0}, {0x0a141e, 0, 0x0000ff});
    f.draw();
    const auto rects = f.calls(Op::FillRectangle);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].fill.colour, Colour::plain(0x1e, 0x14, 0x0a));
    EXPECT_EQ(rects[1].fill.colour, Colour::plain(255, 0, 0));
    EXPECT_EQ(rects[1].points[0].x, 200);
}

TEST(GridThemeTest, CellsNoLargerThanADevicePixelAreSampledAtTheirCentres)
{
    GridFixture probe;
    const PixelSize pixel = logicalPixelSize(probe.surface);
    const std::int32_t side = std::min(pixel.x, pixel.y);
    // One unit more and the cells are rectangles.
    for (std::int32_t c : {side, side + 1}) {
        GridFixture f;
        f.writeGrid(projected(0), {2, 1, 3, 4, -1, double(c), 0, 0, 0},
                    std::vector<std::int32_t>(12, 5));
        f.draw();
        if (c > side) {
            EXPECT_FALSE(f.calls(Op::FillRectangle).empty());
            EXPECT_TRUE(f.calls(Op::Pixels).empty());
            continue;
        }
        EXPECT_TRUE(f.calls(Op::FillRectangle).empty());
        // Rows whose centres fall on a device row already drawn are skipped.
        std::vector<std::int32_t> deviceRows;
        for (const auto& call : f.calls(Op::Pixels)) {
            ASSERT_EQ(call.points.size(), 4u);
            for (std::size_t q = 0; q < 4; ++q)
                EXPECT_EQ(call.points[q].x, std::int32_t(c / 2.0 + double(q) * c));
            const std::int32_t row = f.surface.toDevice(call.points[0]).y;
            EXPECT_TRUE(deviceRows.empty() || deviceRows.back() != row);
            deviceRows.push_back(row);
            EXPECT_EQ(call.colours[0], f.entry(4));
        }
        EXPECT_FALSE(deviceRows.empty());
    }
}

TEST(GridThemeTest, ReportsWhatItCannotDraw)
{
    struct Case {
        GridDescriptorFields descriptor;
        GridFileHeader header;
        std::string message;
    } cases[] = {
        {projected(0), {1, 1, 1, 1, -1, 100, 0, 0, 0},
         "Apresentacao de Grid: Grids com valores representados em 1 byte nao sao suportados!"},
        {projected(0), {2, 0, 1, 1, -1, 100, 0, 0, 0},
         "Apresentacao de Grid: Grids com valores sem sinal(unsigned) nao sao suportados!"},
        {projected(2), {2, 1, 1, 1, -1, 100, 0, 0, 0},
         "Apresentacao de Grid: Grids com valores RGB so em float de 4 bytes"},
        {{"T", "POLIC", 0, {}, "0"}, {2, 1, 1, 1, -1, 100, 0, 0, 0},
         "Display de Grid: O grid utiliza projecao diferente da area de estudo !"},
        {projected(0), {3, 1, 1, 1, -1, 100, 0, 0, 0}, ""},  // an odd size: silence
    };
    for (const Case& c : cases) {
        GridFixture f;
        f.writeGrid(c.descriptor, {2, 1, 1, 1, -1, 100, 0, 0, 0}, {1});
        // The header as the case has it, whatever the writer accepts.
        medium::GridFileHeader h = c.header;
        std::string bytes = test::readFile(f.dir / "AREA" / "g.grd");
        auto put = [&](std::size_t at, std::int32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes[at + std::size_t(i)] = char((std::uint32_t(v) >> (8 * i)) & 0xff);
        };
        put(0, h.valueSize);
        put(4, h.signedness);
        test::writeFile(f.dir / "AREA" / "g.grd", bytes);
        f.draw();
        EXPECT_TRUE(f.surface.calls().empty()) << c.message;
        EXPECT_EQ(f.messages(), c.message.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.message});
    }
}

TEST(GridThemeTest, MissingFilesAreReported)
{
    GridFixture f;
    f.draw();
    EXPECT_EQ(f.messages(), std::vector<std::string>{"Display de Grid: Nao foi encontrado o arquivo .DOG !"});
    std::string error;
    ASSERT_TRUE(medium::writeGridDescriptor(f.dir / "AREA" / "g.dog", projected(0), error));
    f.ui.clear();
    f.draw();
    EXPECT_EQ(f.messages(),
              std::vector<std::string>{"Apresentacao de Grid: Nao foi encontrado o arquivo do grid !"});
    f.ui.clear();
    plotGridTheme(f.context({0, 0, 1}, {0, 0, 1000, 800}), {0, 0, 1, 1000, 800, 0, 0}, f.files,
                  {});
    EXPECT_EQ(f.messages(),
              std::vector<std::string>{"Display de Grid: Nao foi encontrado o arquivo do grid !"});
}

TEST(GridThemeTest, LyingSizesAndCountsStayWithinTheFiles)
{
    {
        // Four rows claimed, two and a half in the file: the two whole rows.
        GridFixture f;
        f.writeGrid(projected(0), {2, 1, 2, 2, -1, 100, 0, 0, 0}, {1, 1, 2, 2, 3});
        std::string bytes = test::readFile(f.dir / "AREA" / "g.grd");
        bytes[8] = 4;
        test::writeFile(f.dir / "AREA" / "g.grd", bytes);
        f.draw();
        EXPECT_EQ(f.calls(Op::FillRectangle).size(), 2u);
    }
    {
        // Two thousand million columns: nothing, and nothing allocated for them.
        GridFixture f;
        f.writeGrid(projected(0), {4, 1, 1, 2000000000, -1, 100, 0, 0, 0}, {1, 2, 3});
        f.draw();
        EXPECT_TRUE(f.surface.calls().empty());
    }
    {
        // A file extended by a hole to 3 GB holds no rows there: nothing is read or drawn.
        GridFixture f;
        f.writeGrid(projected(0), {2, 1, 1000000, 1000, -1, 100, 0, 0, 0}, {});
        std::filesystem::resize_file(f.dir / "AREA" / "g.grd", std::int64_t{3} << 30);
        f.draw();
        EXPECT_TRUE(f.surface.calls().empty());
    }
    {
        // A class count of 1000 with two limits: the two that are there.
        GridFixture f;
        f.writeGrid(projected(1, {10, 20}), {2, 1, 1, 1, -1, 100, 0, 0, 0}, {25});
        std::string text = test::readFile(f.dir / "AREA" / "g.dog");
        const auto at = text.find("\r\n2\r\n");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 5, "\r\n1000\r\n");
        test::writeFile(f.dir / "AREA" / "g.dog", text);
        const auto descriptor = readGridDescriptor(f.drives, "E:\\AREA\\g.dog");
        ASSERT_TRUE(descriptor);
        EXPECT_EQ(descriptor->limits, (std::vector<double>{10, 20}));
        f.draw();
        const auto rects = f.calls(Op::FillRectangle);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].fill.colour, f.entry(2));
    }
}

// A geographic grid on the fixture's identity projection: a world point is
// its longitude and latitude.
struct GeographicCase {
    std::int32_t rows, columns;
    double spacing, x0, y0, scale;
};

std::vector<std::int32_t> rowNumbers(std::int32_t rows, std::int32_t columns)
{
    std::vector<std::int32_t> values;
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t q = 0; q < columns; ++q)
            values.push_back(r % 200 + 1 + (q % 3 == 2 ? 50 : 0));
    return values;
}

TEST(GridThemeTest, GeographicGridsTraceEveryPixelBackToItsCell)
{
    const GeographicCase cases[] = {
        {3, 4, 10, 0, 0, 10},     // small cells, a few device pixels each
        {60, 5, 0.5, 2, 3, 20},   // more rows than the cache holds
    };
    for (const auto& c : cases) {
        GridFixture f;
        f.writeGrid({"Geo", "NENHUMA", 0, {}, "0"},
                    {2, 1, c.rows, c.columns, -1, c.spacing, c.spacing, c.x0, c.y0},
                    rowNumbers(c.rows, c.columns));
        f.draw(c.scale);
        std::size_t pixels = 0;
        for (const auto& call : f.calls(Op::Pixels))
            for (std::size_t i = 0; i < call.points.size(); ++i) {
                const double lon = call.points[i].x / c.scale, lat = call.points[i].y / c.scale;
                const auto r = std::int32_t((lat - c.y0) / c.spacing);
                const auto q = std::int32_t((lon - c.x0) / c.spacing);
                ASSERT_LT(r, c.rows);
                ASSERT_LT(q, c.columns);
                EXPECT_EQ(call.colours[i], f.entry(r % 200 + (q % 3 == 2 ? 50 : 0)));
                ++pixels;
            }
        // The footprint's device pixels, give or take its edges.
        const double side = c.spacing * c.scale / 2540.0 * 96;
        EXPECT_NEAR(double(pixels), c.rows * side * c.columns * side,
                    2 * (c.rows + c.columns) * side + 4);
        EXPECT_TRUE(f.calls(Op::FillRectangle).empty());
    }
}

TEST(GridThemeTest, AGeographicGridOnAPolyconicAreaGoesThroughItsInverse)
{
    GridFixture f;
    // Half a degree cells, 8 x 6, around 54 W 20 S.
    f.writeGrid({"Geo", "NENHUMA", 0, {}, "0"}, {2, 1, 6, 8, -1, 0.5, 0.5, -56, -22},
                rowNumbers(6, 8));
    Projection area;
    ASSERT_EQ(selectEllipsoid(area, 2, -54, 0), 0);
    double x = 0, y = 0;
    polyconicForward(area, -56.2, -22.2, x, y);
    RenderContext context = f.context({x, y, 0.002}, {0, 0, 1000, 800});
    context.projection = area;
    context.forward = polyconicForward;
    context.inverse = polyconicInverse;
    context.projectionName = "POLIC";
    drawGridTheme(context, f.files);
    std::size_t pixels = 0;
    for (const auto& call : f.calls(Op::Pixels))
        for (std::size_t i = 0; i < call.points.size(); ++i) {
            const WorldPoint world = context.transform.toWorld(call.points[i].x, call.points[i].y);
            double lon = 0, lat = 0;
            polyconicInverse(area, world.x, world.y, lon, lat);
            const auto r = std::int32_t((lat + 22) / 0.5), q = std::int32_t((lon + 56) / 0.5);
            ASSERT_TRUE(r >= 0 && r < 6 && q >= 0 && q < 8) << lon << " " << lat;
            EXPECT_EQ(call.colours[i], f.entry(r % 200 + (q % 3 == 2 ? 50 : 0)));
            ++pixels;
        }
    EXPECT_GT(pixels, 100u);
}

TEST(GridThemeTest, AGeographicGridFarOutsideDrawsNothing)
{
    GridFixture f;
    f.writeGrid({"Geo", "NENHUMA", 0, {}, "0"}, {2, 1, 2, 2, -1, 1, 1, 5000, 5000}, {1, 1, 1, 1});
    f.draw();
    EXPECT_TRUE(f.surface.calls().empty());
}

struct ProgressLog : GridProgress {
    std::vector<double>* values;
    explicit ProgressLog(std::vector<double>* v) : values(v) {}
    void report(std::int64_t total, std::int64_t count) override
    {
        values->push_back(progressValue(total, count));
    }
};

TEST(GridPlotTest, ProjectedGridsAreOffsetOnThePageAndCountDown)
{
    GridFixture map;
    map.writeGrid(projected(0), {2, 1, 3, 2, -1, 100, 0, 0, 0}, {1, 2, 3, 4, 5, 6});
    map.draw();
    GridFixture page;
    page.writeGrid(projected(0), {2, 1, 3, 2, -1, 100, 0, 0, 0}, {1, 2, 3, 4, 5, 6});
    std::vector<double> progress;
    int opened = 0;
    const PageTransform sheet{0, 0, 1, 1000, 800, 30, 500};
    plotGridTheme(page.context(sheet.map(), {0, 0, 1000, 800}), sheet, page.files, [&] {
        ++opened;
        return std::make_unique<ProgressLog>(&progress);
    });
    const auto onMap = map.calls(Op::FillRectangle), onPage = page.calls(Op::FillRectangle);
    ASSERT_EQ(onPage.size(), onMap.size());
    for (std::size_t i = 0; i < onMap.size(); ++i)
        for (std::size_t k = 0; k < 2; ++k)
            EXPECT_EQ(onPage[i].points[k],
                      (LogicalPoint{onMap[i].points[k].x + 30, onMap[i].points[k].y - 500}));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(progress, (std::vector<double>{100, 66, 33}));
    EXPECT_EQ(progressText(progress.front()), "100.000000 %");
}

TEST(GridPlotTest, GeographicGridsFillRunsOfPixelsAndCountUp)
{
    GridFixture f;
    // Two rows of four cells, 10 degrees each; the middle two cells of row 0 share a colour.
    f.writeGrid({"Geo", "NENHUMA", 0, {}, "0"}, {2, 1, 2, 4, -1, 10, 10, 0, 0},
                {1, 2, 2, 3, 4, 4, 4, 4});
    std::vector<double> progress;
    const PageTransform sheet{0, 0, 10, 1000, 800, 5, 7};
    plotGridTheme(f.context(sheet.map(), {0, 0, 1000, 800}), sheet, f.files,
                  [&] { return std::make_unique<ProgressLog>(&progress); });
    const auto rects = f.calls(Op::FillRectangle);
    ASSERT_FALSE(rects.empty());
    const LogicalPoint origin = f.surface.toLogical({0, 0});
    const int pixelWidth = f.surface.toLogical({1, 0}).x - origin.x;
    const int pixelHeight = origin.y - f.surface.toLogical({0, 1}).y;
    for (const auto& rect : rects) {
        // A run of pixels one device row high whose ends lie within a pixel
        // of a cell edge (100 units apart, moved by the page offsets).
        for (const LogicalPoint& p : rect.points) {
            const int fromEdge = ((p.x - 5) % 100 + 100) % 100;
            EXPECT_LT(std::min(fromEdge, 100 - fromEdge), pixelWidth) << p.x;
        }
        EXPECT_GT(rect.points[1].x, rect.points[0].x);
        const int height = std::abs(rect.points[1].y - rect.points[0].y);
        EXPECT_GE(height, 1);
        EXPECT_LE(height, std::max(pixelHeight, 1));
    }
    // Rows of equal cells come out as runs: far fewer rectangles than pixels.
    EXPECT_LT(rects.size(), 8u * progress.size());
    ASSERT_GT(progress.size(), 2u);
    EXPECT_LT(progress.front(), 50);  // the bottom row of the footprint first
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

// Parallels that fall eastwards, as a transverse projection turns them away
// from its meridian.
void shearedForward(const Projection&, double lon, double lat, double& x, double& y)
{
    x = lon;
    y = lat - 0.2 * lon;
}
void shearedInverse(const Projection&, double x, double y, double& lon, double& lat)
{
    lon = x;
    lat = y + 0.2 * x;
}

// An area whose projection cannot take back the points west of x = 20.
void westUnprojectable(const Projection&, double x, double y, double& lon, double& lat)
{
    lon = x < 20 ? std::nan("") : x;
    lat = y;
}

TEST(GridPlotTest, PointsTheProjectionCannotTakeBackStayBlankOnPaper)
{
    GridFixture f;
    // One row of four cells of 10 degrees, each of its own colour.
    f.writeGrid({"Geo", "NENHUMA", 0, {}, "0"}, {2, 1, 1, 4, -1, 10, 10, 0, 0}, {1, 2, 3, 4});
    const PageTransform sheet{0, 0, 10, 1000, 800, 0, 0};
    RenderContext context = f.context(sheet.map(), {0, 0, 1000, 800});
    context.inverse = westUnprojectable;
    plotGridTheme(context, sheet, f.files, {});
    const auto rects = f.calls(Op::FillRectangle);
    ASSERT_FALSE(rects.empty());
    const LogicalPoint origin = f.surface.toLogical({0, 0});
    const int pixelWidth = f.surface.toLogical({1, 0}).x - origin.x;
    // Taken as a cell, such a point would be painted as the first column.
    std::int32_t westmost = rects[0].points[0].x;
    bool firstColumn = false;
    for (const auto& rect : rects) {
        westmost = std::min({westmost, rect.points[0].x, rect.points[1].x});
        firstColumn = firstColumn || rect.fill.colour == f.entry(0);
    }
    EXPECT_GE(westmost, sheet.place(20, 0).u - pixelWidth);
    EXPECT_FALSE(firstColumn);
}

TEST(GridPlotTest, TurnedCellRowsLeaveNoGapOnPaper)
{
    GridFixture f;
    // Two rows of eight cells of 10 degrees, one colour a row: long runs.
    f.writeGrid({"Geo", "NENHUMA", 0, {}, "0"}, {2, 1, 2, 8, -1, 10, 10, 0, 0},
                {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2});
    const PageTransform sheet{0, -40, 10, 1000, 800, 5, -400};
    RenderContext context = f.context(sheet.map(), {0, 0, 1000, 800});
    context.forward = shearedForward;
    context.inverse = shearedInverse;
    plotGridTheme(context, sheet, f.files, {});
    const auto rects = f.calls(Op::FillRectangle);
    ASSERT_FALSE(rects.empty());
    // The middle of every cell shows its row's colour: the last rectangle
    // drawn over it is of that colour.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 8; ++column) {
            double x = 0, y = 0;
            shearedForward({}, column * 10 + 5, row * 10 + 5, x, y);
            const ExactLogicalPoint p = sheet.place(x, y);
            const RecordingSurface::Call* top = nullptr;
            for (const auto& rect : rects)
                if (std::min(rect.points[0].x, rect.points[1].x) <= p.u &&
                    p.u <= std::max(rect.points[0].x, rect.points[1].x) &&
                    std::min(rect.points[0].y, rect.points[1].y) <= p.v &&
                    p.v <= std::max(rect.points[0].y, rect.points[1].y))
                    top = &rect;
            ASSERT_NE(top, nullptr) << "a gap at cell " << row << "," << column;
            EXPECT_EQ(top->fill.colour, f.entry(row)) << row << "," << column;
        }
}

}  // namespace
}  // namespace tavu
