#include "themes/grid_descriptor.h"

#include "themes/descriptor_lines.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tavu {

namespace {

std::int32_t int32At(const char* p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(p[i]);
    return std::int32_t(v);
}

double doubleAt(const char* p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | std::uint8_t(p[i]);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

std::optional<GridDescriptor> readGridDescriptor(const DriveMap& drives, std::string_view path)
{
    auto text = TextReader::open(drives, path);
    if (!text)
        return std::nullopt;
    DescriptorLines in(std::move(*text), gridDescriptorLineLimit);
    GridDescriptor d;
    in.line(d.title);
    d.projection = in.word(gridProjectionLimit);
    in.skip(6);
    d.type = std::int16_t(in.integer());
    in.skip(2);
    if (d.type == std::int16_t(GridType::Classes)) {
        // A count that lies is held to the lines that follow it.
        const std::int64_t announced =
            std::min<std::int64_t>(in.integer(), std::int64_t(gridClassLimit));
        for (std::int64_t i = 0; i < announced && !in.atEnd(); ++i)
            d.limits.push_back(in.real());
    }
    return d;
}

std::optional<GridHeader> readGridHeader(const ReadOnlyFile& file)
{
    std::array<char, 52> bytes{};
    if (file.size() < gridHeaderSize || !file.readAt(0, bytes.data(), bytes.size()))
        return std::nullopt;
    GridHeader h;
    h.valueSize = int32At(&bytes[0]);
    h.signedness = int32At(&bytes[4]);
    h.a = int32At(&bytes[8]);
    h.b = int32At(&bytes[12]);
    h.order = int32At(&bytes[16]);
    h.columnSpacing = doubleAt(&bytes[20]);
    h.rowSpacing = doubleAt(&bytes[28]);
    h.x0 = doubleAt(&bytes[36]);
    h.y0 = doubleAt(&bytes[44]);
    return h;
}

int classifyValue(std::int32_t value, std::span<const double> limits)
{
    for (std::size_t i = 0; i < limits.size(); ++i)
        if (limits[i] >= value)
            return int(i);
    return int(limits.size());
}

}  // namespace tavu
