#pragma once

#include "platform/binary_io.h"
#include "render/geo_box.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// Where a record's geometry lies in the .cor file: a position counted from 1
// (0 or negative: no geometry) and its number of elements.
struct RecordLocation {
    std::int32_t position = 0;
    std::int16_t elements = 0;
};

// One element of a record: 'M' point, 'L' line, 'P' polygon (its rings in one
// list, each ending at the vertex that repeats its first).
struct GeoElement {
    char kind = 'M';
    std::int32_t count = 0;  // as stored; n <= 0 carries no vertices
    std::vector<GeoPoint> vertices;
};

// A .pnt entry: i32 position, i16 element count, little-endian.
inline constexpr std::size_t locationEntrySize = 6;
inline RecordLocation decodeLocation(const char* bytes)
{
    RecordLocation location;
    std::memcpy(&location.position, bytes, sizeof location.position);
    std::memcpy(&location.elements, bytes + 4, sizeof location.elements);
    return location;
}

// Entry r (from 1) of a .pnt file; nothing past its end.
std::optional<RecordLocation> locateRecord(BinaryReader& pnt, std::int32_t record);
// The entries of a .pnt file in record order, read in blocks as they are
// asked for, so that a file of any size costs one block of memory (a trailing
// partial entry is left out, and so is what lies past the last record number).
class LocationReader {
public:
    static constexpr std::size_t entrySize = locationEntrySize;

    explicit LocationReader(BinaryReader& pnt);
    // The entry of the next record; false after the last. Inline: a search
    // calls it once per record.
    bool next(RecordLocation& location)
    {
        if (at_ == block_.size() && !fill())
            return false;
        location = decodeLocation(block_.data() + at_);
        at_ += entrySize;
        ++record_;
        return true;
    }
    // The record number of the entry `next` gave last.
    std::int32_t record() const { return record_; }

private:
    bool fill();

    BinaryReader& pnt_;
    std::int64_t left_;  // entries not read into the block yet
    std::vector<char> block_;
    std::size_t at_ = 0;  // the next entry's byte in the block
    std::int32_t record_ = 0;
};
// Puts the .cor file at the record's first element; false when the record has
// no geometry (position 0 or below, no element, or a position past the end).
bool seekRecord(BinaryReader& cor, const RecordLocation& location);
// The element at the file's current position; nothing when the file ends or
// lies: a vertex count that needs more bytes than the file has left is found
// from the header alone, before anything is read or kept for it.
std::optional<GeoElement> readElement(BinaryReader& cor);
// The same into `element`, whose vertex memory is kept from one element to
// the next (a search reads a million); false where readElement gives nothing,
// with `element` then undefined.
bool readElementInto(BinaryReader& cor, GeoElement& element);
// The key of record r through .pky and .key: its line, at most 99
// characters, without its last one (the line end; CR LF counts as one).
std::optional<std::string> keyOfRecord(BinaryReader& pky, BinaryReader& key, std::int32_t record);
// The key of the line that starts `bytes`, by the same rule.
std::string_view keyAt(std::string_view bytes);

// Key columns of these type codes (character, date and time) are ordered as
// capitalised text, all others by numeric value.
bool isTextKeyType(int typeCode);
// The form in which text keys are compared (Windows-1252 capitals).
std::string capitalKey(std::string_view key);

// The vertices of an element's first ring (for a line: all but the last).
std::size_t firstRingLength(const GeoElement& element);

// X:\tavu\lorno\CODE\CODE.pnt, the coordinates of a base.
std::string basePntFile(char drive, std::string_view code);
// The .cor beside a .pnt: its last three characters replaced by "cor".
std::string corFileOf(std::string_view pntFile);

}  // namespace tavu
