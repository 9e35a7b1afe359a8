#include "medium/demo_areas.h"

#include "medium/demo_point_themes.h"
#include "medium/demo_themes.h"
#include "medium/feature_writer.h"
#include "medium/simplify.h"
#include "medium/text_fields.h"
#include "themes/symbol_library.h"
#include "medium/state_capitals.h"

#include <algorithm>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace tavu::medium {

namespace {

struct Box {
    double west = std::numeric_limits<double>::infinity();
    double south = std::numeric_limits<double>::infinity();
    double east = -std::numeric_limits<double>::infinity();
    double north = -std::numeric_limits<double>::infinity();

    void add(const Vertex& v) { add({v.lon, v.lat, v.lon, v.lat}); }
    void add(const Box& o)
    {
        west = std::min(west, o.west);
        east = std::max(east, o.east);
        south = std::min(south, o.south);
        north = std::max(north, o.north);
    }
    bool meets(const Box& o) const
    {
        return west <= o.east && o.west <= east && south <= o.north && o.south <= north;
    }
    double area() const { return (east - west) * (north - south); }
};

Box limits(const StudyAreaListing& area) { return {area.west, area.south, area.east, area.north}; }

// Where the catalogue's "D:\tavu\aest\NAME" lies under the drive's directory.
fs::path nativeDirectory(const fs::path& root, const std::string& directory)
{
    std::string relative = directory.substr(directory.find_first_not_of('\\', 2));
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return root / relative;
}

// A state as every area writes it: its rings simplified, its bounds.
struct StateShape {
    std::int32_t id;
    std::string code;
    std::vector<std::vector<Vertex>> rings;
    Box bounds;
};

std::vector<Vertex> closed(std::vector<Vertex> ring)
{
    if (!ring.empty() && ring.front() != ring.back())
        ring.push_back(ring.front());
    return ring;
}

Box bounds(const std::vector<Vertex>& points)
{
    Box box;
    for (const auto& v : points)
        box.add(v);
    return box;
}

// Pieces of outline that the source data put where the state is not:
// DCW 2.1.1 gives Amazonas a ring of some 30 km on the Argentine border at
// 53.7 W, 27 S, two thousand kilometres south of the state.
struct Stray {
    const char* state;
    Box within;
};
const Stray strays[] = {{"AM", {-54, -28, -53, -26}}};

}  // namespace

bool isStray(const std::string& state, const std::vector<Vertex>& ring)
{
    const Box b = bounds(ring);
    return std::any_of(std::begin(strays), std::end(strays), [&](const Stray& s) {
        return state == s.state && b.west >= s.within.west && b.east <= s.within.east &&
               b.south >= s.within.south && b.north <= s.within.north;
    });
}

namespace {

// Islands smaller than the tolerance come out as fewer than three corners:
// they are dropped, with the strays.
std::optional<std::vector<StateShape>> stateShapes(const DemoGeodata& data, std::string& error)
{
    std::vector<StateShape> shapes;
    for (std::size_t i = 0; i < stateCapitals.size(); ++i) {
        const std::string code(stateCapitals[i].state);
        auto outline = data.states.find(code);
        if (outline == data.states.end() || outline->second.empty()) {
            error = "no outline of the state " + code;
            return std::nullopt;
        }
        StateShape shape{static_cast<std::int32_t>(i + 1), code, {}, {}};
        for (const auto& segment : outline->second) {
            auto ring = simplify(closed(segment.points), stateToleranceMetres);
            if (ring.size() < 4 || isStray(code, ring))
                continue;
            shape.bounds.add(bounds(ring));
            shape.rings.push_back(std::move(ring));
        }
        if (shape.rings.empty()) {
            error = "the outline of the state " + code + " vanishes when simplified";
            return std::nullopt;
        }
        shapes.push_back(std::move(shape));
    }
    // An outline enclosed by another (the Federal District inside Goias, whose
    // outline has no hole for it) must be drawn after it: larger first.
    std::stable_sort(shapes.begin(), shapes.end(), [](const StateShape& a, const StateShape& b) {
        return a.bounds.area() > b.bounds.area();
    });
    return shapes;
}

bool writeStateTheme(const fs::path& file, const std::vector<StateShape>& shapes, const Box& box,
                     std::string& error)
{
    FeatureWriter out(file);
    for (const auto& shape : shapes)
        if (shape.bounds.meets(box) && !out.addPolygon(shape.id, shape.code, shape.rings, error)) {
            error = "state " + shape.code + ": " + error;
            return false;
        }
    return out.close(error);
}

struct KeyedSegment {
    const Segment* segment;
    LineClassKey key;
};

bool writeLineTheme(const fs::path& file, const std::vector<Segment>& segments, LineTheme theme,
                    const Box& box, std::string& error)
{
    std::vector<KeyedSegment> chosen;
    for (const auto& segment : segments) {
        auto level = segmentLevel(segment.header);
        auto key = level ? lineClass(theme, *level) : std::nullopt;
        if (!key) {
            error = "the segment \"" + segment.header + "\" has no level of " +
                    file.filename().string();
            return false;
        }
        if (segment.points.size() >= 2 && bounds(segment.points).meets(box))
            chosen.push_back({&segment, *key});
    }
    std::stable_sort(
        chosen.begin(), chosen.end(),
        [](const KeyedSegment& a, const KeyedSegment& b) { return a.key.rank < b.key.rank; });
    FeatureWriter out(file);
    std::int32_t id = 0;
    for (const auto& c : chosen)
        if (!out.addLine(++id, c.key.key, c.segment->points, error))
            return false;
    return out.close(error);
}

bool writeArea(const fs::path& dir, const StudyAreaListing& area, const DemoGeodata& data,
               const std::vector<StateShape>& states, const std::vector<Rgb>& palette,
               std::string& error)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string();
        return false;
    }
    const Box box = limits(area);
    return writeThemeDictionary(dir, demoThemes(), error) &&
           writeDemoLegends(dir, palette, error) &&
           writeStateTheme(dir / statesFile, states, box, error) &&
           writeLineTheme(dir / riversFile, data.rivers, LineTheme::Rivers, box, error) &&
           writeLineTheme(dir / bordersFile, data.borders, LineTheme::Borders, box, error) &&
           writeLineTheme(dir / coastFile, data.coast, LineTheme::Coast, box, error) &&
           writeBytes(dir / notesFile, demoNotes(area), error) &&
           writeBytes(dir / locationPictureFile, data.locationPicture, error) &&
           writeDemoPointThemes(dir, area, data, palette, error);
}

}  // namespace

std::vector<StudyAreaListing> demoStudyAreas()
{
    return {
        {"D:\\tavu\\aest\\BRASIL", "BRASIL", "POLIC", 2, 0, -54, -74.5, -34.5, -28.5, 5.5, 0, 0,
         5000000},
        {"D:\\tavu\\aest\\SUDESTE", "SUDESTE", "UTM", 3, 0, -45, -53.5, -25.5, -39, -14, 0, 0,
         2000000},
        {"D:\\tavu\\aest\\SUL", "SUL", "LAMBERT", 1, -28, -53, -58, -34, -47.5, -22.3, -32, -24,
         2000000},
    };
}

bool writeDemoAreas(const fs::path& root, const fs::path& paletteDir, const DemoGeodata& data,
                    std::string& error)
{
    auto palette = paletteColours(demoPalettes().front(), data.colourTables, error);
    if (!palette || !writeDemoPalettes(paletteDir, data.colourTables, error) ||
        !writeSymbolLibrary(paletteDir / symbolLibraryName, demoSymbols(), error))
        return false;
    auto states = stateShapes(data, error);
    if (!states)
        return false;
    const auto areas = demoStudyAreas();
    for (const auto& area : areas)
        if (!writeArea(nativeDirectory(root, area.directory), area, data, *states, *palette,
                       error)) {
            error = area.name + ": " + error;
            return false;
        }
    return writeStudyAreaCatalogue(root, areas, error);
}

}  // namespace tavu::medium
