#pragma once

#include "medium/buffered_file.h"
#include "themes/feature_file.h"
#include "themes/polygon_theme.h"
#include "medium/vertex.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Writer of the data file of a LINHA or POLIGONO theme: entities one after
// another with no file header, each a 32-byte header (a 32-bit identifier,
// the key NUL-terminated in 24 bytes, a 32-bit point count n) followed by n
// longitude/latitude pairs of 64-bit reals, all little-endian.
namespace tavu::medium {

class FeatureWriter {
public:
    // Creates the file, or empties it.
    explicit FeatureWriter(std::filesystem::path file);

    // A polyline; fewer than two points is written too (readers skip it).
    bool addLine(std::int32_t id, std::string_view key, const std::vector<Vertex>& points,
                 std::string& error);
    // An area of rings stored one after another, read back by ending each
    // ring where its first point returns: so every ring but the last must
    // end with its first point, and no ring may meet its first point before
    // its end. The last ring may be left open.
    bool addPolygon(std::int32_t id, std::string_view key,
                    const std::vector<std::vector<Vertex>>& rings, std::string& error);

    bool close(std::string& error);

private:
    void write(std::int32_t id, std::string_view key, const std::vector<Vertex>& points);

    BufferedFile file_;
};

// The limits that readers keep to.
inline constexpr std::size_t featurePointLimit = maxFeaturePoints;
inline constexpr std::size_t polygonRingLimit = maxPolygonRings;
inline constexpr std::size_t featureKeyLimit = featureKeySize - 1;

}  // namespace tavu::medium
