#pragma once

#include "platform/draw_surface.h"
#include "platform/drive_map.h"
#include "studyarea/map_session.h"
#include "themes/legend_sheet.h"
#include "themes/symbol_library.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QScrollBar;

namespace tavu {

class LegendCanvas;

// What the legend window reads: the map's chosen themes and directory, the
// medium, the symbol library the map draws with and the map's palette.
struct LegendInputs {
    const MapSession& map;
    const DriveMap& drives;
    SymbolLibrary& symbols;
    // The map surface's palette; that surface is made again when the
    // device pixel ratio changes.
    std::function<const Palette&()> mapPalette;
};

// Where a legend window of `frame` size goes: beside the map window's
// frame, left of it when there is room, else right of it, else against
// the right edge of `available`; level with the map's top, all within
// `available`.
QRect legendFrameBeside(const QRect& mapFrame, QSize frame, const QRect& available);

// The legend window (class "Displeg"): the legends of the chosen themes
// drawn once into an image as wide as the screen and as tall as its lines
// (made at the screen's device pixel ratio), of which it shows a part
// scrolled by whole lines (the scroll bar's position p shows line p at the
// top, from 0 to the line count); the wheel scrolls it too.
class LegendWindow : public QWidget {
    Q_OBJECT
public:
    LegendWindow(QWidget* mapWindow, LegendInputs inputs);

    // The client size that shows the widest line and every line, within
    // `available` less the window's frame and scroll bar.
    QSize fittingClient(const QRect& available) const;

    // RefreshLegend: the lines counted again, the image built again and
    // shown; the scroll range follows the new count.
    void refreshLegend();

    std::int32_t lineCount() const { return lines_; }
    LegendMetrics metrics() const { return metrics_; }
    const QImage& image() const { return image_; }
    QScrollBar* scrollBar() const { return bar_; }
    // The part of the image the client shows, from the pixel row of the
    // line at the top.
    QImage shown() const;

protected:
    bool event(QEvent* event) override;

private:
    friend class LegendCanvas;
    // The image made again when the window's device pixel ratio is no
    // longer the one it was made at.
    void followRatio();
    void paintClient(QPaintEvent* event);
    void wheelTurned(QWheelEvent* event);

    LegendInputs inputs_;
    LegendCanvas* canvas_;
    QScrollBar* bar_;
    LegendMetrics metrics_;
    std::int32_t lines_ = 1;
    QImage image_;
    int wheelTurn_ = 0;  // eighths of a degree not yet scrolled by
};

// The map window's one legend window: opened by "Legenda" only, beside the
// map and sized to its lines; refreshed when the chosen themes or the
// palette change, hidden during the drawing pass and shown again where the
// user left it, closed when nothing is left to show.
class MapLegend {
public:
    MapLegend(QWidget* mapWindow, LegendInputs inputs) : mapWindow_(mapWindow), inputs_(inputs) {}

    // "Legenda": a window, unless one is open or there is nothing to show.
    void open(bool searchesOverlaid);
    // After the chosen themes or the overlaid searches changed: closed when
    // no theme is chosen and no search overlaid, otherwise refreshed.
    void refreshOrClose(bool searchesOverlaid);
    // RefreshLegend, when the window is open.
    void refresh();
    void closeIfNothingLeft(bool searchesOverlaid);
    // Around the drawing pass.
    void hide();
    void show();

    LegendWindow* window() const { return window_; }

private:
    bool nothingToShow(bool searchesOverlaid) const;

    QWidget* mapWindow_;
    LegendInputs inputs_;
    QPointer<LegendWindow> window_;
    bool hidden_ = false;
    QRect placeBeforeHiding_;  // the window's geometry
};

}  // namespace tavu
