#include "medium/demo_areas.h"

#include "medium/simplify.h"
#include "medium/state_capitals.h"

#include <algorithm>
#include <limits>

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
        StateShape shape{static_cast<std::int32_t>(i + 1), code, {}, 0};
        Box box;
        for (const auto& segment : outline->second) {
            auto ring = simplify(closed(segment.points), stateToleranceMetres);
            if (ring.size() < 4 || isStray(code, ring))
                continue;
            box.add(bounds(ring));
            shape.rings.push_back(std::move(ring));
        }
        shape.area = box.area();
        if (shape.rings.empty()) {
            error = "the outline of the state " + code + " vanishes when simplified";
            return std::nullopt;
        }
        shapes.push_back(std::move(shape));
    }
    // An outline enclosed by another (the Federal District inside Goias, whose
    // outline has no hole for it) must be drawn after it: larger first.
    std::stable_sort(shapes.begin(), shapes.end(), [](const StateShape& a, const StateShape& b) {
        return a.area > b.area;
    });
    return shapes;
}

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

}  // namespace tavu::medium
