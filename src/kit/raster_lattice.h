#pragma once

#include "medium/study_area_writer.h"
#include "studyarea/area_projection.h"

#include <string>
#include <vector>

namespace tavu::kit {

// The cells or pixels an image or grid theme covers its area with: square,
// in the area's projection, from the lower-left corner of the projected
// limits.
struct RasterLattice {
    AreaProjection projection;
    double xmin = 0, ymin = 0;
    double cell = 0;  // metres
    long columns = 0, lines = 0;

    // Longitude and latitude of the centres of row `row` (0 the southern),
    // by the area's own inverse projection.
    void lonLatOfRow(long row, std::vector<double>& lon, std::vector<double>& lat) const;
};

// The area's projection set up, as the map window sets it up.
AreaProjection areaProjection(const medium::StudyAreaListing& area);

// `cell` metres (0: the longer side of the limits in 500 cells). Throws
// BuildError, naming the theme, when that makes more than 100 million cells.
RasterLattice rasterLattice(const medium::StudyAreaListing& area, double cell,
                            const std::string& theme);

}  // namespace tavu::kit
