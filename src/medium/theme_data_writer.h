#pragma once

#include "medium/geometry_writer.h"
#include "platform/binary_io.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Writer of the data file of a line or polygon theme.
namespace tavu::medium {

struct ThemeEntity {
    std::int32_t id = 0;
    std::string key;  // at most 23 characters
    // A line's vertices, or a polygon's rings one after another, each ring
    // ended by the repeat of its first vertex (the last ring may stay open).
    std::vector<Vertex> points;
};

// The 32-byte header of an entity, with whatever count is given (a file
// that lies about its points is written this way).
void appendEntityHeader(BinaryWriter& out, std::int32_t id, std::string_view key,
                        std::int32_t count);
void appendPoints(BinaryWriter& out, const std::vector<Vertex>& points);

// Writes the entities in order. False, and nothing written, when a key is
// longer than 23 characters or an entity has more than 20000 points.
bool writeThemeData(const std::filesystem::path& path, const std::vector<ThemeEntity>& entities,
                    std::string& error);

}  // namespace tavu::medium
