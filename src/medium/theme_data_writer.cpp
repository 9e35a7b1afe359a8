#include "medium/theme_data_writer.h"

#include "themes/feature_file.h"

namespace tavu::medium {

void appendEntityHeader(BinaryWriter& out, std::int32_t id, std::string_view key,
                        std::int32_t count)
{
    out.i32(id);
    out.fixedText(key, featureKeySize);
    out.i32(count);
}

void appendPoints(BinaryWriter& out, const std::vector<Vertex>& points)
{
    for (const Vertex& v : points) {
        out.f64(v.lon);
        out.f64(v.lat);
    }
}

bool writeThemeData(const std::filesystem::path& path, const std::vector<ThemeEntity>& entities,
                    std::string& error)
{
    BinaryWriter out;
    for (const ThemeEntity& e : entities) {
        if (e.key.size() >= featureKeySize) {
            error = "key longer than 23 characters: " + e.key;
            return false;
        }
        if (e.points.size() > std::size_t(maxFeaturePoints)) {
            error = "more than 20000 points in entity " + std::to_string(e.id);
            return false;
        }
        appendEntityHeader(out, e.id, e.key, static_cast<std::int32_t>(e.points.size()));
        appendPoints(out, e.points);
    }
    if (!out.writeTo(path)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace tavu::medium
