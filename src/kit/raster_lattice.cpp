/*
 * Lays a raster's cells over a study area and gives the longitude and latitude of the cell
 * centres, one row at a time. rasterLattice fixes the box, cell size and counts, refusing with a
 * BuildError what cannot be laid out; the lonLatOf methods then work from those stored values.
 * Coordinates are degrees for a geographic lattice and projected units otherwise.
 */
#include "kit/raster_lattice.h"

#include "kit/theme_build.h"
#include "studyarea/study_area.h"

#include <cmath>

namespace tavu::kit {

namespace {

constexpr double defaultCells = 500;
constexpr double mostCells = 1e8;

// Copies the listing field by field into the type that setUpProjection and projectedLimits take; a
// field left out here would keep its default.
StudyArea studyAreaOf(const medium::StudyAreaListing& a)
{
    StudyArea s;
    s.directory = a.directory;
    s.name = a.name;
    s.projection = a.projection;
    s.ellipsoid = std::int16_t(a.ellipsoid);
    s.baseLatitude = a.baseLatitude;
    s.centralMeridian = a.centralMeridian;
    s.west = a.west;
    s.south = a.south;
    s.east = a.east;
    s.north = a.north;
    s.parallel1 = a.parallel1;
    s.parallel2 = a.parallel2;
    s.referenceScale = a.referenceScale;
    return s;
}

AreaProjection projectionOf(const StudyArea& s)
{
    const auto projection = setUpProjection(s);
    if (!projection)
        throw BuildError("the projection " + s.projection + " cannot be set up");
    return *projection;
}

}  // namespace

AreaProjection areaProjection(const medium::StudyAreaListing& area)
{
    return projectionOf(studyAreaOf(area));
}

RasterLattice rasterLattice(const medium::StudyAreaListing& area, const CellChoice& choice,
                            const std::string& theme)
{
    const StudyArea s = studyAreaOf(area);
    RasterLattice l;
    l.projection = projectionOf(s);
    l.geographic = choice.geographic;
    std::optional<WorldWindow> box;
    if (choice.geographic)
        box = WorldWindow{area.west, area.south, area.east, area.north};
    else
        box = projectedLimits(s, l.projection);
    if (!box)
        throw BuildError("theme " + theme + ": the limits project to no area");
    const double width = box->xmax - box->xmin, height = box->ymax - box->ymin;
    // A given cell size wins over a cell count, and the count over the default. A box of 100000 by
    // 50000 with neither gives 100000 / 500 = 200, hence 500 columns and 250 lines.
    l.cell = choice.cell > 0 ? choice.cell
                             : std::max(width, height) / (choice.cells > 0 ? choice.cells : defaultCells);
    // Rounding up covers the whole box, so the last cell may reach past its edge. The counts stay
    // doubles until the limit is tested, so a huge one is refused before the conversion to long.
    const double columns = std::ceil(width / l.cell), lines = std::ceil(height / l.cell);
    if (columns * lines > mostCells)
        throw BuildError("theme " + theme + ": a pixel of " + std::to_string(l.cell) +
                         " m makes more than 100 million pixels");
    l.xmin = box->xmin;
    l.ymin = box->ymin;
    l.ymax = box->ymax;
    l.columns = long(columns);
    l.lines = long(lines);
    return l;
}

// Rows count upwards from ymin, and 0.5 moves to the cell's centre.
void RasterLattice::lonLatOfRow(long row, std::vector<double>& lon, std::vector<double>& lat) const
{
    lonLatAt(ymin + (double(row) + 0.5) * cell, lon, lat);
}

// Lines count downwards from ymax. Because of the rounding up, they need not fall on the rows: a
// height of 500 from 0 with cells of 200 puts rows at 100, 300, 500 and lines at 400, 200, 0.
void RasterLattice::lonLatOfLine(long line, std::vector<double>& lon, std::vector<double>& lat) const
{
    lonLatAt(ymax - (double(line) + 0.5) * cell, lon, lat);
}

void RasterLattice::lonLatAt(double y, std::vector<double>& lon, std::vector<double>& lat) const
{
    const std::size_t n = std::size_t(columns);
    std::vector<double> x(n), ys(n, y);
    for (std::size_t c = 0; c < n; ++c)
        x[c] = xmin + (double(c) + 0.5) * cell;
    // The cell centres are already in degrees here, so no inverse projection is applied.
    if (geographic) {
        lon = std::move(x);
        lat = std::move(ys);
        return;
    }
    // inverseArray writes through bare pointers, so both vectors must have their n elements before
    // the call.
    lon.resize(n);
    lat.resize(n);
    projection.transforms.inverseArray(projection.parameters, n, x.data(), ys.data(), lon.data(),
                                       lat.data());
}

}  // namespace tavu::kit
