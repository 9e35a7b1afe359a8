#include "medium/raster_writer.h"

#include "medium/text_fields.h"
#include "platform/binary_io.h"

#include <cstdio>

namespace tavu::medium {

namespace {

std::string real(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

}  // namespace

ImageDescriptorFields imageDescriptorIn(const StudyAreaListing& area)
{
    ImageDescriptorFields d;
    d.projection = area.projection;
    d.centralMeridian = area.centralMeridian;
    d.ellipsoid = area.ellipsoid;
    d.baseLatitude = area.baseLatitude;
    d.parallel1 = area.parallel1;
    d.parallel2 = area.parallel2;
    return d;
}

bool writeImageDescriptor(const std::filesystem::path& file, const ImageDescriptorFields& d,
                          std::string& error)
{
    std::vector<std::string> lines{d.title,
                                   d.projection,
                                   real(d.centralMeridian),
                                   std::to_string(d.ellipsoid),
                                   real(d.baseLatitude),
                                   real(d.parallel1),
                                   real(d.parallel2),
                                   "0",
                                   real(d.cornerX),
                                   real(d.cornerY),
                                   "0",
                                   "0",
                                   real(d.pixelWidth),
                                   real(d.pixelHeight),
                                   "N",
                                   "N",
                                   std::to_string(d.headerLength),
                                   std::to_string(d.columns),
                                   std::to_string(d.lines),
                                   d.layout,
                                   std::to_string(d.bandCount)};
    lines.insert(lines.end(), d.bandNames.begin(), d.bandNames.end());
    return writeLines(file, lines, error);
}

bool writeImageBands(const std::filesystem::path& file, long headerLength,
                     const std::vector<std::vector<std::uint8_t>>& bands, std::string& error)
{
    std::string bytes(std::size_t(headerLength), '\0');
    for (const auto& band : bands)
        bytes.append(band.begin(), band.end());
    return writeBytes(file, bytes, error);
}

bool writeGridDescriptor(const std::filesystem::path& file, const GridDescriptorFields& d,
                         std::string& error)
{
    std::vector<std::string> lines{d.title, d.projection, "0", "0", "0", "0", "0", "0",
                                   std::to_string(d.type), "0", "0"};
    if (d.type == 1) {
        lines.push_back(std::to_string(d.limits.size()));
        for (double limit : d.limits)
            lines.push_back(real(limit));
    } else {
        lines.push_back(d.legendLine);
    }
    return writeLines(file, lines, error);
}

bool writeGridFile(const std::filesystem::path& file, const GridFileHeader& h,
                   const std::vector<std::int32_t>& values, std::string& error)
{
    if (h.valueSize != 2 && h.valueSize != 4 && !values.empty()) {
        error = "grid values are written in 2 or 4 bytes";
        return false;
    }
    BinaryWriter out;
    out.i32(h.valueSize);
    out.i32(h.signedness);
    out.i32(h.a);
    out.i32(h.b);
    out.i32(h.order);
    out.f64(h.columnSpacing);
    out.f64(h.rowSpacing);
    out.f64(h.x0);
    out.f64(h.y0);
    out.bytes(std::string(512 - 52, '\0'));
    for (std::int32_t v : values) {
        if (h.valueSize == 2)
            out.i16(std::int16_t(v));
        else
            out.i32(v);
    }
    if (!out.writeTo(file)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace tavu::medium
