#include "carto/coordinate_files.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace tavu {

namespace {

constexpr std::int64_t locationSize = locationEntrySize;  // signed, for offsets
constexpr std::int64_t elementHeaderSize = 5;  // kind, i32 vertex count
constexpr std::int64_t keyOffsetSize = 4;
constexpr std::size_t keyLineLimit = 99;
constexpr std::int64_t locationBlock = std::int64_t{1} << 16;

static_assert(sizeof(GeoPoint) == 16, "vertices are read straight into GeoPoint arrays");

std::size_t storedVertices(char kind, std::int32_t count)
{
    if (count <= 0)
        return 0;
    return kind == 'M' ? 1 : static_cast<std::size_t>(count);
}

bool readVertices(BinaryReader& cor, std::size_t wanted, std::vector<GeoPoint>& out)
{
    // A count that claims more than the file has left is damage: nothing is
    // kept for it.
    if (wanted > static_cast<std::uint64_t>(cor.remaining()) / sizeof(GeoPoint))
        return false;
    out.resize(wanted);
    return cor.bytes(reinterpret_cast<char*>(out.data()), wanted * sizeof(GeoPoint));
}

}  // namespace

std::optional<RecordLocation> locateRecord(BinaryReader& pnt, std::int32_t record)
{
    if (record < 1)
        return std::nullopt;
    const std::int64_t offset = (std::int64_t{record} - 1) * locationSize;
    std::array<char, locationSize> entry;
    if (offset + locationSize > pnt.size() || !pnt.seek(offset) ||
        !pnt.bytes(entry.data(), entry.size()))
        return std::nullopt;
    return decodeLocation(entry.data());
}

LocationReader::LocationReader(BinaryReader& pnt)
    : pnt_(pnt),
      left_(pnt.seek(0) ? std::min<std::int64_t>(pnt.size() / locationSize,
                                                 std::numeric_limits<std::int32_t>::max())
                        : 0)
{
}

bool LocationReader::fill()
{
    const std::int64_t count = std::min(locationBlock, left_);
    block_.resize(static_cast<std::size_t>(count * locationSize));
    at_ = 0;
    if (count == 0 || !pnt_.bytes(block_.data(), block_.size())) {
        block_.clear();
        left_ = 0;
        return false;
    }
    left_ -= count;
    return true;
}

bool seekRecord(BinaryReader& cor, const RecordLocation& location)
{
    // Positions count from 1; an element needs at least its header.
    return location.position > 0 && location.elements > 0 &&
           location.position - 1 + elementHeaderSize <= cor.size() &&
           cor.seek(location.position - 1);
}

bool readElementInto(BinaryReader& cor, GeoElement& element)
{
    const std::int64_t bytesLeft = cor.remaining();
    std::array<char, elementHeaderSize> header;
    if (bytesLeft < elementHeaderSize || !cor.bytes(header.data(), header.size()))
        return false;
    element.kind = header[0];
    if (element.kind != 'M' && element.kind != 'L' && element.kind != 'P')
        return false;
    std::memcpy(&element.count, header.data() + 1, sizeof element.count);
    const std::size_t wanted = storedVertices(element.kind, element.count);
    const auto room = static_cast<std::uint64_t>(bytesLeft - elementHeaderSize) / sizeof(GeoPoint);
    return wanted <= room && readVertices(cor, wanted, element.vertices);
}

std::optional<GeoElement> readElement(BinaryReader& cor)
{
    GeoElement element;
    if (!readElementInto(cor, element))
        return std::nullopt;
    return element;
}

std::optional<std::string> keyOfRecord(BinaryReader& pky, BinaryReader& key, std::int32_t record)
{
    if (record < 1)
        return std::nullopt;
    const std::int64_t entry = (std::int64_t{record} - 1) * keyOffsetSize;
    std::int32_t offset = 0;
    if (entry + keyOffsetSize > pky.size() || !pky.seek(entry) || !pky.i32(offset) || offset < 0 ||
        offset >= key.size() || !key.seek(offset))
        return std::nullopt;

    const auto readable = std::min<std::int64_t>(keyLineLimit, key.size() - offset);
    std::string bytes(static_cast<std::size_t>(readable), '\0');
    if (!key.bytes(bytes.data(), bytes.size()))
        return std::nullopt;
    return std::string(keyAt(bytes));
}

std::string_view keyAt(std::string_view bytes)
{
    std::string_view line = bytes.substr(0, keyLineLimit);
    const auto end = line.find('\n');
    if (end != std::string_view::npos)
        line = line.substr(0, end + 1);
    // The last character is taken for the line end, whatever it is; a CR
    // before LF belongs to the line end of media written with CR LF.
    if (!line.empty())
        line.remove_suffix(1);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

bool isTextKeyType(int typeCode)
{
    switch (typeCode) {
    case 1:   // CHAR
    case 12:  // VARCHAR
    case 91:  // DATE
    case 92:  // TIME
    case 93:  // TIMESTAMP
        return true;
    default:
        return false;
    }
}

std::string capitalKey(std::string_view key)
{
    // The capitals the query editor's operands are typed in.
    return capitals1252(key);
}

std::size_t firstRingLength(const GeoElement& element)
{
    const auto& v = element.vertices;
    if (v.empty())
        return 0;
    for (std::size_t k = 1; k < v.size(); ++k)
        if (v[k].lon == v[0].lon && v[k].lat == v[0].lat)
            return k;
    return v.size() - 1;
}

std::string basePntFile(char drive, std::string_view code)
{
    std::string name(1, drive);
    name += ":\\tavu\\lorno\\";
    name += code;
    name += '\\';
    name += code;
    name += ".pnt";
    return name;
}

std::string corFileOf(std::string_view pntFile)
{
    std::string name(pntFile.substr(0, pntFile.size() - std::min<std::size_t>(3, pntFile.size())));
    name += "cor";
    return name;
}

}  // namespace tavu
