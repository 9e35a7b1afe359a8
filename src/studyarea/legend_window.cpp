#include "studyarea/legend_window.h"

#include "platform/qt_controls.h"
#include "platform/qt_surface.h"
#include "studyarea/map_legend.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>

namespace tavu {

namespace {

constexpr double metresPerInch = 0.0254;

constexpr int wheelNotch = 120;  // eighths of a degree
constexpr int linesPerNotch = 3;

// `width` x `height` window pixels, at the window's device pixel ratio.
QImage whiteImage(QWidget* window, int width, int height)
{
    const qreal ratio = window->devicePixelRatioF();
    QImage image(qCeil(width * ratio), qCeil(height * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // The window's resolution, so that its fonts measure there as here.
    const int dotsPerMetre = qRound(window->logicalDpiX() / metresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    return image;
}

// Window pixels from the left edge to the last column that is not white;
// rows that reach the image's edge (the separators, drawn as wide as the
// screen) do not count.
int drawnWidth(const QImage& image)
{
    int right = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (line[image.width() - 1] != 0xffffffff)
            continue;
        for (int x = image.width() - 1; x >= right; --x)
            if (line[x] != 0xffffffff) {
                right = x + 1;
                break;
            }
    }
    return qCeil(right / image.devicePixelRatio());
}

int screenWidthOf(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->size().width() : 1024;
}

}  // namespace

// The client area left of the scroll bar.
class LegendCanvas : public QWidget {
public:
    explicit LegendCanvas(LegendWindow& window) : QWidget(&window), window_(window)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override { window_.paintClient(event); }
    void wheelEvent(QWheelEvent* event) override { window_.wheelTurned(event); }
    void resizeEvent(QResizeEvent*) override
    {
        window_.bar_->setPageStep(std::max(1, height() / window_.metrics_.lineHeight));
    }

private:
    LegendWindow& window_;
};

LegendWindow::LegendWindow(QWidget* mapWindow, LegendInputs inputs)
    : QWidget(mapWindow, Qt::Window),
      inputs_(inputs),
      canvas_(new LegendCanvas(*this)),
      bar_(new QScrollBar(Qt::Vertical, this))
{
    setObjectName("Displeg");
    ownByWindow(this, mapWindow);
    setWindowTitle("Displeg");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(canvas_, 1);
    layout->addWidget(bar_);
    bar_->setSingleStep(1);
    connect(bar_, &QScrollBar::valueChanged, canvas_, qOverload<>(&QWidget::update));
    refreshLegend();
}

void LegendWindow::refreshLegend()
{
    QImage probe = whiteImage(this, 1, 1);
    {
        QtSurface measure(probe, MappingMode::Pixels, true);
        metrics_ = legendMetricsOf(measure);
    }
    lines_ = countMapLegendLines(inputs_.map, inputs_.drives, metrics_.lineHeight);
    const int width = screenWidthOf(this);
    image_ = whiteImage(this, width, legendImageHeight(lines_, metrics_.lineHeight));
    {
        QtSurface surface(image_, MappingMode::Pixels, true);
        drawMapLegend(surface, inputs_.map, inputs_.drives, inputs_.symbols,
                      inputs_.mapPalette(), metrics_, width);
    }
    bar_->setRange(0, lines_);
    bar_->setPageStep(std::max(1, canvas_->height() / metrics_.lineHeight));
    canvas_->update();
}

QImage LegendWindow::shown() const
{
    const qreal ratio = image_.devicePixelRatio();
    const int top = (bar_->value() + 1) * metrics_.lineHeight;
    QImage client(qCeil(canvas_->width() * ratio), qCeil(canvas_->height() * ratio),
                  QImage::Format_RGB32);
    client.setDevicePixelRatio(ratio);
    client.fill(Qt::white);
    QPainter painter(&client);
    painter.drawImage(QPoint(0, 0), image_,
                      QRect(0, qRound(top * ratio), client.width(), client.height()));
    return client;
}

void LegendWindow::wheelTurned(QWheelEvent* event)
{
    wheelTurn_ += event->angleDelta().y();
    const int notches = wheelTurn_ / wheelNotch;
    wheelTurn_ -= notches * wheelNotch;
    bar_->setValue(bar_->value() - notches * linesPerNotch);
    event->accept();
}

QSize LegendWindow::fittingClient(const QRect& available) const
{
    const QMargins frame = frameMarginsOf(this);
    const int bar = bar_->sizeHint().width();
    const int widest = drawnWidth(image_) + metrics_.charWidth;
    const int tall = lines_ * metrics_.lineHeight;
    return {std::clamp(widest + bar, 100, std::max(100, available.width() - frame.left() -
                                                             frame.right())),
            std::clamp(tall, 4 * metrics_.lineHeight,
                       std::max(4 * metrics_.lineHeight,
                                available.height() - frame.top() - frame.bottom()))};
}

QRect legendFrameBeside(const QRect& mapFrame, QSize frame, const QRect& available)
{
    int x = mapFrame.left() - frame.width();
    if (x < available.left())
        x = mapFrame.right() + 1;
    if (x + frame.width() > available.right() + 1)
        x = available.right() + 1 - frame.width();
    x = std::max(x, available.left());
    const int y = std::clamp(mapFrame.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - frame.height()));
    return {QPoint(x, y), frame};
}

// Qt 6.4 tells of a move to another screen so; a ratio changed in place
// shows first in a paint.
bool LegendWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        followRatio();
    return QWidget::event(event);
}

void LegendWindow::followRatio()
{
    if (image_.devicePixelRatio() != devicePixelRatioF())
        refreshLegend();
}

void LegendWindow::paintClient(QPaintEvent*)
{
    followRatio();
    QPainter painter(canvas_);
    painter.drawImage(QPoint(0, 0), shown());
}

void MapLegend::open(bool searchesOverlaid)
{
    if (window_ || nothingToShow(searchesOverlaid))
        return;
    window_ = new LegendWindow(mapWindow_, inputs_);
    hidden_ = false;
    const QScreen* screen = mapWindow_->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize client = window_->fittingClient(available);
    const QMargins frame = frameMarginsOf(window_);
    const QSize framed(client.width() + frame.left() + frame.right(),
                       client.height() + frame.top() + frame.bottom());
    placeFrame(window_, legendFrameBeside(mapWindow_->frameGeometry(), framed, available));
    window_->show();
}

void MapLegend::refreshOrClose(bool searchesOverlaid)
{
    if (nothingToShow(searchesOverlaid))
        closeIfNothingLeft(searchesOverlaid);
    else
        refresh();
}

void MapLegend::refresh()
{
    if (window_)
        window_->refreshLegend();
}

void MapLegend::closeIfNothingLeft(bool searchesOverlaid)
{
    if (window_ && nothingToShow(searchesOverlaid)) {
        window_->close();
        window_ = nullptr;
    }
}

void MapLegend::hide()
{
    if (window_ && window_->isVisible()) {
        placeBeforeHiding_ = window_->geometry();
        window_->hide();
        hidden_ = true;
    }
}

// Where the user put it: a window shown again may be placed anew by the
// window system.
void MapLegend::show()
{
    if (window_ && hidden_) {
        window_->setGeometry(placeBeforeHiding_);
        window_->show();
    }
    hidden_ = false;
}

bool MapLegend::nothingToShow(bool searchesOverlaid) const
{
    return inputs_.map.area.chosenThemes.empty() && !searchesOverlaid;
}

}  // namespace tavu
