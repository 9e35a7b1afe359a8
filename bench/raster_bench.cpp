// Grid and image themes at 1920 x 1080, each drawn by its renderer through
// QtSurface into a 32-bit backing image, side by side with a bare QPainter
// calling fillRect once per cell (or per sampled point) that the renderer
// draws, with the colours already known: a grid of 2000 x 2000 cells in the
// area's projection as rectangles (ten times the full view's scale) and as
// sampled points (the full view), a geographic grid of 2000 x 2000 resampled
// over the whole screen in each projection (time per pixel), and an image of three bands of
// 2000 x 2000 as rectangles and as points. Clearing the image is left out
// of both sides' times. Files are written once under
// bench-data/raster with the medium writers.

#include "ratio_reporter.h"

#include "carto/projection.h"
#include "medium/raster_writer.h"
#include "platform/qt_surface.h"
#include "platform/scripted_ui.h"
#include "themes/grid_theme.h"
#include "themes/image_theme.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tavu::bench {
namespace {

// Made absolute at start-up, so the files are tied to the directory the program was started in.
const fs::path dataDir = fs::absolute("bench-data") / "raster";
constexpr int screenWidth = 1920, screenHeight = 1080;
// At 100 m a cell the projected grid spans 200 km, and at 0.001 degrees the geographic one spans 2
// degrees.
constexpr int side = 2000;
constexpr double cellMetres = 100;
constexpr double x0 = 400000, y0 = 7400000;  // UTM -45, south-eastern Brazil
constexpr double lon0 = -46, lat0 = -24, cellDegrees = 0.001;

// Smooth fields, so that neighbours often share a colour, as in real grids.
std::int32_t field(int r, int q)
{
    // The value at (0, 0) is 1 + int(6 + 0 + 5) = 12. Before truncation it moves by at most about
    // 0.05 a row and 0.04 a column. peerCells calls this function again for its colours, so both
    // sides see the same pattern.
    return 1 + int(6 + 5 * std::sin(r / 97.0) + 5 * std::cos(q / 131.0));
}

void writeData()
{
    // The marker is written last, so a run stopped halfway writes the files again. After a change
    // to the constants or to field(), the directory must be deleted, or the old files stay in use.
    if (fs::exists(dataDir / "done"))
        return;
    fs::create_directories(dataDir);
    std::string error;
    std::vector<std::int32_t> values;
    values.reserve(std::size_t(side) * side);
    // Row 0 comes first in the file, and peerCells places it at the bottom of the view.
    for (int r = 0; r < side; ++r)
        for (int q = 0; q < side; ++q)
            values.push_back(field(r, q));
    medium::writeGridDescriptor(dataDir / "utm.dog", {"bench", "UTM", 0, {}, "0"}, error);
    medium::writeGridFile(dataDir / "utm.grd",
                          {2, 1, side, side, -1, cellMetres, cellMetres, x0, y0}, values, error);
    medium::writeGridDescriptor(dataDir / "geo.dog", {"bench", "NENHUMA", 0, {}, "0"}, error);
    // The same values again, laid out in degrees from the geographic corner.
    medium::writeGridFile(dataDir / "geo.grd",
                          {2, 1, side, side, -1, cellDegrees, cellDegrees, lon0, lat0}, values,
                          error);
    std::vector<std::vector<std::uint8_t>> bands(3);
    // Each band is the same wave shifted by 300 lines, so the three differ. The values stay
    // between 8 and 248 and fit a byte.
    for (int b = 0; b < 3; ++b)
        for (int l = 0; l < side; ++l)
            for (int c = 0; c < side; ++c)
                bands[std::size_t(b)].push_back(
                    std::uint8_t(128 + 120 * std::sin((l + 300 * b) / 61.0 + c / 89.0)));
    medium::ImageDescriptorFields d;
    d.projection = "UTM";
    d.centralMeridian = -45;
    // The ellipsoid and meridian agree with those the Scene constructor selects for drawing.
    d.ellipsoid = 3;
    // The corner is the centre of the upper left pixel, half a pixel inside the square: 400,050
    // and 7,599,950. The image thus covers the same ground as the projected grid.
    d.cornerX = x0 + cellMetres / 2;
    d.cornerY = y0 + side * cellMetres - cellMetres / 2;
    d.pixelWidth = d.pixelHeight = cellMetres;
    d.columns = d.lines = side;
    d.bandCount = 3;
    d.bandNames = {"R", "G", "B"};
    medium::writeImageDescriptor(dataDir / "img.doi", d, error);
    medium::writeImageBands(dataDir / "img.img", 512, bands, error);
    std::ofstream(dataDir / "done") << "ok\n";
}

struct Scene {
    DriveMap drives;
    ScriptedUi ui;
    QImage image{screenWidth, screenHeight, QImage::Format_RGB32};
    Projection projection;

    Scene()
    {
        // The files must exist before a benchmark reads them through drive B, which is mapped to
        // their directory just below.
        writeData();
        drives.add('B', dataDir);
        // 96 dots an inch is about 3780 dots a metre. The views and peerCells convert with the
        // same 96, so a change here must be made there too.
        image.setDotsPerMeterX(int(std::lround(96 / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(96 / 0.0254)));
        selectEllipsoid(projection, 3, -45, 0);
    }

    // The full view of the projected grid's 200 km, or ten times its scale.
    WorldTransform view(bool zoomed) const
    {
        // The screen in hundredths of a millimetre, 2540 to the inch: 50,800 x 28,575. The height
        // is the tighter fit for 200 km, giving a scale of 0.142875 units a metre, or 0.54 pixels
        // a cell. Zoomed in, a cell is 5.4 pixels wide.
        const double logicalWidth = screenWidth * 2540.0 / 96, logicalHeight = screenHeight * 2540.0 / 96;
        const double span = side * cellMetres;
        double scale = std::min(logicalWidth / span, logicalHeight / span);
        double xmin = x0, ymin = y0;
        if (zoomed) {
            scale *= 10;
            // Centres the window on the square. At the larger scale the screen shows about 35,556
            // x 20,000 m, so ymin becomes 7,490,000.
            xmin += span / 2 - logicalWidth / scale / 2;
            ymin += span / 2 - logicalHeight / scale / 2;
        }
        return {xmin, ymin, scale};
    }
    // The geographic grid's footprint over the whole screen.
    WorldTransform geographicView(const Projection& p, TransformPair pair) const
    {
        double xa = 0, ya = 0, xb = 0, yb = 0;
        // The two corners lie 0.2 degrees inside the grid, which leaves a margin so that the
        // screen stays covered by data. The width alone sets the scale.
        pair.forward(p, lon0 + 0.2, lat0 + 0.2, xa, ya);
        pair.forward(p, lon0 + 1.8, lat0 + 1.8, xb, yb);
        const double logicalWidth = screenWidth * 2540.0 / 96;
        return {xa, ya, logicalWidth / (xb - xa)};
    }

    // For the themes in the area's own projection. It relies on the ellipsoid and meridian set in
    // the constructor.
    RenderContext context(QtSurface& surface, WorldTransform t)
    {
        return context(surface, t, projection, {utmForward, utmInverse}, "UTM");
    }
    RenderContext context(QtSurface& surface, WorldTransform t, const Projection& p,
                          TransformPair pair, const char* name)
    {
        const auto w = std::int32_t(screenWidth * 2540.0 / 96);
        const auto h = std::int32_t(screenHeight * 2540.0 / 96);
        return {surface, t,  {0, 0, w, h}, p,            pair.forward, "B:\\", 0,
                drives,  ui, {},           pair.inverse, name};
    }
};

// Built on the first call, which the benchmarks make before their timed loop, so writing the files
// isn't measured. All of them draw into this one image.
Scene& scene()
{
    static Scene s;
    return s;
}


void BM_Grid(benchmark::State& state, bool zoomed)
{
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.image.fill(Qt::white);
        state.ResumeTiming();
        // The surface is set up inside the timed part, just as BM_BarePainter creates its painter
        // there.
        QtSurface surface(s.image, MappingMode::HundredthMillimetre, true);
        // The origin is the lower left corner of the image, where peerCells also starts counting
        // rows.
        surface.setOrigin({0, screenHeight});
        drawGridTheme(s.context(surface, s.view(zoomed)), {"utm.grd", "utm.dog"});
    }
}

void BM_GeographicGrid(benchmark::State& state, const char* name)
{
    Scene& s = scene();
    // Compares the text, not the pointers. Only Lambert needs a base latitude and parallels.
    const bool lambert = name == std::string("LAMBERT");
    Projection p;
    selectEllipsoid(p, 3, -45, lambert ? -28 : 0);
    if (lambert)
        initLambert(p, -45, -28, -32, -24);
    const TransformPair pair = *projectionByName(name);
    const WorldTransform view = s.geographicView(p, pair);
    for (auto _ : state) {
        state.PauseTiming();
        s.image.fill(Qt::white);
        state.ResumeTiming();
        QtSurface surface(s.image, MappingMode::HundredthMillimetre, true);
        surface.setOrigin({0, screenHeight});
        drawGridTheme(s.context(surface, view, p, pair, name), {"geo.grd", "geo.dog"});
    }
    // The inverted rate is time divided by pixels, in seconds. An iteration of 20.736 ms over
    // 2,073,600 pixels gives 10 ns.
    state.counters["ns_per_pixel"] = benchmark::Counter(
        double(state.iterations()) * screenWidth * screenHeight,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Image(benchmark::State& state, bool zoomed)
{
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        // Read while the clock is stopped, so only drawing counts. A fresh descriptor each time
        // means nothing carries over from the previous iteration.
        auto description = readImageDescriptor(s.drives, "B:\\img.doi");
        ImageDescriptor& d = description->descriptor;
        d.composition = {'r', {1, 2, 3}};
        s.image.fill(Qt::white);
        state.ResumeTiming();
        QtSurface surface(s.image, MappingMode::HundredthMillimetre, true);
        surface.setOrigin({0, screenHeight});
        drawImageTheme(s.context(surface, s.view(zoomed)), {"img.img", "img.doi"}, d);
    }
}

// What the peer fills: the device rectangles of the cells the renderer
// draws (every visible cell, or one cell a device row and column step),
// each with its colour, known beforehand.
struct PeerCell {
    QRect rect;
    QColor colour;
};

// Repeats the view's geometry in pixels, with y growing downwards. Grid and image share the cells
// and differ only in the colour formula. Zoomed in, left is -4440 and bottom is 5940, so most of
// the grid is off screen.
std::vector<PeerCell> peerCells(bool zoomed, bool image)
{
    const Scene& s = scene();
    const WorldTransform t = s.view(zoomed);
    const double pixelsPerMetre = t.scale * 96 / 2540.0;
    const double cellPixels = cellMetres * pixelsPerMetre;
    const double left = (x0 - t.xmin) * pixelsPerMetre;
    const double bottom = screenHeight - (y0 - t.ymin) * pixelsPerMetre;
    std::vector<PeerCell> cells;
    int lastRow = -1;
    for (int r = 0; r < side; ++r) {
        const double yb = bottom - r * cellPixels;
        // Leaves out rows wholly below the screen or above it.
        if (yb - cellPixels >= screenHeight || yb < 0)
            continue;
        if (!zoomed) {
            // Takes the device row under the cell's centre. In the full view rows 0 and 1 both
            // fall on 1079, so row 1 is dropped, and row 2 falls on 1078. Only rows are thinned: a
            // kept row holds a cell for each visible column.
            const int row = int(yb - cellPixels / 2);
            if (row == lastRow)
                continue;
            lastRow = row;
        }
        for (int q = 0; q < side; ++q) {
            const double xl = left + q * cellPixels;
            // x grows with q, so the first cell past the right edge ends the row, while cells left
            // of the screen are merely passed over.
            if (xl >= screenWidth)
                break;
            if (xl + cellPixels <= 0)
                continue;
            const int v = field(r, q);
            const QColor colour = image ? QColor(v * 20, 255 - v * 20, v * 9) : QColor(v * 20, 100, 50);
            if (zoomed)
                cells.push_back({QRect(QPoint(int(xl), int(yb - cellPixels)),
                                       QPoint(int(xl + cellPixels) - 1, int(yb) - 1)),
                                 colour});
            else
                cells.push_back({QRect(int(xl + cellPixels / 2), int(yb - cellPixels / 2), 1, 1),
                                 colour});
        }
    }
    return cells;
}

void BM_BarePainter(benchmark::State& state, bool zoomed, bool image)
{
    Scene& s = scene();
    // Built before the loop, so the timed part is nothing but filling.
    const auto cells = peerCells(zoomed, image);
    for (auto _ : state) {
        state.PauseTiming();
        s.image.fill(Qt::white);
        state.ResumeTiming();
        // Lives for one iteration, so painting has ended before the image is cleared again.
        QPainter painter(&s.image);
        for (const PeerCell& cell : cells)
            painter.fillRect(cell.rect, cell.colour);
    }
    state.counters["cells"] = double(cells.size());
}

}  // namespace
}  // namespace tavu::bench

using namespace tavu::bench;

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin when constructed.
    // The offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const auto ms = benchmark::kMillisecond;
    for (const auto& [name, zoomed] : {std::pair{"points", false}, std::pair{"rectangles", true}}) {
        const std::string suffix = std::string("/") + name;
        // The flag is bound at registration and isn't a benchmark argument, so the slash belongs
        // to the name itself. The pairs below must spell these names exactly.
        benchmark::RegisterBenchmark(("Grid" + suffix).c_str(), BM_Grid, zoomed)->Unit(ms);
        benchmark::RegisterBenchmark(("GridPeer" + suffix).c_str(), BM_BarePainter, zoomed, false)
            ->Unit(ms);
        benchmark::RegisterBenchmark(("Image" + suffix).c_str(), BM_Image, zoomed)->Unit(ms);
        benchmark::RegisterBenchmark(("ImagePeer" + suffix).c_str(), BM_BarePainter, zoomed, true)
            ->Unit(ms);
    }
    // These have no peer and appear only in the ordinary output, with their time per pixel.
    for (const char* name : {"UTM", "POLIC", "LAMBERT"})
        benchmark::RegisterBenchmark((std::string("GeographicGrid/") + name).c_str(),
                                     BM_GeographicGrid, name)
            ->Unit(ms);
    RatioReporter reporter({{"Grid/points", "GridPeer/points"},
                            {"Grid/rectangles", "GridPeer/rectangles"},
                            {"Image/points", "ImagePeer/points"},
                            {"Image/rectangles", "ImagePeer/rectangles"}});
    // Ten times faster than filling each cell with the painter.
    for (const char* name : {"Grid/points", "Grid/rectangles", "Image/points", "Image/rectangles"})
        reporter.setGoal(name, 0.1);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
