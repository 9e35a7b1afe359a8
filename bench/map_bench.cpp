// The map's drawing pass at 1920 x 1080 on a study area of 1,000,000 line
// vertices and 690,000 polygon vertices, side by side with a bare QPainter
// drawing the same vertices already projected, at the full view and at ten
// times its scale, redrawn (from what the map holds) and as the first pass
// after opening; the repaint's copy of the backing bitmap; the palette rule.
// The study area is written once under bench-data/map with the medium writers.

#include "overlay_bench.h"
#include "picture_check.h"
#include "ratio_reporter.h"

#include "medium/legend_writer.h"
#include "medium/study_area_writer.h"
#include "medium/theme_data_writer.h"
#include "platform/nearest_colour.h"
#include "platform/qt_surface.h"
#include "platform/scripted_ui.h"
#include "platform/vector_state.h"
#include "studyarea/drawing_pass.h"
#include "studyarea/map_session.h"
#include "studyarea/study_area_catalogue.h"
#include "studyarea/theme_choice.h"
#include "studyarea/theme_renderers.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tavu::bench {
namespace {

const fs::path mediumDir = fs::absolute("bench-data") / "map";
constexpr char drive = 'B';
constexpr int screenWidth = 1920, screenHeight = 1080;

// Ten by ten degrees of south-eastern Brazil in UTM.
constexpr double west = -50, south = -25, side = 10;
constexpr int lineCount = 1000, lineVertices = 1000;
constexpr int cellsAcross = 30, cellsUp = 23, ringVertices = 1000;  // 690 polygons

const char* const lineKeys[] = {"DIVISA", "ESTRADA", "RIO"};
const char* const regionKeys[] = {"CO", "N", "NE", "S", "SE"};

// Meandering lines: 1000 steps of about 0.01 degree (two pixels of the
// full view), each turning a little from the one before.
std::vector<medium::ThemeEntity> lines()
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> turn(0, 0.3);
    std::vector<medium::ThemeEntity> entities;
    for (int i = 0; i < lineCount; ++i) {
        medium::ThemeEntity e{i + 1, lineKeys[i * 3 / lineCount], {}};
        double lon = west + side * unit(random), lat = south + side * unit(random);
        double heading = 2 * std::numbers::pi * unit(random);
        for (int k = 0; k < lineVertices; ++k) {
            e.points.push_back({lon, lat});
            heading += turn(random);
            lon = std::clamp(lon + 0.01 * std::cos(heading), west - 1, west + side + 1);
            lat = std::clamp(lat + 0.01 * std::sin(heading), south - 1, south + side + 1);
        }
        entities.push_back(std::move(e));
    }
    return entities;
}

// A wavy border at `at` (a line of constant longitude or latitude) from a to b:
// neighbours that share it get the same points.
double wobble(double along, double at)
{
    return 0.004 * std::sin(along * 40 + at * 7);
}

// Cells that tile the area, each a ring of 1000 points along wavy borders.
std::vector<medium::ThemeEntity> cells()
{
    std::vector<medium::ThemeEntity> entities;
    const double w = side / cellsAcross, h = side / cellsUp;
    const int perSide = ringVertices / 4;
    for (int j = 0; j < cellsUp; ++j)
        for (int i = 0; i < cellsAcross; ++i) {
            medium::ThemeEntity e{int(entities.size()) + 1, regionKeys[(i + j) % 5], {}};
            const double x0 = west + i * w, y0 = south + j * h, x1 = x0 + w, y1 = y0 + h;
            for (int k = 0; k < perSide; ++k) {  // south, east, north, west borders
                const double x = x0 + w * k / perSide;
                e.points.push_back({x, y0 + wobble(x, y0)});
            }
            for (int k = 0; k < perSide; ++k) {
                const double y = y0 + h * k / perSide;
                e.points.push_back({x1 + wobble(y, x1), y});
            }
            for (int k = 0; k < perSide; ++k) {
                const double x = x1 - w * k / perSide;
                e.points.push_back({x, y1 + wobble(x, y1)});
            }
            for (int k = 0; k < perSide - 1; ++k) {
                const double y = y1 - h * k / perSide;
                e.points.push_back({x0 + wobble(y, x0), y});
            }
            e.points.push_back(e.points.front());
            entities.push_back(std::move(e));
        }
    std::ranges::stable_sort(entities, {}, &medium::ThemeEntity::key);
    return entities;
}

void check(bool ok, const std::string& error)
{
    if (!ok) {
        std::fprintf(stderr, "cannot write the bench study area: %s\n", error.c_str());
        std::exit(1);
    }
}

void writeAreaOnce()
{
    const fs::path area = mediumDir / "tavu/aest/BENCH";
    if (fs::exists(area / "written"))
        return;
    std::printf("Writing the bench study area (once)...\n");
    fs::create_directories(area);
    std::string error;
    check(medium::writeStudyAreaCatalogue(mediumDir,
                                          {{"B:\\tavu\\aest\\BENCH", "BENCH", "UTM", 3, 0, -45,
                                            west, south, west + side, south + side, 0, 0,
                                            1000000}},
                                          error),
          error);
    check(medium::writeThemeDictionary(area,
                                       {{"areas.pol", "Regioes", "POLIGONO", 1, "areas.leg"},
                                        {"linhas.lin", "Linhas", "LINHA", 2, "linhas.leg"}},
                                       error),
          error);
    medium::LegendWriter lineLegend("Linhas");
    check(lineLegend.add(medium::LineLegendEntry{"DIVISA", {"TRACOS", 0, {0, 0, 0}}}, error) &&
              lineLegend.add(medium::LineLegendEntry{"ESTRADA", {"SOLIDA", 0, {204, 0, 0}}}, error) &&
              lineLegend.add(medium::LineLegendEntry{"RIO", {"SOLIDA", 0, {0, 0, 255}}}, error) &&
              lineLegend.write(area / "linhas.leg", error),
          error);
    medium::LegendWriter regionLegend("Regioes");
    const medium::Rgb fills[] = {{255, 255, 153}, {153, 204, 102}, {255, 204, 102},
                                 {204, 153, 204}, {255, 153, 153}};
    for (int k = 0; k < 5; ++k)
        check(regionLegend.add(medium::PolygonLegendEntry{regionKeys[k], "SOLIDA", {102, 102, 102},
                                                          {"SOLIDO", fills[k]}},
                               error),
              error);
    check(regionLegend.write(area / "areas.leg", error), error);
    check(medium::writeThemeData(area / "linhas.lin", lines(), error), error);
    check(medium::writeThemeData(area / "areas.pol", cells(), error), error);
    std::ofstream(area / "written") << "ok\n";
}

DriveMap benchDrives()
{
    DriveMap drives;
    drives.add(drive, mediumDir);
    return drives;
}

// The map as the window opens it on a 1920 x 1080 client at 96 dpi, both
// themes chosen; `zoomed`: ten times the scale around the area's centre.
MapSession openBenchMap(const DriveMap& drives, bool zoomed)
{
    ScriptedUi ui;
    auto area = readStudyArea(ui, {}, drives, 0, drive);
    auto map = area ? openMapSession(std::move(*area), ui, {}, "Area de Estudo") : std::nullopt;
    const PixelMapping pixels{screenWidth, screenHeight, 96};
    if (!map || !map->setUpView(pixels.client())) {
        std::fprintf(stderr, "the bench study area does not open\n");
        std::exit(1);
    }
    chooseThemes(ui, {}, drives, map->area, {0, 1}, nullptr);
    if (zoomed) {
        const ExactLogicalPoint centre = map->view.worldToLogical(
            (map->limits.xmin + map->limits.xmax) / 2, (map->limits.ymin + map->limits.ymax) / 2);
        const double du = pixels.client().width / 20, dv = pixels.client().height / 20;
        map->view.zoomToBox({centre.u - du, centre.v - dv}, {centre.u + du, centre.v + dv});
    }
    return std::move(*map);
}

QImage backingImage()
{
    QImage image(screenWidth, screenHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    return image;
}

// Ours: clearMap, then the whole pass (legends and data read, vertices
// projected, put on the view and clipped, drawn through QtSurface).
struct OurMap {
    DriveMap drives = benchDrives();
    MapSession map;
    ScriptedUi ui;
    SymbolLibrary symbols{{}};
    MapThemeDrawer drawer{drives, ui, {}, symbols};

    explicit OurMap(bool zoomed) : map(openBenchMap(drives, zoomed)) {}

    bool draw(QImage& image)
    {
        image.fill(Qt::white);
        QtSurface surface(image, MappingMode::HundredthMillimetre, true);
        surface.setOrigin({0, screenHeight});
        return drawStudyArea(ui, {}, drives, map, surface, drawer) && ui.messages().empty();
    }
};

void BM_MapPass(benchmark::State& state, bool zoomed)
{
    writeAreaOnce();
    OurMap ours(zoomed);
    QImage image = backingImage();
    for (auto _ : state)
        if (!ours.draw(image))
            state.SkipWithError("the pass did not draw everything");
    benchmark::DoNotOptimize(image.constBits());
}

// The first pass after the area opens: nothing held yet, every theme read
// and projected (the map and its drawer made afresh, untimed).
void BM_MapPassFirst(benchmark::State& state, bool zoomed)
{
    writeAreaOnce();
    QImage image = backingImage();
    for (auto _ : state) {
        state.PauseTiming();
        auto ours = std::make_unique<OurMap>(zoomed);
        state.ResumeTiming();
        if (!ours->draw(image))
            state.SkipWithError("the pass did not draw everything");
        state.PauseTiming();
        ours.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(image.constBits());
}

// A surface that paints nothing: the pass without Qt's painting.
class NullSurface final : public DrawSurface {
public:
    NullSurface() : DrawSurface({MappingMode::HundredthMillimetre, 96, 96, screenWidth, screenHeight, true}) {}
    TextMetrics textMetrics() const override { return {}; }
    std::int32_t textWidth(std::string_view) const override { return 0; }

protected:
    void paintLine(LogicalPoint, LogicalPoint) override {}
    void paintPolyline(std::span<const LogicalPoint> points) override { sink(points); }
    void paintPolygon(std::span<const LogicalPoint> points) override { sink(points); }
    void paintRectangle(LogicalPoint, LogicalPoint) override {}
    void paintEllipse(LogicalPoint, LogicalPoint) override {}
    void paintFilledRectangle(LogicalPoint, LogicalPoint, const Brush&) override {}
    void paintPixel(LogicalPoint, Colour) override {}
    void paintText(LogicalPoint, std::string_view) override {}
    void paintPath(const Figures& figures, bool) override
    {
        for (const auto& figure : figures)
            sink(figure);
    }

private:
    static void sink(std::span<const LogicalPoint> points) { benchmark::DoNotOptimize(points.data()); }
};

// The same pass on a surface that paints nothing: our part of it.
void BM_MapPassUnpainted(benchmark::State& state, bool zoomed)
{
    writeAreaOnce();
    const DriveMap drives = benchDrives();
    const MapSession map = openBenchMap(drives, zoomed);
    ScriptedUi ui;
    SymbolLibrary symbols({});
    MapThemeDrawer drawer(drives, ui, {}, symbols);
    clearUpperVectorHalves();  // as the painter of the benchmarks before left them
    for (auto _ : state) {
        NullSurface surface;
        surface.setOrigin({0, screenHeight});
        if (!drawStudyArea(ui, {}, drives, map, surface, drawer) || !ui.messages().empty())
            state.SkipWithError("the pass did not draw everything");
    }
}

// The same vertices projected once, on the same view, as device pixels.
struct Projected {
    struct Line {
        int key;
        QPolygonF points;
        QRectF bounds;
    };
    struct Area {
        int key;
        QPainterPath path;
        QPolygonF ring;
        QRectF bounds;
    };
    std::vector<Line> lines;
    std::vector<Area> areas;
};

int keyIndex(const std::string& key, const char* const* keys, int count)
{
    for (int k = 0; k < count; ++k)
        if (key == keys[k])
            return k;
    return 0;
}

// The entities as they were written (the same generators), projected.
Projected project(const MapSession& map)
{
    const double pixelsPerUnit = 96 / 2540.0;
    const auto device = [&](const medium::Vertex& g) {
        const WorldPoint w = map.projection.forward(g.lon, g.lat);
        const ExactLogicalPoint p = map.view.worldToLogical(w.x, w.y);
        return QPointF(p.u * pixelsPerUnit, screenHeight - p.v * pixelsPerUnit);
    };
    Projected projected;
    for (const medium::ThemeEntity& e : lines()) {
        QPolygonF polygon;
        polygon.reserve(qsizetype(e.points.size()));
        for (const medium::Vertex& g : e.points)
            polygon << device(g);
        const QRectF bounds = polygon.boundingRect();
        projected.lines.push_back({keyIndex(e.key, lineKeys, 3), std::move(polygon), bounds});
    }
    for (const medium::ThemeEntity& e : cells()) {
        QPolygonF ring;
        ring.reserve(qsizetype(e.points.size()));
        for (const medium::Vertex& g : e.points)
            ring << device(g);
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addPolygon(ring);
        path.closeSubpath();
        const QRectF bounds = ring.boundingRect();
        projected.areas.push_back(
            {keyIndex(e.key, regionKeys, 5), std::move(path), std::move(ring), bounds});
    }
    return projected;
}

// The peer: a QPainter with antialiasing off drawing those vertices, polygons
// first as in the pass, with what QtSurface gives the painter for the
// legends' styles: cosmetic pens with round ends (dashes flat-ended, 18 on 6
// off), solid brushes, an opaque white background (dash gaps are painted, as
// GDI paints them). It skips every shape whose bounding box lies off the
// screen, and fills the polygons either as paths or as polygons (the two
// forms are measured; the report takes the faster).
class BarePainter {
public:
    BarePainter(bool zoomed, bool asPolygons)
        : projected_(project(openBenchMap(benchDrives(), zoomed))), asPolygons_(asPolygons)
    {
        dashed_.setCapStyle(Qt::FlatCap);
        dashed_.setDashPattern({18, 6});
    }

    void draw(QImage& image) const
    {
        const QRectF screen(0, 0, screenWidth, screenHeight);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::white);
        painter.setPen(outline_);
        for (const auto& area : projected_.areas) {
            if (!area.bounds.intersects(screen))
                continue;
            painter.setBrush(fills_[area.key]);
            if (asPolygons_)
                painter.drawPolygon(area.ring, Qt::OddEvenFill);
            else
                painter.drawPath(area.path);
        }
        for (const auto& line : projected_.lines) {
            if (!line.bounds.intersects(screen))
                continue;
            painter.setPen(linePens_[line.key]);
            painter.drawPolyline(line.points);
        }
    }

private:
    static QPen solid(QColor colour)
    {
        QPen pen(colour, 0);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }

    Projected projected_;
    bool asPolygons_;
    QColor fills_[5] = {{255, 255, 153}, {153, 204, 102}, {255, 204, 102}, {204, 153, 204},
                        {255, 153, 153}};
    QPen dashed_ = solid(QColor(0, 0, 0));
    QPen linePens_[3] = {dashed_, solid(QColor(204, 0, 0)), solid(QColor(0, 0, 255))};
    QPen outline_ = solid(QColor(102, 102, 102));
};

void BM_BarePainter(benchmark::State& state, bool zoomed, bool asPolygons)
{
    writeAreaOnce();
    const BarePainter peer(zoomed, asPolygons);
    QImage image = backingImage();
    for (auto _ : state)
        peer.draw(image);
    benchmark::DoNotOptimize(image.constBits());
}

// Both sides draw the same map: their pictures compared once before the runs.
// Ours puts vertices on whole logical units, the peer on exact pixels, so a
// line may lie one pixel off; and ours paints the gaps of the dashed lines
// white where the peer's painter leaves them (about 2% of the full view).
constexpr PictureAgreement mapAgreement{1, 0.03};

void checkMapPictures(bool zoomed, const std::string& pair)
{
    OurMap ours(zoomed);
    QImage a = backingImage(), b = backingImage();
    requireSameAnswer(ours.draw(a), pair, "our pass did not draw everything");
    for (bool asPolygons : {false, true}) {
        BarePainter(zoomed, asPolygons).draw(b);
        requireSamePicture(a, b, pair + (asPolygons ? " (polygons)" : " (paths)"),
                           mapAgreement);
    }
}

// What paintEvent does: the backing bitmap copied onto the window's.
void BM_Repaint(benchmark::State& state, QImage::Format windowFormat)
{
    QImage backing = backingImage();
    backing.fill(QColor(200, 220, 240));
    QImage window(screenWidth, screenHeight, windowFormat);
    for (auto _ : state) {
        QPainter painter(&window);
        painter.drawImage(QPoint(0, 0), backing);
    }
    benchmark::DoNotOptimize(window.constBits());
}

// A palette whose entries lie anywhere: the table's hard case, many of its
// cells near two entries.
Palette randomPalette()
{
    std::mt19937 generator(11);
    Palette palette{};
    for (Rgb& entry : palette)
        entry = {std::uint8_t(generator()), std::uint8_t(generator()), std::uint8_t(generator())};
    return palette;
}

// 1,048,576 colours to look up, in three patterns: a pass's (its pens and
// brushes, entities sorted by key: runs of 64 of one colour, 20 colours in
// all), a full legend's in turn (1000 entries, a line and a fill colour
// each, each lookup another colour), or any colour at all (each a miss in
// the processor's caches: the worst case).
enum class Lookups { Pass, Legend, Any };

std::vector<Rgb> coloursToLookUp(Lookups pattern)
{
    std::mt19937 generator(3);
    const auto randomRgb = [&] {
        return Rgb{std::uint8_t(generator()), std::uint8_t(generator()), std::uint8_t(generator())};
    };
    std::vector<Rgb> legend(pattern == Lookups::Pass ? 20 : 2000);
    for (Rgb& c : legend)
        c = randomRgb();
    std::vector<Rgb> colours(1 << 20);
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = pattern == Lookups::Any      ? randomRgb()
                     : pattern == Lookups::Legend ? legend[i % legend.size()]
                                                  : legend[i / 64 % legend.size()];
    return colours;
}

// The palette rule per colour: the table read alone, and as a surface
// resolves a palette-relative colour, on a palette of 256 colours anywhere.
void BM_NearestColour(benchmark::State& state, Lookups pattern)
{
    const NearestColourTable table(randomPalette());
    const std::vector<Rgb> colours = coloursToLookUp(pattern);
    for (auto _ : state) {
        unsigned sum = 0;
        for (const Rgb& c : colours)
            sum += unsigned(table.entry(c));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(colours.size()));
}

void BM_ResolveColour(benchmark::State& state, Lookups pattern)
{
    NullSurface surface;
    surface.setPalette(randomPalette());
    // Palette-relative colours as pens and brushes hold them.
    std::vector<Colour> colours;
    for (const Rgb& c : coloursToLookUp(pattern))
        colours.push_back({c, true});
    clearUpperVectorHalves();  // as Qt left them
    for (auto _ : state) {
        unsigned sum = 0;
        for (const Colour& c : colours)
            sum += surface.resolve(c).green;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(colours.size()));
}

}  // namespace
}  // namespace tavu::bench

using namespace tavu::bench;

int main(int argc, char** argv)
{
    // Painting needs Qt's application (its fonts); no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    initializeInterleaved(argc, argv);
    const auto ms = benchmark::kMillisecond;
    writeAreaOnce();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [name, zoomed] : {std::pair{"full", false}, std::pair{"zoom10", true}}) {
        const std::string suffix = std::string("/") + name;
        checkMapPictures(zoomed, "MapPass" + suffix);
        constexpr int iterations = 10;  // every side of the pair
        paired(benchmark::RegisterBenchmark(("MapPass" + suffix).c_str(), BM_MapPass, zoomed),
               iterations)
            ->Unit(ms);
        paired(benchmark::RegisterBenchmark(("MapPassFirst" + suffix).c_str(), BM_MapPassFirst,
                                            zoomed),
               iterations)
            ->Unit(ms);
        paired(benchmark::RegisterBenchmark(("BarePainter" + suffix).c_str(), BM_BarePainter,
                                            zoomed, false),
               iterations)
            ->Unit(ms);
        paired(benchmark::RegisterBenchmark(("BarePainterPolygons" + suffix).c_str(),
                                            BM_BarePainter, zoomed, true),
               iterations)
            ->Unit(ms);
        paired(benchmark::RegisterBenchmark(("MapPassUnpainted" + suffix).c_str(),
                                            BM_MapPassUnpainted, zoomed),
               iterations)
            ->Unit(ms);
        const std::string peers = "BarePainter" + suffix + "|BarePainterPolygons" + suffix;
        pairs.push_back({"MapPass" + suffix, peers});
        pairs.push_back({"MapPassFirst" + suffix, peers});
    }
    benchmark::RegisterBenchmark("Repaint/rgb32", BM_Repaint, QImage::Format_RGB32)->Unit(ms);
    benchmark::RegisterBenchmark("Repaint/argb32pm", BM_Repaint,
                                 QImage::Format_ARGB32_Premultiplied)
        ->Unit(ms);
    for (const auto& [name, pattern] : {std::pair{"pass", Lookups::Pass},
                                         std::pair{"legend", Lookups::Legend},
                                         std::pair{"any", Lookups::Any}}) {
        const std::string suffix = std::string("/") + name;
        benchmark::RegisterBenchmark(("NearestColour" + suffix).c_str(), BM_NearestColour, pattern);
        benchmark::RegisterBenchmark(("ResolveColour" + suffix).c_str(), BM_ResolveColour, pattern);
    }
    const OverlayBench overlay{mediumDir,
                               drive,
                               benchDrives(),
                               fs::absolute("bench-data") / "map-work",
                               openBenchMap(benchDrives(), false),
                               {west, south, side},
                               screenWidth,
                               screenHeight};
    for (auto& pair : registerOverlayBenchmarks(overlay))
        pairs.push_back(std::move(pair));
    RatioReporter reporter(std::move(pairs));
    reporter.setGoal("MapPass/full", 1.2);
    reporter.setGoal("MapPass/zoom10", 1.0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
