#pragma once

#include "medium/buffered_file.h"
#include "medium/vertex.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writer of a base's coordinate files: the record index (.pnt) and the
// geometry (.cor).
namespace tavu::medium {

enum class ElementKind : char { Point = 'M', Line = 'L', Polygon = 'P' };

struct GeometryElement {
    ElementKind kind = ElementKind::Point;
    // A point: one list of one vertex. A line: one list of two or more.
    // A polygon: one list per ring, each of three or more vertices, closed
    // or not; .cor holds the rings one after another, each closed by the
    // repeat of its first vertex.
    std::vector<std::vector<Vertex>> parts;
};

// Writes CODE.pnt and CODE.cor in `baseDirectory`, one record after the
// other: per record the offset (from 1) of its first element in .cor, 0 when
// it has none, and its element count; per element its kind letter, vertex
// count and longitude/latitude pairs.
class GeometryWriter {
public:
    GeometryWriter(const std::filesystem::path& baseDirectory, const std::string& code);

    // The next record's elements (none for a record without a location).
    // False, and nothing written, when an element breaks the rules above, a
    // coordinate is outside -180..180 / -90..90, a ring returns to its first
    // vertex before its end, there are more than 32767 elements, or the
    // record would start beyond what a 32-bit offset reaches.
    bool add(const std::vector<GeometryElement>& elements, std::string& error);
    bool close(std::string& error);

private:
    BufferedFile index_;
    BufferedFile geometry_;
};

}  // namespace tavu::medium
