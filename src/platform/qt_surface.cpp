#include "platform/qt_surface.h"

#include "platform/qt_gathered_picture.h"
#include "platform/qt_text.h"
#include "platform/vector_state.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace tavu {

namespace {

constexpr double kScreenDpi = 96;

// Dash patterns in pixels of a 96-dpi screen: dash, gap, ...
QVector<qreal> dashPattern(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    case PenStyle::Solid:
    case PenStyle::Null: break;
    }
    return {};
}

Qt::BrushStyle hatchStyle(BrushStyle style)
{
    switch (style) {
    case BrushStyle::Horizontal: return Qt::HorPattern;
    case BrushStyle::Vertical: return Qt::VerPattern;
    case BrushStyle::Cross: return Qt::CrossPattern;
    case BrushStyle::DiagonalCross: return Qt::DiagCrossPattern;
    case BrushStyle::Solid: return Qt::SolidPattern;
    case BrushStyle::Hollow: break;
    }
    return Qt::NoBrush;
}

SurfaceSetup setupFor(const QPaintDevice& device, MappingMode mode, bool hasPalette)
{
    SurfaceSetup setup;
    setup.mode = mode;
    setup.dotsPerInchX = device.logicalDpiX();
    setup.dotsPerInchY = device.logicalDpiY();
    // In the painter's pixels: a picture made at a device pixel ratio has
    // that many more of its own.
    setup.deviceWidth = static_cast<int>(std::lround(device.width() / device.devicePixelRatio()));
    setup.deviceHeight = static_cast<int>(std::lround(device.height() / device.devicePixelRatio()));
    setup.hasPalette = hasPalette;
    return setup;
}

std::int32_t roundToInt(double v)
{
    return static_cast<std::int32_t>(std::lround(v));
}

// Every call into the painter ends with the vector registers as our code
// expects them (see clearUpperVectorHalves).
struct PainterCall {
    PainterCall() = default;
    PainterCall(const PainterCall&) = delete;
    PainterCall& operator=(const PainterCall&) = delete;
    ~PainterCall() { clearUpperVectorHalves(); }
};

}  // namespace

QtSurface::QtSurface(QPaintDevice& device, MappingMode mode, bool hasPalette)
    : QtSurface(std::make_unique<QPainter>(&device), nullptr, mode, hasPalette)
{
}

QtSurface::QtSurface(QPainter& painter, MappingMode mode, bool hasPalette)
    : QtSurface(nullptr, &painter, mode, hasPalette)
{
}

QtSurface::QtSurface(std::unique_ptr<QPainter> owned, QPainter* borrowed, MappingMode mode,
                     bool hasPalette)
    : DrawSurface(setupFor(*(owned ? owned.get() : borrowed)->device(), mode, hasPalette)),
      ownedPainter_(std::move(owned)),
      painter_(ownedPainter_ ? ownedPainter_.get() : borrowed),
      screenScale_(std::max(1.0, dotsPerInchX() / kScreenDpi))
{
    painter_->setWorldTransform(QTransform());
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // Hatches then follow the brush transform, so they keep their screen
    // size on a fine printer instead of printing as grey.
    painter_->setRenderHint(QPainter::NonCosmeticBrushPatterns, true);
    painter_->setClipping(false);
}

QtSurface::~QtSurface() = default;

QPointF QtSurface::device(LogicalPoint p) const
{
    const ExactDevicePoint d = toExactDevice(p);
    return {d.x, d.y};
}

QPolygonF QtSurface::devicePolygon(std::span<const LogicalPoint> points) const
{
    QPolygonF polygon(qsizetype(points.size()));
    QPointF* out = polygon.data();
    for (const LogicalPoint& p : points)
        *out++ = device(p);
    return polygon;
}

QColor QtSurface::qtColour(Colour colour) const
{
    const Rgb rgb = resolve(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QPen QtSurface::qtPen(const Pen& pen) const
{
    if (pen.style == PenStyle::Null)
        return QPen(Qt::NoPen);
    QPen q(qtColour(pen.colour));
    q.setCapStyle(Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
    // Width 0 is Qt's cosmetic one-pixel pen as well.
    const double width = pen.width * pixelsPerUnitX();
    q.setWidthF(pen.width == 0 ? 0 : std::max(1.0, width));
    QVector<qreal> dashes = dashPattern(pen.style);
    if (!dashes.isEmpty()) {
        // Qt counts dashes in pen widths.
        const double unit = screenScale_ / std::max(1.0, q.widthF());
        for (qreal& d : dashes)
            d *= unit;
        q.setCapStyle(Qt::FlatCap);
        q.setDashPattern(dashes);
    }
    return q;
}

QBrush QtSurface::qtBrush(const Brush& brush) const
{
    const Qt::BrushStyle style = hatchStyle(brush.style);
    if (style == Qt::NoBrush)
        return QBrush(Qt::NoBrush);
    QBrush q(qtColour(brush.colour), style);
    if (style != Qt::SolidPattern)
        q.setTransform(QTransform::fromScale(screenScale_, screenScale_));
    return q;
}

QFont QtSurface::qtFont() const
{
    const Font& f = font();
    QFont q;
    if (!f.face.empty())
        q.setFamily(toQt(f.face));
    if (f.height != 0) {
        const double pixels = std::abs(f.height) * pixelsPerUnitY();
        q.setPixelSize(std::max(1, roundToInt(pixels)));
        if (f.height > 0) {
            // A cell height: scale the em so that ascent + descent match it.
            const double cell = QFontMetricsF(q, painter_->device()).height();
            if (cell > 0)
                q.setPixelSize(std::max(1, roundToInt(pixels * pixels / cell)));
        }
    }
    if (f.weight != 0)
        q.setWeight(QFont::Weight(std::clamp(f.weight, 1, 1000)));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    if (f.width != 0) {
        const double natural = QFontMetricsF(q, painter_->device()).averageCharWidth();
        const double wanted = std::abs(f.width) * pixelsPerUnitX();
        if (natural > 0)
            q.setStretch(std::clamp(roundToInt(100 * wanted / natural), 1, 4000));
    }
    return q;
}

const QFont& QtSurface::currentFont() const
{
    if (fontMadeFrom_ != font()) {
        fontSet_ = qtFont();
        fontMetrics_.emplace(fontSet_, painter_->device());
        fontMadeFrom_ = font();
    }
    return fontSet_;
}

void QtSurface::applyState()
{
    // Made anew only when what they are made from changed, or when the
    // painter was given something else in between (a text's pen, a borrowed
    // painter's owner drawing with it).
    Pen penKey = pen();
    penKey.colour = {resolve(penKey.colour), false};
    if (penKey != penMadeFrom_ || painter_->pen() != penSet_) {
        penSet_ = qtPen(pen());
        painter_->setPen(penSet_);
        penMadeFrom_ = penKey;
    }
    Brush brushKey = brush();
    brushKey.colour = {resolve(brushKey.colour), false};
    if (brushKey != brushMadeFrom_ || painter_->brush() != brushSet_) {
        brushSet_ = qtBrush(brush());
        painter_->setBrush(brushSet_);
        brushMadeFrom_ = brushKey;
    }
    const Rgb background = resolve(backgroundColour());
    if (background != backgroundMadeFrom_ || painter_->background() != backgroundSet_) {
        backgroundSet_ = QBrush(QColor(background.red, background.green, background.blue));
        painter_->setBackground(backgroundSet_);
        backgroundMadeFrom_ = background;
    }
    const Qt::BGMode mode =
        backgroundMode() == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode;
    if (painter_->backgroundMode() != mode)
        painter_->setBackgroundMode(mode);
}

void QtSurface::clipChanged()
{
    const PainterCall call;
    if (!clip()) {
        painter_->setClipping(false);
        return;
    }
    QPolygonF polygon;
    for (const ExactDevicePoint& p : clip()->device)
        polygon << QPointF(p.x, p.y);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    painter_->setClipPath(path, Qt::ReplaceClip);
}

void QtSurface::paintLine(LogicalPoint from, LogicalPoint to)
{
    const PainterCall call;
    applyState();
    painter_->drawLine(device(from), device(to));
}

void QtSurface::paintPolyline(std::span<const LogicalPoint> points)
{
    const PainterCall call;
    applyState();
    painter_->drawPolyline(devicePolygon(points));
}

void QtSurface::paintPolygon(std::span<const LogicalPoint> points)
{
    const PainterCall call;
    applyState();
    painter_->drawPolygon(devicePolygon(points), Qt::OddEvenFill);
}

void QtSurface::paintRectangle(LogicalPoint corner, LogicalPoint opposite)
{
    const PainterCall call;
    applyState();
    painter_->drawRect(QRectF(device(corner), device(opposite)).normalized());
}

void QtSurface::paintEllipse(LogicalPoint corner, LogicalPoint opposite)
{
    const PainterCall call;
    applyState();
    painter_->drawEllipse(QRectF(device(corner), device(opposite)).normalized());
}

// On an image whose scanlines the fills go straight into there is nothing
// to gain: only the others (a printer) gather.
void QtSurface::pictureBegun(LogicalPoint corner, LogicalPoint opposite)
{
    picture_.reset();
    if (directImage())
        return;
    auto picture = std::make_unique<GatheredPicture>(*this, corner, opposite);
    if (picture->valid())
        picture_ = std::move(picture);
}

void QtSurface::pictureEnded()
{
    if (!picture_)
        return;
    const PainterCall call;
    picture_->drawOn(*painter_);
    picture_.reset();
}

QImage* QtSurface::directImage() const
{
    QPaintDevice* device = painter_->device();
    if (!device || device->devType() != QInternal::Image || clip() || painter_->hasClipping())
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->devicePixelRatio() != 1)
        return nullptr;  // its scanlines are not the painter's pixels
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}

void QtSurface::paintFilledRectangle(LogicalPoint corner, LogicalPoint opposite, const Brush& brush)
{
    if (picture_ && brush.style == BrushStyle::Solid) {
        picture_->fill(corner, opposite, resolve(brush.colour));
        return;
    }
    const DevicePoint a = toDevice(corner);
    const DevicePoint b = toDevice(opposite);
    const QRect pixels(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                       QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
    if (pixels.isEmpty())
        return;
    // Grids and images fill runs of cells: a solid one goes straight into
    // the scanlines, at a fraction of what the painter takes per call.
    if (brush.style == BrushStyle::Solid) {
        if (QImage* image = directImage()) {
            const QRect inside = pixels & image->rect();
            if (inside.isEmpty())
                return;
            const Rgb rgb = resolve(brush.colour);
            const QRgb value = qRgb(rgb.red, rgb.green, rgb.blue);
            uchar* bits = image->bits();
            const qsizetype stride = image->bytesPerLine();
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
                std::fill(line + inside.left(), line + inside.right() + 1, value);
            }
            return;
        }
    }
    const PainterCall call;
    applyState();
    painter_->fillRect(pixels, qtBrush(brush));
}

void QtSurface::paintPixel(LogicalPoint p, Colour colour)
{
    paintPixels(p.y, {&p.x, 1}, {&colour, 1});
}

void QtSurface::paintPixels(std::int32_t y, std::span<const std::int32_t> xs,
                            std::span<const Colour> colours)
{
    if (picture_) {
        for (std::size_t i = 0; i < xs.size(); ++i)
            picture_->pixel({xs[i], y}, resolve(colours[i]));
        return;
    }
    const std::int32_t row = toDevice({0, y}).y;
    if (QImage* image = directImage()) {
        if (row < 0 || row >= image->height())
            return;
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(row));
        const std::int32_t width = image->width();
        const ExactDevicePoint origin = toExactDevice({0, y});
        const double perUnit = pixelsPerUnitX();
        Colour last = colours[0];
        const Rgb first = resolve(last);
        QRgb value = qRgb(first.red, first.green, first.blue);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            // Rounded as toDevice rounds; the columns that count are not negative.
            const double exact = origin.x + xs[i] * perUnit;
            if (exact < -0.5)
                continue;
            const auto column = static_cast<std::int32_t>(exact + 0.5);
            if (column >= width)
                continue;
            // Neighbours often share a colour: the palette rule is asked once for them.
            const Colour& c = colours[i];
            if (!(c == last)) {
                last = c;
                const Rgb rgb = c.paletteRelative ? resolve(c) : c.rgb;
                value = qRgb(rgb.red, rgb.green, rgb.blue);
            }
            line[column] = value;
        }
        return;
    }
    // Through the painter (a clip, a printer): pixels of one colour side by
    // side go as one rectangle.
    const PainterCall call;
    std::size_t i = 0;
    while (i < xs.size()) {
        const std::int32_t first = toDevice({xs[i], y}).x;
        const Rgb rgb = resolve(colours[i]);
        std::int32_t last = first;
        std::size_t j = i + 1;
        for (; j < xs.size() && resolve(colours[j]) == rgb; ++j) {
            const std::int32_t column = toDevice({xs[j], y}).x;
            if (column != last && column != last + 1)
                break;
            last = column;
        }
        painter_->fillRect(QRect(first, row, last - first + 1, 1),
                           QColor(rgb.red, rgb.green, rgb.blue));
        i = j;
    }
}

void QtSurface::paintText(LogicalPoint p, std::string_view cp1252)
{
    const PainterCall call;
    const QString text = toQt(cp1252);
    const QFont& font = currentFont();
    const QFontMetricsF& metrics = *fontMetrics_;
    const QPointF topLeft = device(p);
    if (backgroundMode() == BackgroundMode::Opaque)
        painter_->fillRect(
            QRectF(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height())),
            qtColour(backgroundColour()));
    if (painter_->font() != font)
        painter_->setFont(font);
    painter_->setPen(QPen(qtColour(textColour())));
    painter_->setBackgroundMode(Qt::TransparentMode);
    // The reference point is the cell's top; Qt draws from the baseline.
    painter_->drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

void QtSurface::paintPath(const Figures& figures, bool fill)
{
    const PainterCall call;
    applyState();
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& figure : figures) {
        path.addPolygon(devicePolygon(figure));  // a figure of its own
        if (fill)
            path.closeSubpath();
    }
    if (fill)
        painter_->drawPath(path);
    else
        painter_->strokePath(path, painter_->pen());
}

TextMetrics QtSurface::textMetrics() const
{
    const QFont& font = currentFont();
    const QFontMetricsF& metrics = *fontMetrics_;
    const double toUnitsY = 1 / pixelsPerUnitY();
    TextMetrics m;
    m.ascent = roundToInt(metrics.ascent() * toUnitsY);
    m.descent = roundToInt(metrics.descent() * toUnitsY);
    m.height = m.ascent + m.descent;
    // Qt's pixel size is the em; the rest of the cell is internal leading.
    const double emPixels = font.pixelSize() > 0
                                ? font.pixelSize()
                                : font.pointSizeF() * painter_->device()->logicalDpiY() / 72;
    m.internalLeading = std::max(0, m.height - roundToInt(emPixels * toUnitsY));
    m.externalLeading = roundToInt(metrics.leading() * toUnitsY);
    m.averageCharWidth = roundToInt(metrics.averageCharWidth() / pixelsPerUnitX());
    return m;
}

std::int32_t QtSurface::textWidth(std::string_view cp1252) const
{
    currentFont();
    return roundToInt(fontMetrics_->horizontalAdvance(toQt(cp1252)) / pixelsPerUnitX());
}

}  // namespace tavu
