#include "medium/feature_writer.h"

#include "medium/theme_data_writer.h"

#include <algorithm>

namespace tavu::medium {

namespace {

bool checkKey(std::string_view key, std::string& error)
{
    if (key.size() <= featureKeyLimit && key.find('\0') == std::string_view::npos)
        return true;
    error = "the key \"" + std::string(key) + "\" is longer than " +
            std::to_string(featureKeyLimit) + " characters or holds a NUL";
    return false;
}

bool checkPoints(std::size_t count, const std::vector<Vertex>& points, std::string& error)
{
    if (count > featurePointLimit) {
        error = std::to_string(count) + " points, more than the " +
                std::to_string(featurePointLimit) + " an entity may have";
        return false;
    }
    if (!std::all_of(points.begin(), points.end(), onEarth)) {
        error = "a point is outside -180..180 longitude or -90..90 latitude";
        return false;
    }
    return true;
}

bool checkRing(const std::vector<Vertex>& ring, bool last, std::string& error)
{
    if (ring.empty()) {
        error = "an empty ring";
        return false;
    }
    if (!last && (ring.size() < 2 || ring.back() != ring.front())) {
        error = "a ring before the last does not end with its first point";
        return false;
    }
    if (returnsEarly(ring)) {
        error = "a ring meets its first point before its end";
        return false;
    }
    return true;
}

}  // namespace

FeatureWriter::FeatureWriter(std::filesystem::path file)
    : file_(std::move(file))
{
}

void FeatureWriter::write(std::int32_t id, std::string_view key, const std::vector<Vertex>& points)
{
    BinaryWriter& out = file_.out();
    appendEntityHeader(out, id, key, static_cast<std::int32_t>(points.size()));
    appendPoints(out, points);
    file_.flushIfFull();
}

bool FeatureWriter::addLine(std::int32_t id, std::string_view key,
                            const std::vector<Vertex>& points, std::string& error)
{
    if (!checkKey(key, error) || !checkPoints(points.size(), points, error))
        return false;
    write(id, key, points);
    return true;
}

bool FeatureWriter::addPolygon(std::int32_t id, std::string_view key,
                               const std::vector<std::vector<Vertex>>& rings, std::string& error)
{
    if (!checkKey(key, error))
        return false;
    if (rings.size() > polygonRingLimit) {
        error = std::to_string(rings.size()) + " rings, more than the " +
                std::to_string(polygonRingLimit) + " a polygon may have";
        return false;
    }
    std::vector<Vertex> points;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        if (!checkRing(rings[r], r + 1 == rings.size(), error))
            return false;
        points.insert(points.end(), rings[r].begin(), rings[r].end());
    }
    if (!checkPoints(points.size(), points, error))
        return false;
    write(id, key, points);
    return true;
}

bool FeatureWriter::close(std::string& error)
{
    if (file_.close())
        return true;
    error = "cannot write " + file_.path().string();
    return false;
}

}  // namespace tavu::medium
