#include "medium/geometry_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavu::medium {

namespace {

constexpr std::size_t elementLimit = 32767;  // counts are 16-bit signed in .pnt

// A ring as readers take it whole: closed at its end and nowhere before.
bool validRing(const std::vector<Vertex>& ring, std::string& error)
{
    std::size_t open = ring.size();  // without the closing repeat
    if (open > 1 && ring.back() == ring.front())
        --open;
    if (open < 3) {
        error = "a polygon ring needs at least three vertices";
        return false;
    }
    if (returnsEarly(ring)) {
        error = "a polygon ring returns to its first vertex before its end";
        return false;
    }
    return true;
}

bool validElement(const GeometryElement& element, std::string& error)
{
    for (const auto& part : element.parts)
        if (!std::all_of(part.begin(), part.end(), onEarth)) {
            error = "a coordinate is outside -180..180 longitude or -90..90 latitude";
            return false;
        }
    switch (element.kind) {
    case ElementKind::Point:
        if (element.parts.size() != 1 || element.parts[0].size() != 1) {
            error = "a point has exactly one vertex";
            return false;
        }
        return true;
    case ElementKind::Line:
        if (element.parts.size() != 1 || element.parts[0].size() < 2) {
            error = "a line has one list of two or more vertices";
            return false;
        }
        return true;
    case ElementKind::Polygon:
        if (element.parts.empty()) {
            error = "a polygon has at least one ring";
            return false;
        }
        return std::all_of(element.parts.begin(), element.parts.end(),
                           [&](const auto& ring) { return validRing(ring, error); });
    }
    error = "an element kind other than point, line or polygon";
    return false;
}

void writeVertices(BinaryWriter& out, const std::vector<Vertex>& vertices)
{
    out.i32(static_cast<std::int32_t>(vertices.size()));
    for (const auto& v : vertices) {
        out.f64(v.lon);
        out.f64(v.lat);
    }
}

// Rings one after another, each closed by the repeat of its first vertex.
std::vector<Vertex> polygonVertices(const std::vector<std::vector<Vertex>>& rings)
{
    std::vector<Vertex> vertices;
    for (const auto& ring : rings) {
        vertices.insert(vertices.end(), ring.begin(), ring.end());
        if (ring.back() != ring.front())
            vertices.push_back(ring.front());
    }
    return vertices;
}

}  // namespace

GeometryWriter::GeometryWriter(const std::filesystem::path& baseDirectory, const std::string& code)
    : index_(baseDirectory / (code + ".pnt"))
    , geometry_(baseDirectory / (code + ".cor"))
{
}

bool GeometryWriter::add(const std::vector<GeometryElement>& elements, std::string& error)
{
    if (elements.size() > elementLimit) {
        error = std::to_string(elements.size()) + " geometric elements, more than the " +
                std::to_string(elementLimit) + " a record may have";
        return false;
    }
    if (!std::all_of(elements.begin(), elements.end(),
                     [&](const auto& e) { return validElement(e, error); }))
        return false;
    std::int64_t start = geometry_.size() + 1;
    if (start > std::numeric_limits<std::int32_t>::max()) {
        error = "the geometry passes the 2 GiB its offsets reach";
        return false;
    }

    index_.out().i32(elements.empty() ? 0 : static_cast<std::int32_t>(start));
    index_.out().i16(static_cast<std::int16_t>(elements.size()));
    BinaryWriter& out = geometry_.out();
    for (const auto& element : elements) {
        const char kind = static_cast<char>(element.kind);
        out.bytes({&kind, 1});
        writeVertices(out, element.kind == ElementKind::Polygon ? polygonVertices(element.parts)
                                                                : element.parts.front());
    }
    index_.flushIfFull();
    geometry_.flushIfFull();
    return true;
}

bool GeometryWriter::close(std::string& error)
{
    bool ok = index_.close();
    ok = geometry_.close() && ok;
    if (!ok)
        error = "cannot write " + index_.path().string() + " or " + geometry_.path().string();
    return ok;
}

}  // namespace tavu::medium
