#include "themes/point_font.h"

#include "platform/surface_guards.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavu {

namespace {

constexpr double pointsPerInch = 72;
// A hundred thousand points: beyond any map text, and the logical sizes of
// every surface stay well within 32 bits.
constexpr std::int32_t largestTenths = 1000000;

}  // namespace

Font createPointFont(DrawSurface& surface, std::string_view face, std::int32_t heightTenths,
                     std::int32_t widthTenths, int attributes)
{
    SurfaceStateGuard keep(surface);
    surface.setOrigin({0, 0});
    // Ten times the size in device pixels, as whole pixels, then in logical units.
    const auto device = [](std::int32_t tenths, double dotsPerInch) {
        const std::int64_t t = std::clamp(tenths, -largestTenths, largestTenths);
        const std::int64_t dots = std::lround(dotsPerInch);
        return static_cast<std::int32_t>(t * dots / std::int64_t(pointsPerInch));
    };
    const DevicePoint p{device(widthTenths, surface.dotsPerInchX()),
                        device(heightTenths, surface.dotsPerInchY())};
    const LogicalPoint size = surface.toLogical(p);
    const double width = std::abs(double(size.x));
    const double height = std::abs(double(size.y));

    Font font;
    font.face = face;
    font.height = -static_cast<std::int32_t>(std::trunc(height / 10 + 0.5));
    font.weight = (attributes & fontBold) ? 700 : 0;
    font.italic = attributes & fontItalic;
    font.underline = attributes & fontUnderline;
    font.strikeOut = attributes & fontStrikeOut;
    if (widthTenths != 0 && height > 0) {
        surface.setFont(font);
        const double average = surface.textMetrics().averageCharWidth;
        font.width = static_cast<std::int32_t>(std::trunc(average * width / height + 0.5));
    }
    return font;
}

}  // namespace tavu
