#include "medium/bmp_writer.h"

#include "platform/binary_io.h"

namespace tavu::medium {

bool writeBmp24(const std::filesystem::path& file, int width, int height,
                const std::vector<std::uint8_t>& rgb, std::string& error)
{
    if (width < 1 || height < 1 || rgb.size() != std::size_t(width) * std::size_t(height) * 3) {
        error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels needs " + std::to_string(std::size_t(width) * height * 3) + " bytes";
        return false;
    }
    const std::size_t row = (std::size_t(width) * 3 + 3) / 4 * 4;
    const std::size_t pixels = row * std::size_t(height);
    if (54 + pixels > 0x7fffffff) {
        error = "a picture this large does not fit a BMP";
        return false;
    }
    BinaryWriter out;
    out.bytes("BM");
    out.i32(std::int32_t(54 + pixels));
    out.i32(0);
    out.i32(54);
    out.i32(40);
    out.i32(width);
    out.i32(height);
    out.i16(1);
    out.i16(24);
    out.i32(0);
    out.i32(std::int32_t(pixels));
    out.i32(2835);  // 72 dots an inch
    out.i32(2835);
    out.i32(0);
    out.i32(0);
    std::string line(row, '\0');
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* p = &rgb[std::size_t(y) * std::size_t(width) * 3];
        for (int x = 0; x < width; ++x) {
            line[std::size_t(x) * 3] = char(p[x * 3 + 2]);
            line[std::size_t(x) * 3 + 1] = char(p[x * 3 + 1]);
            line[std::size_t(x) * 3 + 2] = char(p[x * 3]);
        }
        out.bytes(line);
    }
    if (!out.writeTo(file)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace tavu::medium
