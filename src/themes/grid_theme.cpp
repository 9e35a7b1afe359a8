#include "themes/grid_theme.h"

#include "platform/read_only_file.h"
#include "themes/grid_descriptor.h"
#include "themes/raster_runs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace tavu {

namespace {

// No grid row is longer; a longer one is not drawn.
constexpr std::int64_t maxGridRowBytes = std::int64_t{64} << 20;

struct GridForm {
    bool printer = false;
    PageTransform page;
    const GridProgressOpener* openProgress = nullptr;
};

// The colour of a cell's value, or none for an empty cell.
class CellColours {
public:
    CellColours(const GridDescriptor& d, const GridHeader& h, const Palette& palette,
                bool negativeEmptyOnly)
        : type_(d.type), wide_(h.valueSize == 4), limits_(d.limits), palette_(palette),
          negativeEmptyOnly_(negativeEmptyOnly)
    {
    }

    bool known() const { return type_ >= 0 && type_ <= 2; }

    std::optional<Colour> of(std::int32_t v) const
    {
        switch (GridType(type_)) {
        case GridType::PalettePosition:
            return v < 1 ? std::nullopt : entry(std::int64_t(v) - 1);
        case GridType::Classes:
            if (v == (wide_ ? -2147483647 : -32767))
                return std::nullopt;
            return entry(classifyValue(v, limits_));
        case GridType::PackedColour:
            if (v < (negativeEmptyOnly_ ? 0 : 1))
                return std::nullopt;
            return Colour::plain(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff);
        }
        return std::nullopt;
    }

private:
    // Positions beyond the palette have no colour: such cells stay empty.
    // An entry's colour is its own nearest entry, so it is given plain and
    // no cell pays for the lookup.
    std::optional<Colour> entry(std::int64_t position) const
    {
        if (position < 0 || position >= std::int64_t(palette_.size()))
            return std::nullopt;
        return Colour{palette_[std::size_t(position)], false};
    }

    std::int16_t type_;
    bool wide_;
    const std::vector<double>& limits_;
    const Palette& palette_;
    bool negativeEmptyOnly_;
};

// The rows of the grid file, as far as whole rows of it exist.
class GridRows {
public:
    GridRows(ReadOnlyFile file, const GridHeader& h)
        : file_(std::move(file)), size_(h.valueSize), columns_(h.columns())
    {
        rowBytes_ = std::int64_t(columns_) * size_;
        // What the file stores: a file extended by a hole holds no rows there.
        const std::int64_t body = file_.storedLength() - gridHeaderSize;
        rowsThere_ = rowBytes_ > 0 && rowBytes_ <= maxGridRowBytes
                         ? std::clamp<std::int64_t>(body / rowBytes_, 0, h.rows())
                         : 0;
    }

    std::int64_t rowsThere() const { return rowsThere_; }
    std::int32_t columns() const { return columns_; }

    // Rows first..last into `out`; false when they cannot be read.
    bool read(std::int64_t first, std::int64_t last, std::vector<char>& out) const
    {
        out.resize(std::size_t((last - first + 1) * rowBytes_));
        return file_.readAt(gridHeaderSize + first * rowBytes_, out.data(), out.size());
    }

    std::int32_t value(const char* row, std::int32_t column) const
    {
        const auto* p = reinterpret_cast<const std::uint8_t*>(row) + std::int64_t(column) * size_;
        if (size_ == 2)
            return std::int16_t(std::uint16_t(p[0] | (p[1] << 8)));
        return std::int32_t(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                            (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24));
    }

    std::int64_t rowBytes() const { return rowBytes_; }

private:
    ReadOnlyFile file_;
    std::int32_t size_;
    std::int32_t columns_;
    std::int64_t rowBytes_ = 0;
    std::int64_t rowsThere_ = 0;
};

// Twenty rows around the last one missed.
class RowCache {
public:
    static constexpr std::int64_t size = 20;

    explicit RowCache(const GridRows& rows) : rows_(rows) {}

    // Row r, or null when the file does not hold it.
    const char* row(std::int64_t r)
    {
        if (r < 0 || r >= rows_.rowsThere())
            return nullptr;
        if (r < first_ || r > last_) {
            first_ = std::max<std::int64_t>(0, r - 9);
            last_ = std::min(rows_.rowsThere() - 1, first_ + size - 1);
            if (!rows_.read(first_, last_, bytes_)) {
                first_ = 0;
                last_ = -1;
                return nullptr;
            }
        }
        return bytes_.data() + (r - first_) * rows_.rowBytes();
    }

private:
    const GridRows& rows_;
    std::vector<char> bytes_;
    std::int64_t first_ = 0;
    std::int64_t last_ = -1;
};

void report(const RenderContext& context, std::string_view text, std::string_view caption)
{
    context.ui.message(context.owner, text, caption, Icon::Stop, Buttons::Ok);
}

// A grid in the study area's projection.
void drawProjected(const RenderContext& context, const GridHeader& h, GridRows& rows,
                   const CellColours& colours, const GridForm& form, GridProgress* progress)
{
    const LogicalRect& window = context.visible;
    const WorldTransform& t = context.transform;
    DrawSurface& surface = context.surface;
    const double c = h.columnSpacing * t.scale;
    const double gx = WorldTransform::truncated((h.x0 - t.xmin) * t.scale);
    const double gy = WorldTransform::truncated((h.y0 - t.ymin) * t.scale);
    const double dx = form.page.dx, dy = form.page.dy;
    const PixelSize device = logicalPixelSize(surface);
    const bool rectangles = c > device.x || c > device.y;
    std::vector<char> row;
    std::optional<std::int32_t> lastDeviceRow;
    PixelRow pixels;
    const std::int32_t columns = rows.columns();
    struct ShownColumn {
        std::int32_t q, x;
    };
    std::vector<ShownColumn> shownX;
    // Rows wholly below the window show nothing: start at the first that may.
    const auto firstShown = std::int64_t(
        std::clamp(std::floor((window.bottom - gy) / c) - 1, 0.0, double(h.rows())));
    for (std::int64_t r = firstShown; r < h.rows(); ++r) {
        if (progress)
            progress->report(h.rows(), r);
        const double yb = gy + double(r) * c;
        if (rectangles ? yb >= window.top : yb + c / 2 > window.top)
            break;
        if (r >= rows.rowsThere())
            break;
        // Rows below the window are passed over unread: nothing of them shows.
        if (rectangles ? yb + c <= window.bottom : yb + c / 2 < window.bottom)
            continue;
        // As points, a row on the device row of the one before shows
        // nothing either: it is not read.
        const double y = yb + c / 2;
        const std::int32_t deviceRow =
            surface.toDevice({WorldTransform::truncated(gx + c / 2 + dx), WorldTransform::truncated(y - dy)}).y;
        if (!rectangles && (deviceRow == lastDeviceRow || y < window.bottom))
            continue;
        if (!rows.read(r, r, row))
            break;
        if (rectangles) {
            RectangleRuns runs(surface, floored(yb + c - dy), floored(yb - dy));
            // The columns left of the window show nothing: start at the first that may.
            const auto firstShown = std::int32_t(
                std::clamp(std::floor((window.left - gx) / c) - 1, 0.0, double(columns)));
            for (std::int32_t q = firstShown; q < columns; ++q) {
                const double xl = gx + double(q) * c;
                if (xl >= window.right)
                    break;
                const double xr = xl + c;
                const auto colour = xr > window.left ? colours.of(rows.value(row.data(), q))
                                                     : std::nullopt;
                if (colour)
                    runs.add(floored(xl + dx), floored(xr + dx), *colour);
                else
                    runs.flush();
            }
            continue;
        }
        const std::int32_t ly = WorldTransform::truncated(y);
        if (shownX.empty()) {
            // The columns shown and where they fall are the same on every row.
            double x = gx + c / 2;
            for (std::int32_t q = 0; q < columns; ++q, x += c) {
                if (x > window.right && c > 0)
                    break;
                if (x >= window.left)
                    shownX.push_back({q, WorldTransform::truncated(x + dx)});
            }
        }
        // Neighbours often share a value: its colour is worked out once for them.
        std::optional<std::int32_t> lastValue;
        std::optional<Colour> colour;
        for (const ShownColumn& shown : shownX) {
            const std::int32_t value = rows.value(row.data(), shown.q);
            if (value != lastValue) {
                lastValue = value;
                colour = colours.of(value);
            }
            if (colour)
                pixels.add(shown.x, *colour);
        }
        pixels.draw(surface, WorldTransform::truncated(ly - dy));
        lastDeviceRow = deviceRow;
    }
}

// A geographic grid: its corners and its cell sizes in degrees.
struct GeographicGrid {
    double lon0, lat0, lonN, latN, dc, dr;
};

// A geographic grid, resampled through the inverse projection.
void drawGeographic(const RenderContext& context, const GridHeader& h, GridRows& rows,
                    const CellColours& colours, const GridForm& form, GridProgress* progress)
{
    if (!context.inverse)
        return;
    const GeographicGrid g{h.x0,
                           h.y0,
                           h.x0 + double(h.columns()) * h.columnSpacing,
                           h.y0 + double(h.rows()) * h.rowSpacing,
                           h.columnSpacing,
                           h.rowSpacing};
    const LogicalRect& window = context.visible;
    const WorldTransform& t = context.transform;
    DrawSurface& surface = context.surface;
    // The footprint: the box of the four projected corners, within the window.
    const std::array<std::array<double, 2>, 4> corners{
        {{g.lon0, g.lat0}, {g.lon0, g.latN}, {g.lonN, g.latN}, {g.lonN, g.lat0}}};
    double left = 0, bottom = 0, right = 0, top = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        double x = 0, y = 0;
        context.forward(context.projection, corners[i][0], corners[i][1], x, y);
        const ExactLogicalPoint p = t.toLogical(x, y);
        const double u = std::floor(p.u), v = std::floor(p.v);
        if (!std::isfinite(u) || !std::isfinite(v))
            return;
        left = i == 0 ? u : std::min(left, u);
        right = i == 0 ? u : std::max(right, u);
        bottom = i == 0 ? v : std::min(bottom, v);
        top = i == 0 ? v : std::max(top, v);
    }
    left = std::max(left, double(window.left));
    bottom = std::max(bottom, double(window.bottom));
    right = std::min(right, double(window.right));
    top = std::min(top, double(window.top));
    if (left > right || bottom > top)
        return;
    const double dx = form.page.dx, dy = form.page.dy;
    const DevicePoint low = surface.toDevice(
        {WorldTransform::truncated(left + dx), WorldTransform::truncated(bottom - dy)});
    const DevicePoint high = surface.toDevice(
        {WorldTransform::truncated(right + dx), WorldTransform::truncated(top - dy)});
    const std::int32_t firstRow = std::max(low.y, high.y), lastRow = std::min(low.y, high.y);
    const std::int32_t firstColumn = std::min(low.x, high.x), lastColumn = std::max(low.x, high.x);
    RowCache cache(rows);
    PixelRow pixels;
    // A device column's logical x and world x are the same on every row; one
    // more x closes the last column's run.
    std::vector<std::int32_t> pageX;
    std::vector<double> worldX;
    for (std::int32_t deviceX = firstColumn; deviceX <= lastColumn; ++deviceX) {
        const std::int32_t x = surface.toLogical({deviceX, firstRow}).x;
        // A printer finer than the logical units gives several device
        // columns one logical x, hence one cell: it is looked up once.
        if (form.printer && !pageX.empty() && x == pageX.back())
            continue;
        pageX.push_back(x);
        worldX.push_back(t.toWorld(x - dx, 0).x);
    }
    pageX.push_back(std::max(surface.toLogical({lastColumn + 1, firstRow}).x, pageX.back() + 1));
    const std::int64_t total = std::int64_t(firstRow) - lastRow + 1;
    std::optional<std::int32_t> lastPageY;
    for (std::int32_t deviceY = firstRow; deviceY >= lastRow; --deviceY) {
        if (progress)
            progress->report(total, std::int64_t(deviceY) - lastRow);
        const std::int32_t pageY = surface.toLogical({firstColumn, deviceY}).y;
        // A printer finer than the logical units gives several device rows
        // one logical row: it is filled once.
        if (form.printer && lastPageY == pageY)
            continue;
        lastPageY = pageY;
        // On the printer a run of one colour is filled over the pixels it
        // holds, one row high. (Drawn over the projected edges of its cells
        // instead, it would leave gaps, or cover its neighbours, wherever the
        // projection turns the cell rows.)
        RectangleRuns run(surface,
                          std::max(surface.toLogical({firstColumn, deviceY - 1}).y, pageY + 1),
                          pageY);
        const double worldY = t.toWorld(0, pageY + dy).y;
        for (std::size_t i = 0; i < worldX.size(); ++i) {
            double lon = 0, lat = 0;
            context.inverse(context.projection, worldX[i], worldY, lon, lat);
            if (lon < g.lon0 || lat < g.lat0) {
                run.flush();
                continue;
            }
            if (lon > g.lonN || lat > g.latN)
                break;
            const auto r = std::int64_t((lat - g.lat0) / g.dr);
            const auto q = std::int64_t((lon - g.lon0) / g.dc);
            const char* row = q < rows.columns() ? cache.row(r) : nullptr;
            const auto colour = row ? colours.of(rows.value(row, std::int32_t(q))) : std::nullopt;
            if (!colour) {
                run.flush();
                continue;
            }
            if (form.printer)
                run.add(pageX[i], pageX[i + 1], *colour);
            else
                pixels.add(pageX[i], *colour);
        }
        run.flush();
        pixels.draw(surface, pageY);
    }
}

void drawGrid(const RenderContext& context, const ThemeFiles& files, const GridForm& form)
{
    if (!context.forward)
        return;
    const auto descriptor =
        readGridDescriptor(context.drives, inDirectory(context.directory, files.legend));
    if (!descriptor) {
        report(context, "Nao foi encontrado o arquivo .DOG !", gridCaption);
        return;
    }
    const bool geographic = descriptor->projection == geographicGrid;
    if (!geographic && descriptor->projection != context.projectionName) {
        report(context, "O grid utiliza projecao diferente da area de estudo !", gridCaption);
        return;
    }
    ReadOnlyFile file = context.drives.openFile(inDirectory(context.directory, files.data));
    if (!file.isOpen()) {
        report(context, "Nao foi encontrado o arquivo do grid !",
               form.printer ? gridCaption : gridShowCaption);
        return;
    }
    const auto header = readGridHeader(file);
    if (!header)
        return;
    if (header->valueSize == 1) {
        report(context, "Grids com valores representados em 1 byte nao sao suportados!",
               gridShowCaption);
        return;
    }
    if (header->signedness == 0) {
        report(context, "Grids com valores sem sinal(unsigned) nao sao suportados!",
               gridShowCaption);
        return;
    }
    if (descriptor->type == std::int16_t(GridType::PackedColour) && header->valueSize != 4) {
        report(context, "Grids com valores RGB so em float de 4 bytes", gridShowCaption);
        return;
    }
    std::unique_ptr<GridProgress> progress;
    if (form.printer && form.openProgress && *form.openProgress)
        progress = (*form.openProgress)();
    if (header->valueSize != 2 && header->valueSize != 4)
        return;
    if (header->rows() <= 0 || header->columns() <= 0 || !(header->columnSpacing > 0) ||
        (geographic && !(header->rowSpacing > 0)))
        return;
    const CellColours colours(*descriptor, *header, context.surface.palette(),
                              form.printer && geographic);
    if (!colours.known())
        return;
    GridRows rows(std::move(file), *header);
    const PaperPicture picture(context.surface, form.page, form.printer);
    if (geographic)
        drawGeographic(context, *header, rows, colours, form, progress.get());
    else
        drawProjected(context, *header, rows, colours, form, progress.get());
}

}  // namespace

void drawGridTheme(const RenderContext& context, const ThemeFiles& files)
{
    drawGrid(context, files, {});
}

void plotGridTheme(const RenderContext& context, const PageTransform& page,
                   const ThemeFiles& files, const GridProgressOpener& openProgress)
{
    drawGrid(context, files, {true, page, &openProgress});
}

}  // namespace tavu
