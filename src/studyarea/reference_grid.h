#pragma once

#include "studyarea/area_projection.h"
#include "studyarea/overlay_drawing.h"
#include "studyarea/study_area.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavu {

// The reference grid: off until the "Grid" dialog is confirmed; parallels
// and meridians ('g', spacings in degrees) or projected lines ('m', metres).
struct GridSettings {
    bool on = false;
    char unit = 'g';
    double northSouth = 0;
    double eastWest = 0;
};

// A line of the grid may take at most this many segments.
inline constexpr std::int64_t maxGridSegments = 1000000;

// Where the grid lies, in the unit's own plane (degrees or metres): the
// values it starts from and the limits its lines cross. Lines run from the
// first value down (or east) in steps, while within the limit and once past it.
struct GridPlan {
    double firstNorthing = 0;  // the first line from the north (latitude or metres)
    double firstEasting = 0;   // the first line from the west
    double bottom = 0, right = 0;
    double northSouth = 0, eastWest = 0;
    bool metres = false;
};

// The plan of a grid over the study area, or nothing when a spacing is not
// positive or a line would take more than maxGridSegments.
std::optional<GridPlan> planGrid(const GridSettings& grid, const StudyArea& area,
                                 const AreaProjection& projection);

// Each grid line as the chain of its points (the unit's plane), in drawing
// order: the parallels (horizontal lines) from the north, then the
// meridians (vertical lines) from the west.
void forEachGridLine(const GridPlan& plan,
                     const std::function<void(std::span<const WorldPoint>)>& line);

// Draws the grid in black on the view: every segment between consecutive
// grid points, clipped to the visible rectangle. A grid that cannot be
// planned draws nothing.
void drawGrid(const OverlayView& view, const StudyArea& area, const AreaProjection& projection,
              const GridSettings& grid);

// The dialog "Grid", without its window: which unit is checked, the unit
// label and the two fields.
class GridForm {
public:
    // `fullView` is the full view's drawn window (for the metre defaults).
    GridForm(const GridSettings& grid, const StudyArea& area, const WorldWindow& fullView);

    bool metres() const { return metres_; }
    std::string unitLabel() const { return metres_ ? "em metros :" : "em graus decimais :"; }
    const std::string& northSouthText() const { return northSouth_; }
    const std::string& eastWestText() const { return eastWest_; }

    void clickDegrees();
    void clickMetres();
    void typeNorthSouth(std::string text) { northSouth_ = std::move(text); }
    void typeEastWest(std::string text) { eastWest_ = std::move(text); }

    // "Ok": the grid as it is to be, switched on; nothing (closed as
    // cancelled, no message) when a field holds another character than
    // digits, blanks, signs and points.
    std::optional<GridSettings> confirm() const;

private:
    void showDegreeDefaults();

    const StudyArea& area_;
    WorldWindow fullView_;
    bool metres_ = false;
    std::string northSouth_;
    std::string eastWest_;
};

// What is told when a confirmed grid cannot be drawn (a spacing of 0 or
// less, or so small that a line would take over a million segments); the
// dialog stays open and the grid as it was.
inline constexpr const char* gridSpacingMessage =
    "O tamanho do grid deve ser maior que zero e dar no maximo um milhao de segmentos por "
    "linha !";
inline constexpr const char* gridCaption = "Grid";

}  // namespace tavu
