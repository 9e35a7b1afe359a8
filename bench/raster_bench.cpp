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

#include "picture_check.h"
#include "ratio_reporter.h"

#include "carto/projection.h"
#include "medium/raster_writer.h"
#include "platform/nearest_colour.h"
#include "platform/qt_surface.h"
#include "platform/scripted_ui.h"
#include "themes/grid_theme.h"
#include "themes/image_theme.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <memory>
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


// Ours: the renderer through QtSurface into the scene's image.
void drawGrid(Scene& s, bool zoomed)
{
    QtSurface surface(s.image, MappingMode::HundredthMillimetre, true);
    surface.setOrigin({0, screenHeight});
    drawGridTheme(s.context(surface, s.view(zoomed)), {"utm.grd", "utm.dog"});
}

void BM_Grid(benchmark::State& state, bool zoomed)
{
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.image.fill(Qt::white);
        state.ResumeTiming();
        drawGrid(s, zoomed);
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

// The image in true colour, its descriptor read again each time as the
// window reads it (untimed).
ImageDescriptor trueColour(Scene& s)
{
    auto description = readImageDescriptor(s.drives, "B:\\img.doi");
    ImageDescriptor d = description->descriptor;
    d.composition = {'r', {1, 2, 3}};
    return d;
}

void drawImage(Scene& s, bool zoomed, ImageDescriptor d)
{
    QtSurface surface(s.image, MappingMode::HundredthMillimetre, true);
    surface.setOrigin({0, screenHeight});
    drawImageTheme(s.context(surface, s.view(zoomed)), {"img.img", "img.doi"}, d);
}

void BM_Image(benchmark::State& state, bool zoomed)
{
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        const ImageDescriptor d = trueColour(s);
        s.image.fill(Qt::white);
        state.ResumeTiming();
        drawImage(s, zoomed, d);
    }
}

// The peer: the same file read row by row where a device row needs it, each
// device pixel given the colour of the cell the renderer puts there, looked
// up in a table (the palette's entries by value for the grid, the nearest
// palette entry of the three bands' colour for the image), written straight
// into the image's rows.
struct Sampling {
    std::vector<int> cellOfColumn;  // by device column, -1 where no cell shows
    std::vector<int> cellOfRow;     // by device row, cells counted from the south
};

// Where the renderer puts each cell: in rectangles every device pixel of a
// cell's box, as points the pixel under its centre, the first row and the
// last column to fall on a pixel winning it.
Sampling sampling(bool zoomed)
{
    const WorldTransform t = scene().view(zoomed);
    const double pixelsPerMetre = t.scale * 96 / 2540.0;
    const double cellPixels = cellMetres * pixelsPerMetre;
    const double left = (x0 - t.xmin) * pixelsPerMetre;
    const double bottom = screenHeight - (y0 - t.ymin) * pixelsPerMetre;
    Sampling s{std::vector<int>(screenWidth, -1), std::vector<int>(screenHeight, -1)};
    for (int q = 0; q < side; ++q) {
        const double xl = left + q * cellPixels;
        if (zoomed) {
            for (int x = std::max(0, int(xl)); x < std::min(screenWidth, int(xl + cellPixels)); ++x)
                s.cellOfColumn[std::size_t(x)] = q;
        } else if (const int x = int(xl + cellPixels / 2); x >= 0 && x < screenWidth) {
            s.cellOfColumn[std::size_t(x)] = q;
        }
    }
    for (int r = side - 1; r >= 0; --r) {
        const double yb = bottom - r * cellPixels;
        if (zoomed) {
            for (int y = std::max(0, int(yb - cellPixels)); y < std::min(screenHeight, int(yb)); ++y)
                s.cellOfRow[std::size_t(y)] = r;
        } else if (const int y = int(yb - cellPixels / 2); y >= 0 && y < screenHeight) {
            s.cellOfRow[std::size_t(y)] = r;
        }
    }
    return s;
}

constexpr long headerBytes = 512;

class RasterPeer {
public:
    RasterPeer(bool zoomed, bool image)
        : sampling_(sampling(zoomed)), image_(image), nearest_(NearestColourTable::of(palette()))
    {
        for (std::size_t e = 0; e < byEntry_.size(); ++e) {
            const Rgb c = palette()[e];
            byEntry_[e] = qRgb(c.red, c.green, c.blue);
        }
    }

    void draw(QImage& target) const
    {
        const int fd = ::open((dataDir / (image_ ? "img.img" : "utm.grd")).c_str(), O_RDONLY);
        if (fd < 0)
            return;
        std::vector<std::int16_t> values(side);
        std::vector<std::uint8_t> bands(3 * std::size_t(side));
        int cellRow = -1;
        for (int y = 0; y < screenHeight; ++y) {
            const int r = sampling_.cellOfRow[std::size_t(y)];
            if (r < 0)
                continue;
            if (r != cellRow) {
                cellRow = r;
                readRow(fd, r, values, bands);
            }
            auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (int x = 0; x < screenWidth; ++x) {
                const int q = sampling_.cellOfColumn[std::size_t(x)];
                if (q < 0)
                    continue;
                if (image_) {
                    const Rgb c{bands[std::size_t(q)], bands[std::size_t(side + q)],
                                bands[std::size_t(2 * side + q)]};
                    out[x] = byEntry_[std::size_t(nearest_->entry(c))];
                } else if (const auto v = values[std::size_t(q)]; v >= 1 && v <= 256) {
                    out[x] = byEntry_[std::size_t(v - 1)];  // a value is a palette position
                }
            }
        }
        ::close(fd);
    }

private:
    static const Palette& palette()
    {
        static const Palette p = [] {
            QImage probe(1, 1, QImage::Format_RGB32);
            return QtSurface(probe, MappingMode::HundredthMillimetre, true).palette();
        }();
        return p;
    }

    // Row r from the south: the grid's r-th row, the image's line side-1-r of each band.
    void readRow(int fd, int r, std::vector<std::int16_t>& values,
                 std::vector<std::uint8_t>& bands) const
    {
        if (!image_) {
            const auto bytes = std::size_t(side) * 2;
            if (::pread(fd, values.data(), bytes, headerBytes + off_t(r) * off_t(bytes)) != ssize_t(bytes))
                std::fill(values.begin(), values.end(), -1);
            return;
        }
        const off_t line = side - 1 - r;
        for (int b = 0; b < 3; ++b) {
            const off_t at = headerBytes + off_t(b) * side * side + line * side;
            if (::pread(fd, bands.data() + std::size_t(b) * side, std::size_t(side), at) != side)
                std::fill_n(bands.begin() + std::ptrdiff_t(b) * side, side, 0);
        }
    }

    Sampling sampling_;
    bool image_;
    std::shared_ptr<const NearestColourTable> nearest_;
    std::array<QRgb, 256> byEntry_{};
};

// Both sides' pictures, compared once before the runs: the same colour on
// every pixel but where the two round a cell's edge to neighbouring pixels.
void checkPair(bool zoomed, bool image, const std::string& pair)
{
    Scene& s = scene();
    s.image.fill(Qt::white);
    if (image)
        drawImage(s, zoomed, trueColour(s));
    else
        drawGrid(s, zoomed);
    const QImage ours = s.image.copy();
    s.image.fill(Qt::white);
    RasterPeer(zoomed, image).draw(s.image);
    requireSamePicture(ours, s.image, pair, {1, 0.001});
}

void BM_RasterPeer(benchmark::State& state, bool zoomed, bool image)
{
    Scene& s = scene();
    const RasterPeer peer(zoomed, image);
    for (auto _ : state) {
        state.PauseTiming();
        s.image.fill(Qt::white);
        state.ResumeTiming();
        peer.draw(s.image);
    }
}

}  // namespace
}  // namespace tavu::bench

using namespace tavu::bench;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    initializeInterleaved(argc, argv);
    const auto ms = benchmark::kMillisecond;
    constexpr int iterations = 10;  // each side of a pair
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [name, zoomed] : {std::pair{"points", false}, std::pair{"rectangles", true}}) {
        const std::string suffix = std::string("/") + name;
        for (const auto& [kind, image] : {std::pair{"Grid", false}, std::pair{"Image", true}}) {
            const std::string ours = kind + suffix, peer = kind + std::string("Peer") + suffix;
            checkPair(zoomed, image, ours);
            paired(benchmark::RegisterBenchmark(ours.c_str(), image ? BM_Image : BM_Grid, zoomed),
                   iterations)
                ->Unit(ms);
            paired(benchmark::RegisterBenchmark(peer.c_str(), BM_RasterPeer, zoomed, image),
                   iterations)
                ->Unit(ms);
            pairs.push_back({ours, peer});
        }
    }
    for (const char* name : {"UTM", "POLIC", "LAMBERT"})
        benchmark::RegisterBenchmark((std::string("GeographicGrid/") + name).c_str(),
                                     BM_GeographicGrid, name)
            ->Unit(ms);
    RatioReporter reporter(pairs);
    for (const auto& [ours, peer] : pairs)
        reporter.setGoal(ours, 1.0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
