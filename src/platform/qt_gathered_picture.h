#pragma once

#include "platform/draw_surface.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>

namespace tavu {

// The filled rectangles and pixels of a raster inside a rectangle of a
// surface, gathered into one picture. Its pixels are the device's, or the
// logical units where the device is finer than they are (a printer page):
// a raster's cell edges lie on logical units, so the picture loses nothing
// and stays several times smaller than one at the printer's resolution.
// Pixels nothing covers stay transparent.
class GatheredPicture {
public:
    // No picture (valid() false) when it would pass maxGatheredPixels.
    GatheredPicture(const DrawSurface& surface, LogicalPoint corner, LogicalPoint opposite);

    bool valid() const { return !image_.isNull(); }
    // Covers what DrawSurface::fillRectangle covers, within the picture.
    void fill(LogicalPoint corner, LogicalPoint opposite, Rgb colour);
    void pixel(LogicalPoint p, Rgb colour);
    // The part painted, onto its place on the device; nothing when nothing was.
    void drawOn(QPainter& painter) const;

private:
    // The picture's column (row) edge of a logical x (y).
    std::int32_t edgeX(std::int32_t x) const;
    std::int32_t edgeY(std::int32_t y) const;
    void fillPixels(QRect pixels, Rgb colour);

    const DrawSurface& surface_;
    bool logical_;
    LogicalPoint anchor_;  // logical units: the logical point at the picture's top-left corner
    DevicePoint deviceTopLeft_;  // device pixels: the device pixel there
    QImage image_;
    QRect painted_;
};

// About 64 MB of picture; a raster page larger than that is drawn cell by cell.
inline constexpr std::int64_t maxGatheredPixels = 16'000'000;

}  // namespace tavu
