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

class QScrollBar;

namespace tavu {

class LegendCanvas;

// What the legend window reads: the map's chosen themes and directory, the
// medium, the symbol library the map draws with and the map's palette.
struct LegendInputs {
    const MapSession& map;
    const DriveMap& drives;
    SymbolLibrary& symbols;
    const DrawSurface& mapSurface;  // its palette
};

// The legend window (class "Displeg"): the legends of the chosen themes
// drawn once into an image as wide as the screen and as tall as its lines,
// of which it shows a part scrolled by whole lines (the scroll bar's
// position p shows line p at the top, from 0 to the line count).
class LegendWindow : public QWidget {
    Q_OBJECT
public:
    LegendWindow(QWidget* mapWindow, LegendInputs inputs);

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

private:
    friend class LegendCanvas;
    void paintClient(QPaintEvent* event);

    LegendInputs inputs_;
    LegendCanvas* canvas_;
    QScrollBar* bar_;
    LegendMetrics metrics_;
    std::int32_t lines_ = 1;
    QImage image_;
};

// The map window's one legend window: opened by "Legenda" or when themes
// are chosen, refreshed when the chosen themes or the palette change,
// hidden during the drawing pass and closed when nothing is left to show.
class MapLegend {
public:
    MapLegend(QWidget* mapWindow, LegendInputs inputs) : mapWindow_(mapWindow), inputs_(inputs) {}

    // "Legenda": a window, unless one is open or there is nothing to show.
    void open(bool searchesOverlaid);
    // After the chosen themes or the overlaid searches changed: closed when
    // no theme is chosen and no search overlaid, otherwise opened or refreshed.
    void openOrRefresh(bool searchesOverlaid);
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
};

}  // namespace tavu
