// An image theme (its .DOI descriptor and band file) and two grid themes (a
// geographic one and one in the area's projection, each .DOG and grid file)
// as their renderers draw them in every projection of the sample's study
// areas, on the map and on a printer page, at the full view and at the zoom
// boxes of the first part (u0 v0 u1 v1 a line, fractions of the client); the
// image in every composition of its bands at the full view.
#include "fuzz_map.h"
#include "fuzz_medium.h"
#include "theme_poles.h"

#include "platform/read_only_file.h"
#include "platform/scripted_ui.h"
#include "themes/grid_descriptor.h"
#include "themes/grid_theme.h"
#include "themes/image_theme.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace tavu;

namespace {

constexpr std::size_t zoomLimit = 3;
constexpr std::int32_t slack = 100;  // logical units a sample may round past the window
constexpr std::int16_t maxBands = 4;
constexpr std::int64_t pixelLimit = 4096;


// A geographic grid whose extent reaches a pole, or an image converted from
// another projection, may meet a point the Lambert projection ends the
// program on.
bool lambertMayEnd(const DriveMap& drives, const std::string& directory)
{
    const ReadOnlyFile file = drives.openFile(inDirectory(directory, "regioes.grd"));
    const auto h = file.isOpen() ? readGridHeader(file) : std::nullopt;
    if (h) {
        const double top = h->y0 + double(h->rows()) * h->rowSpacing;
        if (!std::isfinite(h->y0) || !std::isfinite(top) || fuzz::atAPole(h->y0) ||
            fuzz::atAPole(top) || std::abs(h->y0) >= 89 || std::abs(top) >= 89)
            return true;
    }
    const auto image = readImageDescriptor(drives, inDirectory(directory, "imagem.doi"));
    return image && image->descriptor.projection != "LAMBERT";
}

void expectPixelsInside(const RecordingSurface& surface, const LogicalRect& v)
{
    for (const auto& call : surface.calls())
        if (call.op == RecordingSurface::Op::Pixels)
            for (const LogicalPoint& p : call.points)
                fuzz::expect(p.x >= v.left - slack && p.x <= v.right + slack &&
                                 p.y >= v.bottom - slack && p.y <= v.top + slack,
                             "a raster's pixels lie in the window");
}

// Every composition of the bands the descriptor names (at most four of
// them): each band in grey, each ordered triple in colour, and one band past
// the count.
std::vector<ImageComposition> compositionsOf(std::int16_t bandCount)
{
    const std::int16_t n = std::clamp<std::int16_t>(bandCount, 1, maxBands);
    std::vector<ImageComposition> all;
    for (std::int16_t b = 1; b <= n; ++b)
        all.push_back({'c', {b, b, b}});
    for (std::int16_t r = 1; r <= n; ++r)
        for (std::int16_t g = 1; g <= n; ++g)
            for (std::int16_t b = 1; b <= n; ++b)
                all.push_back({'r', {r, g, b}});
    all.push_back({'c', {std::int16_t(n + 1), 1, 1}});
    return all;
}

// An image that takes long to draw finds nothing more: such inputs are
// passed over, so that the small ones run fast.
bool small(const ImageDescriptor& d)
{
    return std::int64_t(d.lines) * d.columns <= pixelLimit;
}

// The map window's logical size at a tenth of its resolution: rasters are
// drawn device pixel by device pixel, and a small picture runs fast.
RecordingSurface smallMapSurface()
{
    return RecordingSurface({MappingMode::HundredthMillimetre, 10, 10, 100, 80, true});
}

void draw(const MapSession& map, const DriveMap& drives, bool fullView)
{
    ScriptedUi ui;
    RecordingSurface surface = smallMapSurface();
    const RenderContext context =
        fuzz::mapContext(map, surface, drives, ui, fuzz::sampleAreaDirectory);
    // The map's own transform as a page's, its offsets odd.
    const WorldTransform& t = context.transform;
    const PageTransform page{t.xmin, t.ymin, t.scale, double(context.visible.right),
                             double(context.visible.top), 12.5, 300};
    auto image = readImageDescriptor(drives, inDirectory(fuzz::sampleAreaDirectory, "imagem.doi"));
    if (image && small(image->descriptor)) {
        // Every composition at the full view; at a zoom box the first two.
        std::vector<ImageComposition> compositions = compositionsOf(image->descriptor.bandCount);
        if (!fullView)
            compositions.resize(2);
        for (const ImageComposition& composition : compositions) {
            image->descriptor.composition = composition;
            image->descriptor.layoutReported = false;
            drawImageTheme(context, {"imagem.img", "imagem.doi"}, image->descriptor);
            drawImageTheme(context, {"imagem.img", "imagem.doi"}, image->descriptor);
            plotImageTheme(context, page, {"imagem.img", "imagem.doi"}, image->descriptor);
        }
    }
    drawGridTheme(context, {"regioes.grd", "regioes.dog"});
    drawGridTheme(context, {"cores.grd", "cores.dog"});
    expectPixelsInside(surface, context.visible);
    int reports = 0;
    const GridProgressOpener opener = [&reports]() -> std::unique_ptr<GridProgress> {
        struct Count : GridProgress {
            int& n;
            explicit Count(int& count) : n(count) {}
            void report(std::int64_t, std::int64_t) override { ++n; }
        };
        return std::make_unique<Count>(reports);
    };
    plotGridTheme(context, page, {"regioes.grd", "regioes.dog"}, opener);
    plotGridTheme(context, page, {"cores.grd", "cores.dog"}, opener);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("raster_fuzzer"));
    static const std::vector<MapSession> maps = fuzz::sampleMaps(medium.drives());
    const auto parts = medium.load(data, size);
    const DriveMap& drives = medium.drives();
    const bool lambertEnds = lambertMayEnd(drives, fuzz::sampleAreaDirectory);
    for (const MapSession& map : maps) {
        if (lambertEnds && map.area.projection == "LAMBERT")
            continue;
        bool fullView = true;
        fuzz::drawAtZoomBoxes(map, parts[0], zoomLimit, [&](const MapSession& shown) {
            draw(shown, drives, std::exchange(fullView, false));
        });
    }
    return 0;
}
