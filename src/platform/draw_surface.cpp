#include "platform/draw_surface.h"

#include "platform/nearest_colour.h"

#include <algorithm>
#include <cmath>

namespace tavu {

namespace {

constexpr double kMillimetresPerInch = 25.4;

double millimetresPerUnit(MappingMode mode)
{
    switch (mode) {
    case MappingMode::HundredthMillimetre: return 0.01;
    case MappingMode::TenthMillimetre: return 0.1;
    case MappingMode::Pixels: break;
    }
    return 0;
}

std::int32_t roundToInt(double v)
{
    return static_cast<std::int32_t>(std::lround(v));
}

Palette makeSystemPalette()
{
    Palette palette{};
    int i = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette[i++] = {std::uint8_t(51 * r), std::uint8_t(51 * g), std::uint8_t(51 * b)};
    for (int k = 1; i < 256; ++k, ++i) {
        const auto grey = std::uint8_t(k * 255 / 41);
        palette[i] = {grey, grey, grey};
    }
    return palette;
}

}  // namespace

const Palette& systemPalette()
{
    static const Palette palette = makeSystemPalette();
    return palette;
}

int nearestEntry(const Palette& palette, Rgb rgb)
{
    int best = 0;
    int bestDistance = 0;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = palette[i].red - rgb.red;
        const int dg = palette[i].green - rgb.green;
        const int db = palette[i].blue - rgb.blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

DrawSurface::DrawSurface(const SurfaceSetup& setup)
    : setup_(setup),
      deviceX_(pixelsPerUnitX()),
      deviceY_((setup.mode == MappingMode::Pixels ? 1.0 : -1.0) * pixelsPerUnitY()),
      palette_(systemPalette())
{
    if (setup_.hasPalette)
        nearest_ = NearestColourTable::of(palette_);
}

void DrawSurface::setPalette(const Palette& palette)
{
    palette_ = palette;
    if (setup_.hasPalette)
        nearest_ = NearestColourTable::of(palette_);
}

double DrawSurface::pixelsPerUnitX() const
{
    const double mm = millimetresPerUnit(setup_.mode);
    return mm == 0 ? 1.0 : setup_.dotsPerInchX * mm / kMillimetresPerInch;
}

double DrawSurface::pixelsPerUnitY() const
{
    const double mm = millimetresPerUnit(setup_.mode);
    return mm == 0 ? 1.0 : setup_.dotsPerInchY * mm / kMillimetresPerInch;
}

DevicePoint DrawSurface::toDevice(LogicalPoint p) const
{
    const ExactDevicePoint d = toExactDevice(p);
    return {roundToInt(d.x), roundToInt(d.y)};
}

LogicalPoint DrawSurface::toLogical(DevicePoint p) const
{
    const double ySign = setup_.mode == MappingMode::Pixels ? 1.0 : -1.0;
    return {roundToInt((p.x - state_.origin.x) / pixelsPerUnitX()),
            roundToInt(ySign * (p.y - state_.origin.y) / pixelsPerUnitY())};
}

void DrawSurface::setClip(std::optional<ClipRegion> clip)
{
    state_.clip = std::move(clip);
    clipChanged();
}

void DrawSurface::setClipPolygon(std::span<const LogicalPoint> polygon)
{
    ClipRegion region;
    region.logical.assign(polygon.begin(), polygon.end());
    region.device.reserve(polygon.size());
    for (const LogicalPoint& p : polygon)
        region.device.push_back(toExactDevice(p));
    setClip(std::move(region));
}

void DrawSurface::restoreState(const SurfaceState& state)
{
    state_ = state;
    clipChanged();
}

Rgb DrawSurface::resolve(Colour colour) const
{
    if (!colour.paletteRelative || !setup_.hasPalette)
        return colour.rgb;
    return palette_[nearest_->entry(colour.rgb)];
}

void DrawSurface::moveTo(LogicalPoint p)
{
    position_ = p;
    if (pathState_ == PathState::Open)
        figures_.push_back({p});
}

void DrawSurface::lineTo(LogicalPoint p)
{
    if (pathState_ == PathState::Open) {
        if (figures_.empty())
            figures_.push_back({position_});
        figures_.back().push_back(p);
    } else {
        paintLine(position_, p);
    }
    position_ = p;
}

void DrawSurface::polyline(std::span<const LogicalPoint> points)
{
    if (points.size() >= 2)
        paintPolyline(points);
}

void DrawSurface::polygon(std::span<const LogicalPoint> points)
{
    if (points.size() >= 2)
        paintPolygon(points);
}

void DrawSurface::rectangle(LogicalPoint corner, LogicalPoint opposite)
{
    paintRectangle(corner, opposite);
}

void DrawSurface::ellipse(LogicalPoint corner, LogicalPoint opposite)
{
    paintEllipse(corner, opposite);
}

void DrawSurface::fillRectangle(LogicalPoint corner, LogicalPoint opposite, const Brush& brush)
{
    paintFilledRectangle(corner, opposite, brush);
}

void DrawSurface::setPixel(LogicalPoint p, Colour colour)
{
    paintPixel(p, colour);
}

void DrawSurface::setPixels(std::int32_t y, std::span<const std::int32_t> xs,
                            std::span<const Colour> colours)
{
    const std::size_t n = std::min(xs.size(), colours.size());
    if (n > 0)
        paintPixels(y, xs.first(n), colours.first(n));
}

void DrawSurface::paintPixels(std::int32_t y, std::span<const std::int32_t> xs,
                              std::span<const Colour> colours)
{
    for (std::size_t i = 0; i < xs.size(); ++i)
        paintPixel({xs[i], y}, colours[i]);
}

void DrawSurface::text(LogicalPoint p, std::string_view cp1252)
{
    if (!cp1252.empty())
        paintText(p, cp1252);
}

void DrawSurface::beginPath()
{
    figures_.clear();
    pathState_ = PathState::Open;
}

void DrawSurface::endPath()
{
    if (pathState_ == PathState::Open)
        pathState_ = PathState::Ended;
}

void DrawSurface::strokePath()
{
    finishPath(false);
}

void DrawSurface::strokeAndFillPath()
{
    finishPath(true);
}

void DrawSurface::finishPath(bool fill)
{
    if (pathState_ != PathState::Ended)
        return;
    std::erase_if(figures_, [](const auto& figure) { return figure.size() < 2; });
    if (!figures_.empty())
        paintPath(figures_, fill);
    figures_.clear();
    pathState_ = PathState::None;
}

}  // namespace tavu
