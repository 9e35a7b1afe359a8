/*
 * Draws a raster image theme, on the map window or a printer page, from a file that holds each
 * band whole, one byte a pixel. Both entry points meet in drawImage, which converts the
 * descriptor's corner to the area's projection, scales corner and pixel size to logical units, and
 * hands a line reader to one of two drawers: filled rectangles or sampled points. Only the corner
 * is projected; the other pixels are laid out from it in straight steps. The descriptor belongs to
 * the caller and keeps state between drawings: the converted corner and the note that a message
 * was given.
 */
#include "themes/image_theme.h"

#include "platform/read_only_file.h"
#include "themes/raster_runs.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tavu {

namespace {

constexpr const char* missingImage = "Nao foi encontrado o arquivo com a imagem !";
constexpr const char* layoutNotShown = "Somente imagens BSQ sao apresentadas !";

// The lines of the bands a composition takes, one buffer a band.
class BandLines {
public:
    // file_ is declared before stored_, so it already holds the moved file when its length is
    // asked for. The descriptor is kept by reference and must outlive this object.
    BandLines(ReadOnlyFile file, const ImageDescriptor& d)
        : file_(std::move(file)), stored_(file_.storedLength()), d_(d)
    {
        // The product is taken in 64 bits because a large image overflows 32. With a header of 512
        // bytes, 100 columns and 50 lines, band 3 starts at 512 + 2 * 5000 = 10512.
        const std::int64_t bandSize = std::int64_t(d.lines) * d.columns;
        const int used = d.composition.kind == 'r' ? 3 : 1;
        for (int i = 0; i < used; ++i)
            starts_.push_back(std::int64_t(d.headerLength) +
                              (std::int64_t(d.composition.bands[std::size_t(i)]) - 1) * bandSize);
        buffers_.resize(starts_.size());
    }

    // Reads line `line` of each band; the number of its columns that all
    // bands hold (0 past the end of the file).
    std::int32_t read(std::int32_t line)
    {
        // The count can only shrink from band to band. If red holds 100 columns of the line and
        // green 40, blue is read for at most 40 and 40 is returned, though red's buffer is longer.
        std::int64_t count = d_.columns;
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            const std::int64_t offset = starts_[i] + std::int64_t(line) * d_.columns;
            const std::int64_t there =
                offset < 0 ? 0 : std::max<std::int64_t>(stored_ - offset, 0);
            const std::int64_t n = std::min(count, there);
            buffers_[i].resize(std::size_t(n));
            if (n > 0 && !file_.readAt(offset, reinterpret_cast<char*>(buffers_[i].data()),
                                       std::size_t(n)))
                return 0;
            count = n;
        }
        return std::int32_t(count);
    }

    // The column must be below the count the last read returned; the buffers are not checked here.
    Colour colour(std::int32_t column, bool paletteRelative) const
    {
        const std::size_t c = std::size_t(column);
        const auto v = [&](std::size_t band) { return buffers_[band][c]; };
        if (buffers_.size() == 1)
            return {{v(0), v(0), v(0)}, paletteRelative};
        return {{v(0), v(1), v(2)}, paletteRelative};
    }

private:
    ReadOnlyFile file_;
    // What the file stores: a file extended by a hole holds no pixels there.
    std::int64_t stored_;
    const ImageDescriptor& d_;
    std::vector<std::int64_t> starts_;
    std::vector<std::vector<std::uint8_t>> buffers_;
};

// The default value means the window; plotImageTheme sets both members.
struct ImageForm {
    bool printer = false;
    PageTransform page;
};

void drawRectangles(const RenderContext& context, const ImageDescriptor& d, BandLines& bands,
                    double x0, double y0, float pw, float ph, const ImageForm& form)
{
    const LogicalRect& window = context.visible;
    // Rectangles take the plain grey on the window, the palette's colours in
    // a composition; the printer takes plain colours.
    const bool relative = !form.printer && d.composition.kind == 'r';
    const double dx = form.page.dx, dy = form.page.dy;
    // Lines wholly above the window show nothing: start at the first that may.
    const auto firstShown = std::int32_t(
        ph > 0 ? std::clamp(std::floor((y0 + ph / 2.0 - window.top) / ph) - 1, 0.0, double(d.lines))
               : 0);
    double yt = y0 + ph / 2.0 - double(firstShown) * ph;
    for (std::int32_t line = firstShown; line < d.lines && yt > window.bottom; ++line, yt -= ph) {
        // The next pass computes its yt by the same subtraction, so neighbouring lines share one
        // edge and rounding leaves no gap between them.
        const double yb = yt - ph;
        if (yb > window.top)
            continue;  // wholly above the window
        // Zero ends the drawing rather than skipping the line: later lines lie further on in each
        // band, so a file that has run out has nothing for them either.
        const std::int32_t there = bands.read(line);
        if (there == 0)
            break;
        RectangleRuns runs(context.surface, floored(yt - dy), floored(yb - dy));
        const double left = x0 - pw / 2.0;
        // The columns left of the window show nothing: start at the first that may.
        const auto firstShown = std::int32_t(
            pw > 0 ? std::clamp(std::floor((window.left - left) / pw) - 1, 0.0, double(there)) : 0);
        for (std::int32_t column = firstShown; column < there; ++column) {
            const double xl = left + double(column) * pw;
            const double xr = xl + pw;
            if (xr > window.left)
                runs.add(floored(xl + dx), floored(xr + dx), bands.colour(column, relative));
            if (xr >= window.right)
                break;
        }
        if (there < d.columns)
            break;  // the file ends inside this line
    }
}

// The corner is the centre of the first pixel, so positions here are pixel centres, without the
// half-pixel shift drawRectangles makes.
void drawPoints(const RenderContext& context, const ImageDescriptor& d, BandLines& bands,
                double x0, double y0, float pw, float ph)
{
    const LogicalRect& window = context.visible;
    DrawSurface& surface = context.surface;
    PixelRow row;
    std::optional<std::int32_t> lastRow;
    const auto firstShown = std::int32_t(
        ph > 0 ? std::clamp(std::floor((y0 - window.top) / ph) - 1, 0.0, double(d.lines)) : 0);
    double y = y0 - double(firstShown) * ph;
    for (std::int32_t line = firstShown; line < d.lines; ++line, y -= ph) {
        if (ph > 0 && y < window.bottom)
            break;
        const std::int32_t ly = WorldTransform::truncated(y);
        const std::int32_t deviceRow = surface.toDevice({WorldTransform::truncated(x0), ly}).y;
        // This comes before the read, so lines that are passed over cost no file access. When four
        // image lines fall on one device row, the first is drawn and the other three are dropped.
        if (deviceRow == lastRow || y < window.bottom || y > window.top)
            continue;
        const std::int32_t there = bands.read(line);
        if (there == 0)
            break;
        double x = x0;
        // Colours are palette-relative here for grey images too, unlike the rectangles.
        for (std::int32_t column = 0; column < there; ++column, x += pw) {
            if (x >= window.left && x <= window.right)
                row.add(WorldTransform::truncated(x), bands.colour(column, true));
            else if (pw > 0 && x > window.right)
                break;
        }
        row.draw(surface, ly);
        lastRow = deviceRow;
        if (there < d.columns)
            break;
    }
}

void drawImage(const RenderContext& context, const ThemeFiles& files, ImageDescriptor& d,
               const ImageForm& form)
{
    if (d.layout != "BSQ") {
        if ((d.layout == "BIP" || d.layout == "BIL") && !d.layoutReported) {
            // Set before the message is shown, so a redraw that starts while it is open does not
            // repeat it.
            d.layoutReported = true;
            context.ui.message(context.owner, layoutNotShown, imageCaption, Icon::Stop,
                               Buttons::Ok);
        }
        return;
    }
    // The forward projection is required even when the image is already in the area's projection,
    // a case reprojectImageCorner accepts without it.
    if (!context.forward || !reprojectImageCorner(d, context))
        return;
    ReadOnlyFile file = context.drives.openFile(inDirectory(context.directory, files.data));
    if (!file.isOpen()) {
        context.ui.message(context.owner, missingImage, imageCaption, Icon::Stop, Buttons::Ok);
        return;
    }
    // The drawers rely on this: std::clamp needs an upper bound that is not below 0, and a
    // negative column count would reach resize in BandLines::read as a huge size.
    if (d.columns <= 0 || d.lines <= 0 || d.headerLength < 0)
        return;
    const WorldTransform& t = context.transform;
    const float pw = float(d.pixelWidth * t.scale);
    const float ph = float(d.pixelHeight * t.scale);
    // The corner is cut to a whole logical unit once, and fractional pixel steps are added to it
    // afterwards, so the whole picture shifts together.
    const double x0 = WorldTransform::truncated((d.cornerX - t.xmin) * t.scale);
    const double y0 = WorldTransform::truncated((d.cornerY - t.ymin) * t.scale);
    BandLines bands(std::move(file), d);
    const PixelSize device = logicalPixelSize(context.surface);
    // A 30 metre pixel at 0.1 units a metre is 3 units wide: on a device pixel of 4 units either
    // way it is sampled, on one of 2 it becomes a rectangle.
    if (form.printer || pw > float(device.x) || ph > float(device.y)) {
        // Named so that it lives until drawRectangles has returned.
        const PaperPicture picture(context.surface, form.page, form.printer);
        drawRectangles(context, d, bands, x0, y0, pw, ph, form);
    }
    else
        drawPoints(context, d, bands, x0, y0, pw, ph);
}

}  // namespace

bool reprojectImageCorner(ImageDescriptor& d, const RenderContext& context)
{
    if (d.projection == context.projectionName)
        return true;
    const auto pair = projectionByName(d.projection);
    if (!pair || !context.forward)
        return false;
    Projection own;
    // Clamped before narrowing, so that a huge number cannot wrap round to a small one: 4294967298
    // becomes 4, where a bare cast would give 2.
    if (selectEllipsoid(own, int(std::clamp<std::int64_t>(d.ellipsoid, -1, 4)), d.centralMeridian,
                        d.baseLatitude) != 0)
        return false;
    if (d.projection == "LAMBERT") {
        // Such parallels end the program for a study area; an image is only left out.
        if (std::abs((d.parallel1 + d.parallel2) * degToRad) < zeroTolerance)
            return false;
        initLambert(own, d.centralMeridian, d.baseLatitude, d.parallel1, d.parallel2);
    }
    double lon = 0, lat = 0, x = 0, y = 0;
    pair->inverse(own, d.cornerX, d.cornerY, lon, lat);
    if (!std::isfinite(lon) || !std::isfinite(lat))
        return false;
    context.forward(context.projection, lon, lat, x, y);
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    // The descriptor is written only after both conversions gave finite values, so a failure
    // leaves it as it was and the next drawing tries again. The new projection name makes later
    // calls return at once instead of converting the corner twice.
    d.cornerX = x;
    d.cornerY = y;
    d.projection = context.projectionName;
    return true;
}

void drawImageTheme(const RenderContext& context, const ThemeFiles& files,
                    ImageDescriptor& descriptor)
{
    drawImage(context, files, descriptor, {});
}

void plotImageTheme(const RenderContext& context, const PageTransform& page,
                    const ThemeFiles& files, ImageDescriptor& descriptor)
{
    drawImage(context, files, descriptor, {true, page});
}

}  // namespace tavu
