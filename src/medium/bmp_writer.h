#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tavu::medium {

// Writes a 24-bit uncompressed BMP (BITMAPINFOHEADER, rows bottom up, each
// padded to four bytes) of `width` x `height` pixels given as red, green
// and blue bytes, line 0 at the top. False with `error` when the sizes do
// not match the bytes or the file cannot be written.
bool writeBmp24(const std::filesystem::path& file, int width, int height,
                const std::vector<std::uint8_t>& rgb, std::string& error);

}  // namespace tavu::medium
