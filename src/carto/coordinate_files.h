#pragma once

#include "platform/binary_io.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// A geographic vertex: longitude, then latitude, in decimal degrees.
struct GeoPoint {
    double lon = 0;
    double lat = 0;
};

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

// Entry r (from 1) of a .pnt file; nothing past its end.
std::optional<RecordLocation> locateRecord(BinaryReader& pnt, std::int32_t record);
// Every entry of a .pnt file in record order, read in large blocks (a
// trailing partial entry is left out).
std::vector<RecordLocation> readAllLocations(BinaryReader& pnt);
// Puts the .cor file at the record's first element; false when the record has
// no geometry (position 0 or below, no element, or a position past the end).
bool seekRecord(BinaryReader& cor, const RecordLocation& location);
// The element at the file's current position; nothing when the file ends or
// lies (a vertex count that runs past the end). `bytesLeft`, when the caller
// knows it, is what the file holds from the element's first byte: a vertex
// count that needs more is then known to lie without its vertices being read.
std::optional<GeoElement> readElement(
    BinaryReader& cor, std::int64_t bytesLeft = std::numeric_limits<std::int64_t>::max());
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

// File names in the program's form: X:\tavu\lorno\CODE\CODE.pnt for a base;
// DIR\NAME.ext for a table (the backslash only when DIR lacks one).
std::string basePntFile(char drive, std::string_view code);
// `extension` with its dot: ".pnt", ".cor", ".key", ".pky".
std::string tableFile(std::string_view directory, std::string_view name,
                      std::string_view extension);
// The .cor beside a .pnt: its last three characters replaced by "cor".
std::string corFileOf(std::string_view pntFile);

}  // namespace tavu
