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
#include <algorithm>

namespace tavu {

namespace {

constexpr double metresPerInch = 0.0254;

QImage whiteImage(QWidget* window, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The window's resolution, so that its fonts measure there as here.
    const int dotsPerMetre = qRound(window->logicalDpiX() / metresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    return image;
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
    resize(100, 250);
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
                      inputs_.mapSurface.palette(), metrics_, width);
    }
    bar_->setRange(0, lines_);
    bar_->setPageStep(std::max(1, canvas_->height() / metrics_.lineHeight));
    canvas_->update();
}

QImage LegendWindow::shown() const
{
    const int top = (bar_->value() + 1) * metrics_.lineHeight;
    QImage client(canvas_->size(), QImage::Format_RGB32);
    client.fill(Qt::white);
    QPainter painter(&client);
    painter.drawImage(QPoint(0, 0), image_, QRect(0, top, client.width(), client.height()));
    return client;
}

void LegendWindow::paintClient(QPaintEvent*)
{
    QPainter painter(canvas_);
    painter.drawImage(QPoint(0, 0), shown());
}

void MapLegend::open(bool searchesOverlaid)
{
    if (window_ || nothingToShow(searchesOverlaid))
        return;
    window_ = new LegendWindow(mapWindow_, inputs_);
    hidden_ = false;
    window_->show();
}

void MapLegend::openOrRefresh(bool searchesOverlaid)
{
    if (nothingToShow(searchesOverlaid)) {
        closeIfNothingLeft(searchesOverlaid);
        return;
    }
    if (window_)
        refresh();
    else
        open(searchesOverlaid);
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
        window_->hide();
        hidden_ = true;
    }
}

void MapLegend::show()
{
    if (window_ && hidden_)
        window_->show();
    hidden_ = false;
}

bool MapLegend::nothingToShow(bool searchesOverlaid) const
{
    return inputs_.map.area.chosenThemes.empty() && !searchesOverlaid;
}

}  // namespace tavu
