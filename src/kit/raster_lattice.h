#pragma once

#include "medium/study_area_writer.h"
#include "studyarea/area_projection.h"

#include <string>
#include <vector>

namespace tavu::kit {

// The cells or pixels an image or grid theme covers its area with: square,
// in the area's projection from the west of the projected limits; a grid's
// rows rise from their south, an image's lines hang from their north (its
// corner is its top-left pixel). A geographic lattice is square in degrees
// over the limits themselves.
struct RasterLattice {
    AreaProjection projection;
    bool geographic = false;
    double xmin = 0, ymin = 0, ymax = 0;
    double cell = 0;  // metres, or degrees when geographic
    long columns = 0, lines = 0;

    // Longitude and latitude of the centres of row `row` (0 the southern).
    void lonLatOfRow(long row, std::vector<double>& lon, std::vector<double>& lat) const;
    // Those of line `line` of an image (0 the northern, from the top).
    void lonLatOfLine(long line, std::vector<double>& lon, std::vector<double>& lat) const;

private:
    void lonLatAt(double y, std::vector<double>& lon, std::vector<double>& lat) const;
};

// The area's projection set up, as the map window sets it up.
AreaProjection areaProjection(const medium::StudyAreaListing& area);

// How a theme's cells are chosen: `cell` metres, else the longer side of the
// limits in `cells` cells (0: 500); `geographic`: in degrees over the limits.
struct CellChoice {
    double cell = 0;
    int cells = 0;
    bool geographic = false;
};

// Throws BuildError, naming the theme, when the choice makes more than 100
// million cells.
RasterLattice rasterLattice(const medium::StudyAreaListing& area, const CellChoice& choice,
                            const std::string& theme);

}  // namespace tavu::kit
