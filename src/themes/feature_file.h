#pragma once

#include "platform/binary_io.h"
#include "render/geo_box.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tavu {

// The data file of a line or polygon theme: entities one after another, no
// file header. An entity is a 32-byte header (a 32-bit identifier, the key
// in a 24-byte field ended by NUL, a 32-bit point count n) and n points of
// two 64-bit reals (longitude, latitude), all little-endian.
inline constexpr std::int64_t featureHeaderSize = 32;
inline constexpr std::size_t featureKeySize = 24;
inline constexpr std::int64_t featurePointSize = 16;
// The most points an entity may have.
inline constexpr std::int32_t maxFeaturePoints = 20000;

static_assert(sizeof(GeoPoint) == featurePointSize);

struct Feature {
    std::int32_t id = 0;
    std::string key;  // up to its NUL, or the whole field when it has none
    std::int32_t count = 0;
    std::vector<GeoPoint> points;
};

enum class FeatureRead {
    Entity,   // the next entity; its points (none when its count is 0 or less)
    TooMany,  // an entity of more than maxFeaturePoints points, passed over
    End,      // the file ends where an entity would start
    Cut,      // the file ends inside a header or inside the points
};

// Reads entities in file order, up to what the file stores (a file extended
// by a hole ends where the hole starts). A count is believed only as far as
// the bytes left hold its points: nothing is allocated beyond that.
class FeatureFile {
public:
    explicit FeatureFile(ReadOnlyFile file) : stored_(file.storedLength()), in_(std::move(file)) {}
    bool isOpen() const { return in_.isOpen(); }

    // After End or Cut every further call gives the same.
    FeatureRead next(Feature& feature);

private:
    std::int64_t bytesLeft() const { return stored_ - offset_; }

    std::int64_t stored_;
    BinaryReader in_;
    std::int64_t offset_ = 0;
    bool over_ = false;
    FeatureRead last_ = FeatureRead::End;
};

}  // namespace tavu
