#pragma once

#include "platform/draw_surface.h"

#include <string>
#include <vector>

namespace tavu {

// A surface for tests: keeps every drawing call with its exact logical
// coordinates and the state it was drawn with.
//
// Its font metrics follow a fixed rule so that expected values can be worked
// out by hand: for a character height e (|height| of the font, 10 when the
// height is 0) the height is e, the ascent e - e / 5, the descent e / 5, the
// external leading e / 10, no internal leading, and the average character
// width is the font's width or else e / 2; a text is as wide as its
// characters times the average width (integer arithmetic throughout).
class RecordingSurface final : public DrawSurface {
public:
    enum class Op {
        Line,
        Polyline,
        Polygon,
        Rectangle,
        Ellipse,
        FillRectangle,
        Pixel,
        Pixels,  // one row: points[i] in colours[i]
        Text,
        StrokePath,
        StrokeAndFillPath
    };

    struct Call {
        Op op;
        // Line, Polyline, Polygon: the points; Rectangle, Ellipse,
        // FillRectangle: the two corners; Pixel, Text: the one point.
        std::vector<LogicalPoint> points;
        std::vector<std::vector<LogicalPoint>> figures;  // paths
        std::string text;
        Colour colour;  // Pixel
        std::vector<Colour> colours;  // Pixels
        Brush fill;     // FillRectangle
        SurfaceState state;
    };

    explicit RecordingSurface(const SurfaceSetup& setup = {}) : DrawSurface(setup) {}

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    TextMetrics textMetrics() const override;
    std::int32_t textWidth(std::string_view cp1252) const override;

protected:
    void paintLine(LogicalPoint from, LogicalPoint to) override;
    void paintPolyline(std::span<const LogicalPoint> points) override;
    void paintPolygon(std::span<const LogicalPoint> points) override;
    void paintRectangle(LogicalPoint corner, LogicalPoint opposite) override;
    void paintEllipse(LogicalPoint corner, LogicalPoint opposite) override;
    void paintFilledRectangle(LogicalPoint corner, LogicalPoint opposite,
                              const Brush& brush) override;
    void paintPixel(LogicalPoint p, Colour colour) override;
    void paintPixels(std::int32_t y, std::span<const std::int32_t> xs,
                     std::span<const Colour> colours) override;
    void paintText(LogicalPoint p, std::string_view cp1252) override;
    void paintPath(const Figures& figures, bool fill) override;

private:
    Call& record(Op op, std::vector<LogicalPoint> points);
    std::vector<Call> calls_;
};

}  // namespace tavu
