/*
 * Runs the window of an open study area: it draws the themes, lays searches and the grid over
 * them, and turns mouse, wheel, keys and menu commands into changes of the view. MapCanvas passes
 * its events to MapWindow, which converts widget positions to device pixels and then to the
 * logical points MapView works in. A changed view ends in redraw(), which draws the themes into
 * bitmap_; repaintMap() copies the client's part to screen_ and adds the overlays, and
 * paintClient() shows that with the drag band on top. The constructor registers the window in the
 * session and release() takes it out again.
 */
#include "studyarea/map_window.h"

#include "platform/qt_controls.h"
#include "platform/qt_dialog.h"
#include "platform/qt_menu.h"
#include "platform/qt_surface.h"
#include "platform/qt_text.h"
#include "session/open_results.h"
#include "session/session.h"
#include "studyarea/current_scale_dialog.h"
#include "studyarea/document_pick.h"
#include "studyarea/grid_dialog.h"
#include "studyarea/image_theme_choice.h"
#include "studyarea/map_readout.h"
#include "studyarea/palette_chooser_dialog.h"
#include "studyarea/palette_file.h"
#include "studyarea/pick_choice_dialog.h"
#include "studyarea/scale_entry_dialog.h"
#include "studyarea/theme_choice.h"
#include "studyarea/theme_choice_dialog.h"
#include "studyarea/theme_priority_dialog.h"
#include "tables/spatial_search_window.h"
#include "themes/image_composition_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>

namespace tavu {

namespace {

constexpr int wheelNotch = 120;  // eighths of a degree
constexpr double metresPerInch = 0.0254;

// What the status bar tells the user the mouse will do.
const char* mouseModeTip(MouseMode mode)
{
    switch (mode) {
    case MouseMode::ZoomBox:
        return "Aumenta: arraste com o botao 1 o retangulo do zoom; o botao 2 cancela";
    case MouseMode::Pan:
        return "Desloca: arraste com o botao 1 o deslocamento; o botao 2 cancela";
    case MouseMode::Pick:
        return "Seleciona: aponte com o mouse e aperte o botao 1; o botao 2 cancela";
    case MouseMode::BaseRectangle:
        return "Pesquisa espacial na base: arraste com o botao 1 o retangulo; o botao 2 cancela";
    case MouseMode::TableRectangle:
        return "Pesquisa espacial na tabela: arraste com o botao 1 o retangulo; o botao 2 "
               "cancela";
    case MouseMode::None:
        break;
    }
    return "";
}

// Pick is left out because it acts on the press itself and has no band to follow.
bool drags(MouseMode mode)
{
    return mode == MouseMode::ZoomBox || mode == MouseMode::Pan ||
           mode == MouseMode::BaseRectangle || mode == MouseMode::TableRectangle;
}

QScreen* screenOf(const QWidget* owner)
{
    return owner ? owner->screen() : QGuiApplication::primaryScreen();
}

// The screen in device pixels: at a device pixel ratio of 2, twice as many
// each way as it has device-independent ones.
QSize screenPixels(const QWidget* owner)
{
    // With no screen to ask, a size of 1024 by 768 stands in, and ratioOf answers 1 to match.
    const QScreen* screen = screenOf(owner);
    if (!screen)
        return {1024, 768};
    return (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
}

qreal ratioOf(const QWidget* owner)
{
    const QScreen* screen = screenOf(owner);
    return screen ? screen->devicePixelRatio() : 1;
}


}  // namespace

// The client area of the map window: it hands its events to the window.
class MapCanvas : public QWidget {
public:
    explicit MapCanvas(MapWindow& window) : QWidget(&window), window_(window)
    {
        setMouseTracking(true);  // the read-out follows the mouse without a button
        // Qt no longer erases the background, so paintClient has to cover the whole area it is
        // asked to paint, white margins included.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override { window_.paintClient(*event); }
    void resizeEvent(QResizeEvent*) override { window_.clientResized(); }
    // Qt 6.4 tells of a move to another screen so; a ratio changed in place
    // shows first in a paint (paintClient).
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ScreenChangeInternal)
            window_.followRatio();
        return QWidget::event(event);
    }
    void mousePressEvent(QMouseEvent* event) override { window_.mousePressed(*event); }
    void mouseMoveEvent(QMouseEvent* event) override { window_.mouseMoved(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override { window_.mouseReleased(*event); }
    void wheelEvent(QWheelEvent* event) override { window_.wheelTurned(*event); }

private:
    MapWindow& window_;
};

MapWindow::MapWindow(Session& session, MapSession map, QWidget* owner)
    : QMainWindow(owner),
      session_(session),
      map_(std::move(map)),
      canvas_(new MapCanvas(*this)),
      symbols_(symbolLibraryCandidates(session.configDirs)),
      drawer_(session, handleOf(this), symbols_)
{
    setObjectName("AestClass");
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(canvas_);
    // The window has no place of its own yet, so the owner's screen decides size and ratio. It
    // must follow the creation of canvas_, whose logical dpi makeBitmap reads.
    makeBitmap(owner, systemPalette());
    // The legend asks for the palette through a function because makeBitmap replaces surface_; a
    // reference taken once would outlive the surface it came from.
    legend_ = std::make_unique<MapLegend>(
        this, LegendInputs{map_, session_.drives, symbols_,
                           [this]() -> const Palette& { return surface_->palette(); }});

    actions_ = fillMenuBar(menuBar(), "MenuAest", mapMenu(), this,
                           [this](MapCommand command) { runCommand(command); });
    for (auto& [command, action] : actions_)
        if (command == MapCommand::ToggleFrame || command == MapCommand::ToggleClip ||
            command == MapCommand::ToggleReadout)
            action->setCheckable(true);
    // The cursor's place, the scale and the area, beside the mode's tip.
    for (auto [label, name] : {std::pair{&cursorPlace_, "Posicao"}, {&scaleShown_, "Escala"},
                               {&areaShown_, "Area"}}) {
        *label = new QLabel(statusBar());
        (*label)->setObjectName(name);
        statusBar()->addPermanentWidget(*label);
    }
    areaShown_->setText(toQt(map_.area.name));
    setMouseMode(MouseMode::None);
    showSwitches();

    // From here the rest of the program finds the map through the session; release() undoes these
    // three assignments.
    session_.app.studyAreaOpen = 1;
    session_.app.mapWindow = handleOf(this);
    session_.mapLink = this;
}

MapWindow::~MapWindow()
{
    release();
}

void MapWindow::makeBitmap(const QWidget* onScreen, const Palette& palette)
{
    surface_.reset();  // it paints into the bitmap
    ratio_ = ratioOf(onScreen);
    // As large as the whole screen, so a resize of the window on that screen needs no new bitmap;
    // repaintMap deals with a client that is larger still.
    bitmap_ = QImage(screenPixels(onScreen), QImage::Format_RGB32);
    // The bitmap has the client's resolution in device pixels, so that its
    // pixels are the screen's: at a ratio of 2 it draws twice the pixels of
    // the same millimetres, not a picture scaled up.
    const int dotsPerMetre = qRound(canvas_->logicalDpiX() * ratio_ / metresPerInch);
    bitmap_.setDotsPerMeterX(dotsPerMetre);
    bitmap_.setDotsPerMeterY(dotsPerMetre);
    bitmap_.fill(Qt::white);
    surface_ = std::make_unique<QtSurface>(bitmap_, MappingMode::HundredthMillimetre, true);
    surface_->setPalette(palette);
}

void MapWindow::followRatio()
{
    // A pass draws on the surface; the repaint after it comes back here.
    if (passRunning_ || ratioOf(this) == ratio_)
        return;
    // The palette is copied because makeBitmap drops the old surface before it sets the palette on
    // the new one.
    makeBitmap(this, Palette(surface_->palette()));
    // Symbols kept were made for the old resolution.
    symbols_.releaseSymbols();
    client_ = QSize();  // so that the resize path refits and draws again
    clientResized();
}

QWidget* MapWindow::clientArea() const
{
    return canvas_;
}

PixelMapping MapWindow::mapping() const
{
    // client_ is in device pixels, and so are the points given to this mapping. With 96 dots an
    // inch and a client 480 high, the device point (96, 96) becomes u = 2540 and v = (480 - 96) *
    // 2540 / 96 = 10160.
    return {client_.width(), client_.height(), surface_->dotsPerInchX()};
}

ExactLogicalPoint MapWindow::logical(QPoint device) const
{
    return mapping().toLogical(device.x(), device.y());
}

QSize MapWindow::clientPixels() const
{
    return (QSizeF(canvas_->size()) * ratio_).toSize();
}

QPoint MapWindow::devicePoint(QPointF widget) const
{
    // At a ratio of 1.5 the widget point (100.4, 20) is (150.6, 30) and rounds to (151, 30). The
    // clamp lets a coordinate equal the width or height, so a dragged box can reach the far edge.
    const QPoint p = (widget * ratio_).toPoint();
    return {std::clamp(p.x(), 0, client_.width()), std::clamp(p.y(), 0, client_.height())};
}

QRect MapWindow::widgetRect(const QRect& device) const
{
    // Rounded outward and widened by one, so that an update covers the whole band at fractional
    // ratios too. At a ratio of 2 a device rectangle from 3 to 8 is 1.5 to 4 in widget units,
    // aligned to 1 to 4 and widened to 0 to 5.
    return QRectF(QPointF(device.topLeft()) / ratio_, QSizeF(device.size()) / ratio_)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

// The cursor stays inside the client area while a mode drags, right and
// bottom edges included.
QPoint MapWindow::clientPoint(const QMouseEvent& event) const
{
    return devicePoint(event.position());
}

void MapWindow::setUpView()
{
    // Set even if no view can be made now: clientResized reads it and calls back here once the
    // client area has a size.
    setUpAsked_ = true;
    if (map_.view.ready())
        return;
    client_ = clientPixels();
    symbols_.releaseSymbols();
    // Logical (0, 0) is the client's lower-left corner, so the origin has to be set again whenever
    // the client's height changes; refitView does the same.
    surface_->setOrigin({0, client_.height()});
    // Themes are not drawn here: the first picture is the white bitmap with whatever overlays
    // there are, until a command or a refit calls redraw().
    if (map_.setUpView(mapping().client())) {
        loadPalette(*surface_, session_.configFile(map_.paletteName));
        repaintMap();
    }
}

void MapWindow::clientResized()
{
    const QSize size = clientPixels();
    if (size == client_)
        return;
    // Taken at once although the refit is only queued, so that mapping() and the next comparison
    // use the newest size.
    client_ = size;
    if (!setUpAsked_)
        return;
    // A window opened without a client area gets its view when it has one.
    if (!map_.view.ready()) {
        setUpView();
        return;
    }
    // Further size changes before the refit runs are taken by it.
    if (refitPosted_)
        return;
    // Queued, because dragging the window's border sends many resize events and a refit draws the
    // themes again; those that arrive meanwhile share one drawing.
    refitPosted_ = true;
    QMetaObject::invokeMethod(this, &MapWindow::refitView, Qt::QueuedConnection);
}

void MapWindow::refitView()
{
    // Lowered before the drawing starts, so that a resize arriving during it posts another refit
    // instead of being lost.
    refitPosted_ = false;
    surface_->setOrigin({0, client_.height()});
    map_.view.refit(mapping().client());
    redraw();
}

void MapWindow::clearMap()
{
    // The whole bitmap, whatever clip the last pass left on the surface.
    QPainter& painter = surface_->painter();
    painter.save();
    painter.setClipping(false);
    painter.fillRect(bitmap_.rect(), Qt::white);
    painter.restore();
    // Must come before repaintMap, which hands the flag to paintOverlays.
    drawn_ = false;
    repaintMap();
}

void MapWindow::drawMap()
{
    legend_->hide();
    {
        // While the flag is up followRatio leaves bitmap_ and surface_ alone, since replacing them
        // would pull them from under the drawing. The block ends before repaintMap, so the flag is
        // down again by then.
        const QScopedValueRollback running(passRunning_, true);
        drawn_ = drawStudyArea(session_.ui, session_.app.mainWindow, session_.drives, map_,
                               *surface_, drawer_);
    }
    legend_->show();
    repaintMap();
}

std::unique_ptr<QtSurface> MapWindow::screenSurface()
{
    // A short-lived surface over screen_ with the origin and palette of the main one, so that
    // overlays fall exactly on the map below. screen_ must not be null; the callers test it first.
    // Used as a temporary, it lives until the drawing call that takes it has returned.
    auto surface = std::make_unique<QtSurface>(screen_, MappingMode::HundredthMillimetre, true);
    surface->setOrigin({0, client_.height()});
    surface->setPalette(surface_->palette());
    return surface;
}

void MapWindow::repaintMap()
{
    const QRect client(QPoint(), client_);
    if (bitmap_.rect().contains(client)) {
        screen_ = bitmap_.copy(client);
    } else {
        // Reached when the client is larger than the bitmap one way or both. The new image takes
        // over the bitmap's dots per metre, otherwise a logical unit would have another length on
        // it and the overlays would miss the map.
        screen_ = QImage(client_, QImage::Format_RGB32);
        screen_.setDotsPerMeterX(bitmap_.dotsPerMeterX());
        screen_.setDotsPerMeterY(bitmap_.dotsPerMeterY());
        screen_.fill(Qt::white);
        QPainter(&screen_).drawImage(0, 0, bitmap_);
    }
    // A client without width or height gives a null image, on which nothing can be painted.
    if (map_.view.ready() && !screen_.isNull())
        paintOverlays(session_, map_, overlays_, drawn_, *screenSurface());
    // Changes of view end in this method, so the scale in the status bar is renewed here and not
    // in each command.
    if (map_.view.ready())
        scaleShown_->setText(toQt(currentScaleText(map_)));
    canvas_->update();
}

void MapWindow::showSearch(int, std::int32_t searchNumber)
{
    // Queued, so the caller goes on before the map draws, and requests to show, hide and mark run
    // in the order they were made. Qt drops those still waiting when the window is destroyed.
    QMetaObject::invokeMethod(
        this, [this, searchNumber] { overlaySearch(searchNumber); }, Qt::QueuedConnection);
}

void MapWindow::hideSearch(std::int32_t searchNumber)
{
    QMetaObject::invokeMethod(
        this, [this, searchNumber] { removeSearch(searchNumber); }, Qt::QueuedConnection);
}

void MapWindow::setCurrentDocument(std::int32_t searchNumber, std::int32_t position)
{
    QMetaObject::invokeMethod(
        this, [this, searchNumber, position] { markDocument(searchNumber, position); },
        Qt::QueuedConnection);
}

// At once, on the screen only: a map not drawn yet loses it at the next repaint.
void MapWindow::overlaySearch(std::int32_t searchNumber)
{
    const auto slot = overlays_.searches.show(searchNumber);
    if (!slot) {
        reportOverlayLimit(session_);
        return;
    }
    // The search keeps its slot even when there is nothing to paint on yet.
    if (!map_.view.ready() || screen_.isNull())
        return;
    drawOverlay(session_, overlayViewOf(map_, *screenSurface()), overlays_.searches, *slot);
    canvas_->update();
    legend_->refresh();
}

void MapWindow::removeSearch(std::int32_t searchNumber)
{
    if (!overlays_.searches.hide(searchNumber))
        return;
    // Overlays are painted on screen_ and not on bitmap_, so a fresh copy of the bitmap sheds the
    // removed search without drawing the themes again.
    repaintMap();
    legend_->closeIfNothingLeft(searchesOverlaid());
    legend_->refresh();
}

void MapWindow::markDocument(std::int32_t searchNumber, std::int32_t position)
{
    const auto slot = overlays_.searches.find(searchNumber);
    if (!slot)
        return;
    // With nothing to paint on, the position is just noted in the slot; otherwise
    // markCurrentDocument gets it together with the surface.
    if (!map_.view.ready() || screen_.isNull()) {
        overlays_.searches[*slot].currentDocument = position;
        return;
    }
    markCurrentDocument(session_, overlayViewOf(map_, *screenSurface()), overlays_.searches, *slot,
                        position);
    canvas_->update();
}

void MapWindow::pick(QPoint device)
{
    // Handed to pickDocument, which calls it when the user has to choose among several lines; the
    // dialog's answer goes back as the choice.
    const auto choose = [this](std::span<const std::int32_t> lines) {
        PickChoiceDialog dialog(lines, this);
        session_.ui.runDialog(dialog);
        return dialog.chosen();
    };
    const auto picks =
        pickDocument(session_, overlayViewOf(map_, *surface_), overlays_.searches, logical(device),
                     choose);
    for (const SearchPick& picked : picks) {
        if (!picked.chosen)
            continue;
        // The choice counts from 0 and positions from 1, so the first document, 0, is sent as
        // position 1.
        session_.showResultPosition(picked.searchNumber, *picked.chosen + 1);
        setCurrentDocument(picked.searchNumber, *picked.chosen + 1);
    }
}

void MapWindow::configureGrid()
{
    GridDialog dialog(session_.ui, overlays_.grid, map_.area, map_.projection,
                      map_.view.base().drawn, this);
    // A cancelled dialog leaves the grid as it was, so ToggleGrid leads to a grid switched on only
    // after the user has confirmed it.
    if (session_.ui.runDialog(dialog) == QDialog::Accepted && dialog.chosen()) {
        overlays_.grid = *dialog.chosen();
        redraw();
    }
}

void MapWindow::redraw()
{
    // drawMap adds to what the bitmap holds; without the clearing first, the previous view would
    // stay visible beneath the new one.
    clearMap();
    drawMap();
}

void MapWindow::paintClient(const QPaintEvent& event)
{
    // Ahead of the painter, because it may change ratio_, which scales everything below.
    followRatio();
    QPainter painter(canvas_);
    if (!map_.view.ready()) {
        painter.fillRect(event.rect(), Qt::white);
        return;
    }
    // In device pixels from here on: the bitmap's pixels land on the screen's.
    painter.scale(1 / ratio_, 1 / ratio_);
    // Rounded outward so that fractional ratios leave no unpainted seam: at 1.5 a widget column
    // from 1 to 2 is 1.5 to 3 in device pixels and is painted from 1 to 3.
    const QRect area =
        QRectF(QPointF(event.rect().topLeft()) * ratio_, QSizeF(event.rect().size()) * ratio_)
            .toAlignedRect();
    const QImage& shown = screen_.isNull() ? bitmap_ : screen_;
    painter.drawImage(area.topLeft(), shown, area);
    // A client larger than the screen: white past the bitmap.
    for (const QRect& beyond : QRegion(area).subtracted(shown.rect()))
        painter.fillRect(beyond, Qt::white);

    // The band exists only in this paint, not in screen_, so an update of its rectangle is enough
    // to erase it.
    if (dragging_ && bandShown_) {
        // Inverted, so that it shows on any colour of the map.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.setPen(QPen(Qt::white, 0));
        painter.setBrush(Qt::NoBrush);
        // The adjustment takes the margin of bandRect off again. For a drag from (10, 10) to (50,
        // 40) bandRect spans 9 to 51 and 9 to 41, and the outline drawn runs exactly from (10, 10)
        // to (50, 40).
        if (map_.mouseMode == MouseMode::Pan)
            painter.drawLine(anchor_, last_);
        else
            painter.drawRect(bandRect().adjusted(1, 1, -2, -2));
    }
}

// Around the band, a pixel wider on every side.
QRect MapWindow::bandRect() const
{
    return QRect(QPoint(std::min(anchor_.x(), last_.x()) - 1, std::min(anchor_.y(), last_.y()) - 1),
                 QPoint(std::max(anchor_.x(), last_.x()) + 1, std::max(anchor_.y(), last_.y()) + 1));
}

void MapWindow::mousePressed(const QMouseEvent& event)
{
    if (!map_.view.ready())
        return;
    // The right button cancels in any mode and in the middle of a drag, and leaves the view as it
    // was.
    if (event.button() == Qt::RightButton) {
        endDrag();
        setMouseMode(MouseMode::None);
        return;
    }
    if (event.button() != Qt::LeftButton || dragging_)
        return;
    // A press in pick mode picks the overlaid searches' documents; the mode stays on.
    if (map_.mouseMode == MouseMode::Pick) {
        pick(clientPoint(event));
        return;
    }
    if (!drags(map_.mouseMode))
        return;
    // The grab keeps moves and the release coming to the canvas when the cursor leaves it; endDrag
    // must release it.
    canvas_->grabMouse();
    dragging_ = true;
    // The band appears with the first move, so a press and release on the spot shows nothing.
    bandShown_ = false;
    anchor_ = last_ = clientPoint(event);
}

void MapWindow::mouseMoved(const QMouseEvent& event)
{
    if (!map_.view.ready())
        return;
    const QPoint p = clientPoint(event);
    if (readout_)
        readout_->setText(toQt(readoutAt(map_, logical(p))));
    cursorPlace_->setText(toQt(decimalDegreesAt(map_, logical(p))));
    if (!dragging_ || !(event.buttons() & Qt::LeftButton))
        return;
    // The old band's area is marked before last_ changes and the new one's after it; without the
    // first call the old lines would stay on the screen.
    canvas_->update(widgetRect(bandRect()));
    last_ = p;
    bandShown_ = true;
    canvas_->update(widgetRect(bandRect()));
}

void MapWindow::endDrag()
{
    // May be called with no drag going on, as the right button, Escape and release() do. It leaves
    // the mode and anchor_ alone, and mouseReleased still reads both afterwards.
    if (!dragging_)
        return;
    canvas_->update(widgetRect(bandRect()));
    dragging_ = false;
    bandShown_ = false;
    canvas_->releaseMouse();
}

void MapWindow::mouseReleased(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || !dragging_)
        return;
    const QPoint release = clientPoint(event);
    // The mouse is let go before a drawing or a search starts, since either may take long or open
    // a window.
    endDrag();
    switch (map_.mouseMode) {
    case MouseMode::ZoomBox:
        // Each drag mode serves for one drag. It is switched off before the view changes, so the
        // title and tip are right even when the box is refused and nothing is redrawn.
        setMouseMode(MouseMode::None);
        if (map_.view.zoomToBox(logical(anchor_), logical(release)))
            redraw();
        break;
    case MouseMode::Pan:
        setMouseMode(MouseMode::None);
        if (map_.view.panView(logical(anchor_), logical(release)))
            redraw();
        break;
    case MouseMode::BaseRectangle:
        searchInRectangle(release, 'T');
        break;
    case MouseMode::TableRectangle:
        searchInRectangle(release, 'R');
        break;
    case MouseMode::Pick:
    case MouseMode::None:
        break;
    }
}

void MapWindow::searchInRectangle(QPoint release, char kind)
{
    setMouseMode(MouseMode::None);
    // The rectangle is written before the search is started, and a failed write ends the command
    // there. The kind 'T' goes with the current base and 'R' with the current table.
    if (!writeSearchRectangle(session_, map_, logical(anchor_), logical(release)))
        return;
    // The base or table the command was given for may have been dropped since.
    const bool target = kind == 'T' ? session_.app.currentBase.has_value()
                                    : session_.app.currentTable.has_value();
    if (target)
        searchByMapRectangle(session_, kind);
}

void MapWindow::wheelTurned(const QWheelEvent& event)
{
    if (!map_.view.ready() || dragging_)
        return;
    // Fine wheels and touchpads send parts of a notch, so the turn is added up: three events of 40
    // make one zoom, and one of 300 makes two and leaves 60 for the next event.
    wheelTurn_ += event.angleDelta().y();
    // This point depends on the client and its dots per inch and not on the view, so it stays
    // right for each step of the loops below.
    const ExactLogicalPoint at = logical(devicePoint(event.position()));
    bool changed = false;
    // zoomAround stands before the "or" so that it runs for each notch even after an earlier one
    // has changed the view. However many notches there are, one redraw follows.
    for (; wheelTurn_ >= wheelNotch; wheelTurn_ -= wheelNotch)
        changed = map_.view.zoomAround(at, true) || changed;
    for (; wheelTurn_ <= -wheelNotch; wheelTurn_ += wheelNotch)
        changed = map_.view.zoomAround(at, false) || changed;
    if (changed)
        redraw();
}

void MapWindow::keyPressEvent(QKeyEvent* event)
{
    if (!map_.view.ready()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Keys have no cursor position, so zooms keep the centre in place and pans move by a tenth of
    // the client: with a client 1000 wide, Right moves the picture from 500 to 400.
    const QPoint centre(client_.width() / 2, client_.height() / 2);
    const QPoint tenth(client_.width() / 10, client_.height() / 10);
    // A pan drags the picture: to see what lies right of it, it goes left.
    auto pan = [&](QPoint by) {
        if (!dragging_ && map_.view.panView(logical(centre), logical(centre + by)))
            redraw();
    };
    auto zoom = [&](bool in) {
        if (!dragging_ && map_.view.zoomAround(logical(centre), in))
            redraw();
    };
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoom(true);
        break;
    case Qt::Key_Minus:
        zoom(false);
        break;
    case Qt::Key_Right:
        pan({-tenth.x(), 0});
        break;
    case Qt::Key_Left:
        pan({tenth.x(), 0});
        break;
    // Device y counts downward, so a positive step moves the picture down and shows what lies
    // above it.
    case Qt::Key_Up:
        pan({0, tenth.y()});
        break;
    case Qt::Key_Down:
        pan({0, -tenth.y()});
        break;
    case Qt::Key_Backspace:
        if (!dragging_)
            runCommand(MapCommand::PreviousView);
        break;
    case Qt::Key_Home:
        if (!dragging_)
            runCommand(MapCommand::FullView);
        break;
    case Qt::Key_Escape:
        endDrag();
        setMouseMode(MouseMode::None);
        break;
    default:
        QMainWindow::keyPressEvent(event);
    }
}

void MapWindow::setMouseMode(MouseMode mode)
{
    // Stored first, because mapWindowTitle reads the mode from map_.
    map_.mouseMode = mode;
    setWindowTitle(toQt(mapWindowTitle(map_)));
    statusBar()->showMessage(QString::fromLatin1(mouseModeTip(mode)));
}

void MapWindow::showSwitches()
{
    // Clicking a checkable action flips its mark by itself; the marks are set again here from the
    // switches that really count.
    for (auto& [command, action] : actions_) {
        if (command == MapCommand::ToggleFrame)
            action->setChecked(map_.area.frameOn == 'S');
        else if (command == MapCommand::ToggleClip)
            action->setChecked(map_.area.clipOn == 'S');
        else if (command == MapCommand::ToggleReadout)
            action->setChecked(readout_ != nullptr);
    }
}

void MapWindow::baseRectangle()
{
    // This only arms the mode; the search starts when the user lets go of the dragged rectangle.
    if (map_.view.ready())
        setMouseMode(MouseMode::BaseRectangle);
}

void MapWindow::tableRectangle()
{
    if (map_.view.ready())
        setMouseMode(MouseMode::TableRectangle);
}

void MapWindow::runCommand(MapCommand command)
{
    // Handled before the view is tested, so that a window that never got a view can still be
    // closed by the command.
    if (command == MapCommand::Quit) {
        close();
        return;
    }
    // Without a view (a client area never given a size) nothing can be
    // drawn; the check marks stay with the switches.
    if (!map_.view.ready()) {
        showSwitches();
        return;
    }
    switch (command) {
    case MapCommand::ChooseThemes:
        chooseThemes();
        break;
    case MapCommand::OrderThemes:
        orderThemes();
        break;
    case MapCommand::ToggleFrame:
        map_.area.frameOn = map_.area.frameOn == 'S' ? 'N' : 'S';
        showSwitches();
        redraw();
        break;
    case MapCommand::ToggleClip:
        map_.area.clipOn = map_.area.clipOn == 'S' ? 'N' : 'S';
        // The clip left by the last pass stays on the surface and would still cut the next
        // drawing.
        if (map_.area.clipOn != 'S')
            surface_->clearClip();
        showSwitches();
        redraw();
        break;
    case MapCommand::ChoosePalette:
        choosePalette();
        break;
    case MapCommand::Draw:
        redraw();
        break;
    case MapCommand::Pick:
        setMouseMode(MouseMode::Pick);
        break;
    case MapCommand::ZoomIn:
        setMouseMode(MouseMode::ZoomBox);
        break;
    case MapCommand::ZoomOut:
        if (map_.view.zoomOut())
            redraw();
        break;
    case MapCommand::Pan:
        setMouseMode(MouseMode::Pan);
        break;
    case MapCommand::PreviousView:
        if (map_.view.back())
            redraw();
        break;
    case MapCommand::FullView:
        if (map_.view.total())
            redraw();
        break;
    case MapCommand::ToggleReadout:
        toggleReadout();
        break;
    case MapCommand::ShowScale: {
        CurrentScaleDialog dialog(currentScaleText(map_), this);
        session_.ui.runDialog(dialog);
        break;
    }
    case MapCommand::SetScale:
        setScale();
        break;
    case MapCommand::ToggleGrid:
        // Switching off is immediate, while switching on goes through the dialog.
        if (overlays_.grid.on) {
            overlays_.grid.on = false;
            redraw();
        } else {
            configureGrid();
        }
        break;
    case MapCommand::ConfigureGrid:
        configureGrid();
        break;
    case MapCommand::Legend:
        legend_->open(searchesOverlaid());
        break;
    case MapCommand::Print:
        if (printer_)
            printer_->printMap(map_, overlays_.searches, handleOf(this));
        break;
    case MapCommand::Quit:
        break;
    }
}

void MapWindow::chooseThemes()
{
    const auto selection = askForThemes(session_, map_.area);
    if (!selection)
        return;
    // The map of the themes chosen before goes white.
    DialogCompositionAsker asker(session_.ui, widgetOf(session_.app.mainWindow));
    const auto composeImage = [&](Theme& theme) {
        return composeImageTheme(theme, session_.ui, session_.app.mainWindow, session_.drives,
                                 map_.area, asker);
    };
    // The namespace is spelled out because the member of the same name hides the free function.
    // The map is cleared only when that function returns true.
    if (tavu::chooseThemes(session_.ui, session_.app.mainWindow, session_.drives, map_.area,
                           selection->positions, composeImage))
        clearMap();
    // Without this choice a cleared map stays white until the user asks for a drawing.
    if (selection->drawAtOnce)
        redraw();
    legend_->refreshOrClose(searchesOverlaid());
}

void MapWindow::orderThemes()
{
    ThemePriorityDialog dialog(map_.area.chosenThemes, widgetOf(session_.app.mainWindow));
    if (session_.ui.runDialog(dialog) == 1) {
        redraw();
        legend_->refresh();
    }
}

void MapWindow::choosePalette()
{
    PaletteChooserDialog dialog(session_.configDirs, map_.paletteName, this);
    if (session_.ui.runDialog(dialog) == QDialog::Accepted) {
        map_.paletteName = dialog.chosenName();
        if (dialog.chosenPalette())
            surface_->setPalette(*dialog.chosenPalette());
    }
    // Runs whichever way the dialog ended, so the picture matches the palette now on the surface.
    redraw();
    legend_->refresh();
}

void MapWindow::setScale()
{
    ScaleEntryDialog dialog(scaleDenominatorText(map_), this);
    // A denominator the view refuses changes nothing and causes no redraw.
    if (session_.ui.runDialog(dialog) == QDialog::Accepted &&
        map_.view.setScaleDenominator(dialog.denominator()))
        redraw();
}

void MapWindow::toggleReadout()
{
    // The pointer is also the switch: mouseMoved and showSwitches test it, so it must be null once
    // the field is deleted. A new field stays empty until the mouse moves.
    if (readout_) {
        delete readout_;
        readout_ = nullptr;
    } else {
        readout_ = new QLineEdit(canvas_);
        readout_->setObjectName("Coordenadas");
        readout_->setReadOnly(true);
        readout_->setGeometry(0, 0, 250, 30);
        readout_->show();
    }
    showSwitches();
}

void MapWindow::closeEvent(QCloseEvent* event)
{
    // Done here and not left to the destructor, because WA_DeleteOnClose deletes the window later;
    // by then the session must no longer point to it.
    release();
    if (QWidget* main = widgetOf(session_.app.mainWindow))
        main->activateWindow();
    QMainWindow::closeEvent(event);
}

void MapWindow::release()
{
    // Closing and destruction both come here, and the flag makes the second call do nothing.
    if (released_)
        return;
    released_ = true;
    endDrag();
    // The theme windows are closed while the themes are still held; releasing the themes comes
    // after.
    drawer_.closeThemeWindows();
    releaseThemes(map_.area);
    overlays_.searches.clear();
    // The link is cleared only if it still names this window, so another one registered since
    // keeps its place.
    if (session_.mapLink == this)
        session_.mapLink = nullptr;
    session_.app.studyAreaOpen = 0;
    session_.app.mapWindow = {};
}

MapWindow* openMapWindow(Session& session, QWidget* mainWindow, MapSession map)
{
    // The window deletes itself when closed, so the returned pointer owns nothing and is valid
    // only until then.
    auto* window = new MapWindow(session, std::move(map), mainWindow);
    ownByWindow(window, mainWindow);
    const QRect client = clientAreaBelowMenu(mainWindow);
    // The map takes the right half: a client area 1200 wide starting at 0 puts it at 600 with a
    // width of 600.
    placeFrame(window, {client.x() + client.width() / 2, client.y(), client.width() / 2,
                        client.height()});
    // Shown first, so that the canvas has its size when setUpView fits the limits to it. Open
    // results are announced last, when the window can take their searches.
    window->show();
    window->setUpView();
    announceOpenResults(session.app, *window);
    return window;
}

}  // namespace tavu
