#pragma once

#include "platform/draw_surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <memory>
#include <optional>

class QPaintDevice;
class QImage;

namespace tavu {

class GatheredPicture;

// A drawing surface over a QPainter: a QImage (the map's backing image, a
// legend image), a widget being painted or a printer. Logical coordinates are
// mapped to device pixels here, and the painter draws with an identity
// transform, so texts stay upright on y-up surfaces, pens and hatches follow
// the device's resolution and clip polygons keep sub-pixel precision.
class QtSurface final : public DrawSurface {
public:
    // Paints on `device` with a painter of its own, for the surface's lifetime.
    QtSurface(QPaintDevice& device, MappingMode mode, bool hasPalette);
    // Paints with a painter that is already active (a widget's paint event).
    QtSurface(QPainter& painter, MappingMode mode, bool hasPalette);
    ~QtSurface() override;

    QPainter& painter() { return *painter_; }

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
    void clipChanged() override;
    void pictureBegun(LogicalPoint corner, LogicalPoint opposite) override;
    void pictureEnded() override;

private:
    QtSurface(std::unique_ptr<QPainter> owned, QPainter* borrowed, MappingMode mode,
              bool hasPalette);
    // Brings the painter's pen, brush and background up to the surface's.
    void applyState();
    QPointF device(LogicalPoint p) const;
    QPolygonF devicePolygon(std::span<const LogicalPoint> points) const;
    QColor qtColour(Colour colour) const;
    QPen qtPen(const Pen& pen) const;
    QBrush qtBrush(const Brush& brush) const;
    QFont qtFont() const;
    // The Qt font of the surface's font, made again only when that changed:
    // a theme of many names in a few sizes makes a few.
    const QFont& currentFont() const;
    // The image painted on when its pixels may be written straight into its
    // scanlines: a 32-bit QImage, nothing clipped. Else null.
    QImage* directImage() const;

    std::unique_ptr<QPainter> ownedPainter_;
    QPainter* painter_;
    // What applyState last gave the painter, and the values (colours as
    // drawn) it was made from: a polyline in the pen of the one before sets
    // nothing again.
    std::optional<Pen> penMadeFrom_;
    QPen penSet_;
    std::optional<Brush> brushMadeFrom_;
    QBrush brushSet_;
    std::optional<Rgb> backgroundMadeFrom_;
    QBrush backgroundSet_;
    mutable std::optional<Font> fontMadeFrom_;
    mutable QFont fontSet_;
    mutable std::optional<QFontMetricsF> fontMetrics_;  // of fontSet_ on the device
    // What a raster draws between beginPicture and endPicture, when gathered.
    std::unique_ptr<GatheredPicture> picture_;
    // Device pixels per pixel of a 96-dpi screen: hatches and dash patterns
    // keep the size they have on the screen.
    double screenScale_;
};

}  // namespace tavu
