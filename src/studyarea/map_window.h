#pragma once

#include "session/map_link.h"
#include "studyarea/legend_window.h"
#include "studyarea/map_menu.h"
#include "studyarea/map_printer.h"
#include "studyarea/map_overlays.h"
#include "studyarea/map_session.h"
#include "studyarea/qt_theme_windows.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPaintEvent;
class QWheelEvent;

namespace tavu {

class MapCanvas;
class QtSurface;
struct Session;

// The study-area map window: the open study area drawn over the right half
// of the main window. The themes are drawn once per command into a backing
// bitmap as large as the screen in device pixels; a repaint only copies it (and draws over it
// what belongs to the window alone, like the rubber band). While it exists
// a study area is open and it is the session's map link: the result windows'
// messages are queued and handled after the sender's handler returns. The
// searches shown and the reference grid are drawn over a copy of the bitmap
// (the screen), never into the bitmap.
class MapWindow : public QMainWindow, public MapLink {
    Q_OBJECT
public:
    MapWindow(Session& session, MapSession map, QWidget* owner);
    ~MapWindow() override;

    void runCommand(MapCommand command);
    // The commands of the main menu's "Espacial" > "Mapa": a rectangle
    // dragged next runs the spatial search of the current base or table.
    void baseRectangle();
    void tableRectangle();

    // The full view for the client area as it is now, and the default palette.
    void setUpView();
    // What "Imprime" prints with; without one it does nothing.
    void setPrinter(MapPrinter* printer) { printer_ = printer; }

    const MapSession& map() const { return map_; }
    // The legend window, while it is open.
    LegendWindow* legendWindow() const { return legend_->window(); }
    const QImage& bitmap() const { return bitmap_; }
    // The client area: the mouse's points; the map's device pixels are
    // devicePixelRatio() times as many each way.
    QWidget* clientArea() const;
    qreal devicePixelRatio() const { return ratio_; }
    // The coordinate read-out, while it is on.
    QLineEdit* readout() const { return readout_; }
    bool drawn() const { return drawn_; }
    const MapOverlays& overlays() const { return overlays_; }
    // What the client shows: the bitmap with the overlays and the grid over it.
    const QImage& shownMap() const { return screen_; }

    // The messages of the result windows, posted.
    void showSearch(int messageNumber, std::int32_t searchNumber) override;
    void hideSearch(std::int32_t searchNumber) override;
    void setCurrentDocument(std::int32_t searchNumber, std::int32_t position) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // + and - zoom around the centre, the arrows pan a tenth of the view,
    // Backspace is "Janela Ant.", Home "Vista Total", Escape cancels a drag
    // and the mode, as the right button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class MapCanvas;

    // The client's events.
    void paintClient(const QPaintEvent& event);
    void clientResized();
    // After a move to a screen of another device pixel ratio, or a change of
    // the screen's: the bitmap made again at the new ratio and redrawn.
    void followRatio();
    void mousePressed(const QMouseEvent& event);
    void mouseMoved(const QMouseEvent& event);
    void mouseReleased(const QMouseEvent& event);
    void wheelTurned(const QWheelEvent& event);

    // RefitView, posted to itself after a size change.
    void refitView();
    // Every drawing command: the bitmap white, then the drawing pass.
    void clearMap();
    void drawMap();
    void redraw();
    // The screen made again: the bitmap, then the overlays and the grid.
    void repaintMap();
    // A surface over the screen as the bitmap's surface is set.
    std::unique_ptr<QtSurface> screenSurface();
    void overlaySearch(std::int32_t searchNumber);
    void removeSearch(std::int32_t searchNumber);
    void markDocument(std::int32_t searchNumber, std::int32_t position);
    void pick(QPoint device);
    void configureGrid();
    bool searchesOverlaid() const { return !overlays_.searches.empty(); }

    void chooseThemes();
    void orderThemes();
    void choosePalette();
    void setScale();
    void toggleReadout();
    void setMouseMode(MouseMode mode);
    void showSwitches();
    void endDrag();
    void searchInRectangle(QPoint release, char kind);

    // Device pixels of the client area as logical units.
    PixelMapping mapping() const;
    ExactLogicalPoint logical(QPoint device) const;
    // The client's size in device pixels; a point of the client's widget
    // (device-independent) in device pixels, inside the client; a rectangle
    // of device pixels as the widget's, a pixel wider on every side.
    QSize clientPixels() const;
    QPoint devicePoint(QPointF widget) const;
    QRect widgetRect(const QRect& device) const;
    QPoint clientPoint(const QMouseEvent& event) const;
    QRect bandRect() const;  // device pixels
    void release();
    // The bitmap and its surface at the ratio and size of `onScreen`'s screen.
    void makeBitmap(const QWidget* onScreen, const Palette& palette);

    Session& session_;
    MapSession map_;
    MapCanvas* canvas_;
    qreal ratio_;  // the screen's device pixels per device-independent pixel
    QImage bitmap_;
    std::unique_ptr<QtSurface> surface_;  // paints into bitmap_, so declared after it
    MapPrinter* printer_ = nullptr;
    SymbolLibrary symbols_;
    WindowThemeDrawer drawer_;
    MapOverlays overlays_;
    QImage screen_;
    std::unique_ptr<MapLegend> legend_;  // made once the surface is there
    std::vector<std::pair<MapCommand, QAction*>> actions_;
    QLineEdit* readout_ = nullptr;
    QLabel* cursorPlace_ = nullptr;  // of the status bar
    QLabel* scaleShown_ = nullptr;
    QLabel* areaShown_ = nullptr;
    QSize client_;
    bool drawn_ = false;
    bool passRunning_ = false;  // its messages and progress let events in
    bool setUpAsked_ = false;
    bool refitPosted_ = false;
    bool released_ = false;
    int wheelTurn_ = 0;  // eighths of a degree not yet zoomed by

    // The drag of a mouse mode: from the anchor to the last point, the band
    // (a rectangle, or a line for a pan) shown while the button is held.
    bool dragging_ = false;
    bool bandShown_ = false;  // once the mouse moved with the button held
    QPoint anchor_;
    QPoint last_;
};

// Opens the map window of a study area over the right half of the main
// window's client area and sets up its view; the map is white until themes
// are chosen.
MapWindow* openMapWindow(Session& session, QWidget* mainWindow, MapSession map);

}  // namespace tavu
