// A text theme of 10,000 names over ten by ten degrees of south-eastern
// Brazil in UTM, five legend entries of five heights, the names grouped by
// entry as the program's data files are: the whole theme drawn at 1920 x
// 1080 through QtSurface, side by side with a bare QPainter drawing the
// same names already projected with five fonts made beforehand. The fonts
// the renderer makes are counted on a surface that paints nothing.
#include "picture_check.h"
#include "ratio_reporter.h"

#include "medium/legend_writer.h"
#include "medium/point_theme_writer.h"
#include "platform/qt_surface.h"
#include "platform/scripted_ui.h"
#include "studyarea/map_session.h"
#include "studyarea/theme_renderers.h"
#include "themes/text_theme.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tavu::bench {
namespace {

const fs::path mediumDir = fs::absolute("bench-data") / "textos";
constexpr char drive = 'B';
constexpr int screenWidth = 1920, screenHeight = 1080;
constexpr int nameCount = 10000;
constexpr double west = -50, south = -25, side = 10;

struct Key {
    const char* key;
    double height;  // millimetres at the reference scale
};
const Key keys[] = {{"VILA", 3}, {"CIDADE", 4}, {"RIO", 5}, {"SERRA", 6}, {"ESTADO", 8}};

std::vector<medium::TextPlacement> names()
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<medium::TextPlacement> texts;
    for (int i = 0; i < nameCount; ++i)
        texts.push_back({keys[i * 5 / nameCount].key,
                         {west + side * unit(random), south + side * unit(random)},
                         "Lugar " + std::to_string(i)});
    return texts;
}

void check(bool ok, const std::string& error)
{
    if (!ok) {
        std::fprintf(stderr, "cannot write the bench text theme: %s\n", error.c_str());
        std::exit(1);
    }
}

void writeThemeOnce()
{
    if (fs::exists(mediumDir / "written"))
        return;
    fs::create_directories(mediumDir);
    std::string error;
    check(medium::writeTextTheme(mediumDir / "nomes.txt", names(), error), error);
    medium::LegendWriter legend("Nomes");
    for (const Key& k : keys)
        check(legend.add(medium::TextLegendEntry{k.key, k.height, {0, 0, 0}}, error), error);
    check(legend.write(mediumDir / "nomes.leg", error), error);
    std::ofstream(mediumDir / "written") << "ok\n";
}

DriveMap benchDrives()
{
    DriveMap drives;
    drives.add(drive, mediumDir);
    return drives;
}

// The full view of the area on the bench's screen, at a reference scale of
// 1:1,000,000: the names 3 to 8 points high.
MapSession benchMap()
{
    StudyArea area;
    area.directory = "B:\\";
    area.name = "TEXTOS";
    area.projection = "UTM";
    area.ellipsoid = 3;
    area.centralMeridian = -45;
    area.west = west;
    area.south = south;
    area.east = west + side;
    area.north = south + side;
    area.referenceScale = 1000000;
    ScriptedUi ui;
    auto map = openMapSession(std::move(area), ui, {}, "Area de Estudo");
    if (!map || !map->setUpView(PixelMapping{screenWidth, screenHeight, 96}.client())) {
        std::fprintf(stderr, "the bench map does not open\n");
        std::exit(1);
    }
    return std::move(*map);
}

QImage screenImage()
{
    QImage image(screenWidth, screenHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    return image;
}

const ThemeFiles files{"nomes.txt", "nomes.leg"};

// Ours: the whole theme read and drawn through QtSurface.
struct OurTheme {
    DriveMap drives = benchDrives();
    MapSession map = benchMap();
    ScriptedUi ui;

    void draw(QImage& image)
    {
        image.fill(Qt::white);
        QtSurface surface(image, MappingMode::HundredthMillimetre, true);
        surface.setOrigin({0, screenHeight});
        drawTextTheme(renderContextOf(map, surface, drives, ui, {}), files);
    }
};

void BM_TextTheme(benchmark::State& state)
{
    OurTheme ours;
    QImage image = screenImage();
    for (auto _ : state)
        ours.draw(image);
    benchmark::DoNotOptimize(image.constBits());
}

// Paints nothing; counts the fonts made (createPointFont measures each once)
// and the texts drawn.
class CountingSurface final : public DrawSurface {
public:
    CountingSurface()
        : DrawSurface({MappingMode::HundredthMillimetre, 96, 96, screenWidth, screenHeight, true})
    {
    }
    mutable int fonts = 0;
    int texts = 0;
    TextMetrics textMetrics() const override
    {
        ++fonts;
        return {10, 8, 2, 0, 1, 5};
    }
    std::int32_t textWidth(std::string_view) const override { return 0; }

protected:
    void paintLine(LogicalPoint, LogicalPoint) override {}
    void paintPolyline(std::span<const LogicalPoint>) override {}
    void paintPolygon(std::span<const LogicalPoint>) override {}
    void paintRectangle(LogicalPoint, LogicalPoint) override {}
    void paintEllipse(LogicalPoint, LogicalPoint) override {}
    void paintFilledRectangle(LogicalPoint, LogicalPoint, const Brush&) override {}
    void paintPixel(LogicalPoint, Colour) override {}
    void paintText(LogicalPoint, std::string_view) override { ++texts; }
    void paintPath(const Figures&, bool) override {}
};

void BM_TextThemeFonts(benchmark::State& state)
{
    const DriveMap drives = benchDrives();
    const MapSession map = benchMap();
    ScriptedUi ui;
    int fonts = 0, texts = 0;
    for (auto _ : state) {
        CountingSurface surface;
        surface.setOrigin({0, screenHeight});
        drawTextTheme(renderContextOf(map, surface, drives, ui, {}), files);
        fonts = surface.fonts;
        texts = surface.texts;
    }
    state.counters["fonts"] = fonts;
    state.counters["texts"] = texts;
}

// The peer: the same names projected once, drawn by a QPainter with a font
// per legend entry made beforehand at the point sizes the renderer uses, each
// name's top at its anchor as the renderer puts it.
class TextPeer {
public:
    TextPeer()
    {
        const MapSession map = benchMap();
        const double pixelsPerUnit = 96 / 2540.0;
        for (const auto& t : names()) {
            const WorldPoint w = map.projection.forward(t.anchor.lon, t.anchor.lat);
            const ExactLogicalPoint p = map.view.worldToLogical(w.x, w.y);
            int key = 0;
            while (t.key != keys[key].key)
                ++key;
            placed_.push_back({key, {p.u * pixelsPerUnit, screenHeight - p.v * pixelsPerUnit},
                               QString::fromStdString(t.text)});
        }
        for (const Key& k : keys) {
            const double display = k.height * map.area.referenceScale / 1000 * map.view.current().scale;
            QFont font(textThemeFace);
            font.setPixelSize(std::max(1, int(std::lround(textPointSize(display) * 96 / 72.0))));
            fonts_.push_back(font);
            ascents_.push_back(QFontMetricsF(font).ascent());
        }
        // The renderer's anchor is the text's top; the painter draws from its baseline.
        for (Placed& p : placed_)
            p.at.ry() += ascents_[std::size_t(p.key)];
    }

    void draw(QImage& image) const
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        int current = -1;
        for (const auto& p : placed_) {
            if (p.key != current) {
                painter.setFont(fonts_[std::size_t(p.key)]);
                current = p.key;
            }
            painter.drawText(p.at, p.text);
        }
    }

private:
    struct Placed {
        int key;
        QPointF at;
        QString text;
    };
    std::vector<Placed> placed_;
    std::vector<QFont> fonts_;
    std::vector<double> ascents_;
};

void BM_BarePainter(benchmark::State& state)
{
    const TextPeer peer;
    QImage image = screenImage();
    for (auto _ : state)
        peer.draw(image);
    benchmark::DoNotOptimize(image.constBits());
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
    writeThemeOnce();
    {
        QImage ours = screenImage(), peer = screenImage();
        OurTheme().draw(ours);
        TextPeer().draw(peer);
        // The same names in the same places and sizes: ours puts a name on a
        // whole logical unit, so its glyphs' edges shade a little apart.
        requireSamePicture(ours, peer, "TextTheme", {1, 0.001, 64});
    }
    constexpr int iterations = 20;  // each side of the pair
    paired(benchmark::RegisterBenchmark("TextTheme", BM_TextTheme), iterations)->Unit(ms);
    paired(benchmark::RegisterBenchmark("TextBarePainter", BM_BarePainter), iterations)->Unit(ms);
    benchmark::RegisterBenchmark("TextThemeFonts", BM_TextThemeFonts)->Unit(ms);
    RatioReporter reporter({std::pair<std::string, std::string>{"TextTheme", "TextBarePainter"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
