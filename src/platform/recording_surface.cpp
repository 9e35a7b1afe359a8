#include "platform/recording_surface.h"

#include <cstdlib>

namespace tavu {

namespace {

constexpr std::int32_t kDefaultCharacterHeight = 10;

}  // namespace

TextMetrics RecordingSurface::textMetrics() const
{
    const std::int32_t e = font().height == 0 ? kDefaultCharacterHeight : std::abs(font().height);
    TextMetrics metrics;
    metrics.height = e;
    metrics.descent = e / 5;
    metrics.ascent = e - metrics.descent;
    metrics.externalLeading = e / 10;
    metrics.averageCharWidth = font().width != 0 ? std::abs(font().width) : e / 2;
    return metrics;
}

std::int32_t RecordingSurface::textWidth(std::string_view cp1252) const
{
    return std::int32_t(cp1252.size()) * textMetrics().averageCharWidth;
}

RecordingSurface::Call& RecordingSurface::record(Op op, std::vector<LogicalPoint> points)
{
    Call& call = calls_.emplace_back();
    call.op = op;
    call.points = std::move(points);
    call.state = state();
    return call;
}

void RecordingSurface::paintLine(LogicalPoint from, LogicalPoint to)
{
    record(Op::Line, {from, to});
}

void RecordingSurface::paintPolyline(std::span<const LogicalPoint> points)
{
    record(Op::Polyline, {points.begin(), points.end()});
}

void RecordingSurface::paintPolygon(std::span<const LogicalPoint> points)
{
    record(Op::Polygon, {points.begin(), points.end()});
}

void RecordingSurface::paintRectangle(LogicalPoint corner, LogicalPoint opposite)
{
    record(Op::Rectangle, {corner, opposite});
}

void RecordingSurface::paintEllipse(LogicalPoint corner, LogicalPoint opposite)
{
    record(Op::Ellipse, {corner, opposite});
}

void RecordingSurface::paintFilledRectangle(LogicalPoint corner, LogicalPoint opposite,
                                            const Brush& brush)
{
    record(Op::FillRectangle, {corner, opposite}).fill = brush;
}

void RecordingSurface::paintPixel(LogicalPoint p, Colour colour)
{
    record(Op::Pixel, {p}).colour = colour;
}

void RecordingSurface::paintPixels(std::int32_t y, std::span<const std::int32_t> xs,
                                   std::span<const Colour> colours)
{
    std::vector<LogicalPoint> points;
    points.reserve(xs.size());
    for (std::int32_t x : xs)
        points.push_back({x, y});
    record(Op::Pixels, std::move(points)).colours.assign(colours.begin(), colours.end());
}

void RecordingSurface::paintText(LogicalPoint p, std::string_view cp1252)
{
    record(Op::Text, {p}).text = cp1252;
}

void RecordingSurface::paintPath(const Figures& figures, bool fill)
{
    record(fill ? Op::StrokeAndFillPath : Op::StrokePath, {}).figures = figures;
}

}  // namespace tavu
