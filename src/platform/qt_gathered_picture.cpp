/*
 * Collects the solid fills and pixels of a raster in an ARGB image and puts them on the device
 * with one drawImage call. The constructor settles the scale (device pixels or logical units) and
 * the origin, edgeX and edgeY turn logical coordinates into image columns and rows, and both fill
 * and pixel end in fillPixels. The surface is held by reference: it must outlive the picture, and
 * its mapping must not change before drawOn.
 */
#include "platform/qt_gathered_picture.h"

#include <algorithm>
#include <cmath>

namespace tavu {

GatheredPicture::GatheredPicture(const DrawSurface& surface, LogicalPoint corner,
                                 LogicalPoint opposite)
    : surface_(surface),
      logical_(std::abs(surface.pixelsPerUnitX()) > 1 && std::abs(surface.pixelsPerUnitY()) > 1)
{
    std::int64_t width = 0, height = 0;
    if (logical_) {
        // The corner whose device position is the top-left one.
        const ExactDevicePoint a = surface.toExactDevice(corner), b = surface.toExactDevice(opposite);
        // Chosen per axis, so the anchor may mix both corners: on an upward y axis, corners (0,
        // 100) and (50, 0) give the anchor (0, 100).
        anchor_ = {a.x <= b.x ? corner.x : opposite.x, a.y <= b.y ? corner.y : opposite.y};
        width = std::abs(std::int64_t(opposite.x) - corner.x);
        height = std::abs(std::int64_t(opposite.y) - corner.y);
    } else {
        const DevicePoint a = surface.toDevice(corner), b = surface.toDevice(opposite);
        deviceTopLeft_ = {std::min(a.x, b.x), std::min(a.y, b.y)};
        width = std::abs(std::int64_t(b.x) - a.x);
        height = std::abs(std::int64_t(b.y) - a.y);
    }
    // The product is taken in 64 bits, so large corners cannot overflow it. Returning here leaves
    // image_ null, which is what valid() reports; a failed allocation below ends the same way.
    if (width <= 0 || height <= 0 || width * height > maxGatheredPixels)
        return;
    image_ = QImage(int(width), int(height), QImage::Format_ARGB32);
    if (!image_.isNull())
        image_.fill(Qt::transparent);
}

std::int32_t GatheredPicture::edgeX(std::int32_t x) const
{
    if (logical_)
        return std::int32_t(std::abs(std::int64_t(x) - anchor_.x));
    return surface_.toDevice({x, 0}).x - deviceTopLeft_.x;
}

std::int32_t GatheredPicture::edgeY(std::int32_t y) const
{
    // A distance, so rows grow downwards on either axis direction: with the anchor at 100 on an
    // upward axis, y = 97 is row edge 3.
    if (logical_)
        return std::int32_t(std::abs(std::int64_t(y) - anchor_.y));
    return surface_.toDevice({0, y}).y - deviceTopLeft_.y;
}

void GatheredPicture::fill(LogicalPoint corner, LogicalPoint opposite, Rgb colour)
{
    const std::int32_t x0 = edgeX(corner.x), x1 = edgeX(opposite.x);
    const std::int32_t y0 = edgeY(corner.y), y1 = edgeY(opposite.y);
    // QRect includes its second point, hence the -1: edges 3 and 7 cover columns 3 to 6, and equal
    // edges give an empty rectangle that fillPixels drops.
    fillPixels(QRect(QPoint(std::min(x0, x1), std::min(y0, y1)),
                     QPoint(std::max(x0, x1) - 1, std::max(y0, y1) - 1)),
               colour);
}

void GatheredPicture::pixel(LogicalPoint p, Rgb colour)
{
    // On an upward axis with the anchor at 100, the unit from 97 to 98 has the edges 3 and 2, so
    // it is row 2.
    if (logical_) {
        // The logical unit whose corner p is, on the side the picture grows.
        const std::int32_t x = std::min(edgeX(p.x), edgeX(p.x + 1));
        const std::int32_t y = std::min(edgeY(p.y), edgeY(p.y + 1));
        fillPixels(QRect(x, y, 1, 1), colour);
        return;
    }
    const DevicePoint d = surface_.toDevice(p);
    fillPixels(QRect(d.x - deviceTopLeft_.x, d.y - deviceTopLeft_.y, 1, 1), colour);
}

void GatheredPicture::fillPixels(QRect pixels, Rgb colour)
{
    const QRect inside = pixels & image_.rect();
    if (inside.isEmpty())
        return;
    // This is a bounding rectangle: cells inside it that nothing covered are still transparent,
    // which is why drawOn looks at the alpha.
    painted_ |= inside;
    const QRgb value = qRgb(colour.red, colour.green, colour.blue);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + inside.left(), line + inside.right() + 1, value);
    }
}

void GatheredPicture::drawOn(QPainter& painter) const
{
    if (painted_.isEmpty())
        return;
    QImage part = image_.copy(painted_);
    // A raster with no empty cell needs no transparency (nor, in a PDF, a mask).
    bool opaque = true;
    for (int y = 0; y < part.height() && opaque; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        opaque = std::all_of(line, line + part.width(), [](QRgb v) { return qAlpha(v) == 255; });
    }
    if (opaque)
        part = part.convertToFormat(QImage::Format_RGB32);
    QRectF target;
    if (logical_) {
        const double sx = std::abs(surface_.pixelsPerUnitX()), sy = std::abs(surface_.pixelsPerUnitY());
        const ExactDevicePoint topLeft = surface_.toExactDevice(anchor_);
        // Image cells are scaled back to device pixels: at 4 pixels per unit, painted column 10
        // starts 40 pixels right of the anchor.
        target = QRectF(topLeft.x + painted_.left() * sx, topLeft.y + painted_.top() * sy,
                        painted_.width() * sx, painted_.height() * sy);
    } else {
        target = QRectF(deviceTopLeft_.x + painted_.left(), deviceTopLeft_.y + painted_.top(),
                        painted_.width(), painted_.height());
    }
    painter.save();
    // Cells keep their exact colours (a PDF would take JPEG otherwise) and
    // their sharp edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(target, part);
    painter.restore();
}

}  // namespace tavu
