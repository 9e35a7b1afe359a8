#pragma once

#include "medium/vertex.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The kit's one door to GDAL/OGR: vector layers read feature by feature and
// rasters read band by band, every coordinate handed out as longitude and
// latitude on the source's own datum (no datum shift: the medium's data
// never had one).
namespace tavu::kit {

using medium::Vertex;

// Registers GDAL's drivers once and keeps its messages off the terminal.
void startGdal();

// A feature's geometry in longitude and latitude, by what it is.
struct SourceGeometry {
    enum class Kind { None, Point, Line, Polygon, Mixed };
    Kind kind = Kind::None;
    // Points: one vertex a part. Lines: one polyline a part. Polygons: one
    // list of rings a part, the outer ring first. Mixed: a collection of
    // several kinds, its points and lines in `parts`, its polygons here.
    std::vector<std::vector<Vertex>> parts;
    std::vector<std::vector<std::vector<Vertex>>> polygons;
};

enum class FieldKind { Integer, Real, Text, Date, DateTime };

struct SourceField {
    std::string name;
    FieldKind kind = FieldKind::Text;
};

struct SourceFeature {
    std::int64_t id = 0;
    SourceGeometry geometry;
    // One per field of the layer, in its order; nothing for a NULL. Reals
    // as their shortest text, dates as YYYY-MM-DD (and hh:mm:ss).
    std::vector<std::optional<std::string>> values;
};

class VectorSource {
public:
    // The layer (the first when `layer` is empty); nothing, with the
    // reason, when GDAL cannot open it as vectors or it has no such layer.
    static std::unique_ptr<VectorSource> open(const std::filesystem::path& file,
                                              const std::string& layer, std::string& error);
    ~VectorSource();

    const std::vector<SourceField>& fields() const { return fields_; }
    // The position of a field, -1 when the layer has none of that name.
    int field(const std::string& name) const;
    // The next feature; false at the end, or with `error` when a geometry
    // cannot be taken to longitude and latitude.
    bool next(SourceFeature& feature, std::string& error);

private:
    VectorSource() = default;
    struct Gdal;
    std::unique_ptr<Gdal> gdal_;
    std::vector<SourceField> fields_;
};

// A raster of bands, sampled where longitude and latitude fall on it.
class RasterSource {
public:
    static std::unique_ptr<RasterSource> open(const std::filesystem::path& file, std::string& error);
    ~RasterSource();

    int bandCount() const;
    int width() const;
    int height() const;
    // Band `band` (from 1) whole, line 0 first; the no-data value, when it
    // declares one, as NaN.
    bool readBand(int band, std::vector<double>& values, std::string& error) const;
    // Red, green and blue bytes of the picture line after line: three bands
    // as they stand, one band through its colour table or as grey.
    bool readPicture(std::vector<std::uint8_t>& rgb, std::string& error) const;
    // Longitudes and latitudes turned in place into fractional pixel
    // positions (column, line; 0 is the left or top edge); NaN where the
    // transform fails.
    void toPixels(std::vector<double>& lon, std::vector<double>& lat) const;

private:
    RasterSource() = default;
    struct Gdal;
    std::unique_ptr<Gdal> gdal_;
};

}  // namespace tavu::kit
