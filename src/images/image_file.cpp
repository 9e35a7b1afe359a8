#include "images/image_file.h"

#include "images/bmp_reader.h"
#include "images/gif_container.h"
#include "platform/text_reader.h"

#include <system_error>

namespace tavu {

namespace {

bool isFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

int findImageFile(std::string& path)
{
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos) {
        const std::string_view extension = std::string_view(path).substr(dot + 1);
        int kind = 0;
        if (extension == "BMP" || extension == "bmp")
            kind = 1;
        else if (extension == "GIF" || extension == "gif")
            kind = 2;
        return kind != 0 && isFile(path) ? kind : 0;
    }
    if (isFile(path + ".bmp")) {
        path += ".bmp";
        return 1;
    }
    if (isFile(path + ".gif")) {
        path += ".gif";
        return 2;
    }
    return 0;
}

int findMediumImageFile(const DriveMap& drives, std::string& path)
{
    const int kind = findImageFile(path);
    return kind != 0 && drives.contains(path) ? kind : 0;
}

bool readImage(Ui& ui, WindowHandle owner, const std::string& path, int kind, PixelFormat format,
               PictureSink& sink, WindowHandle mainWindow,
               const std::filesystem::path& viewerPaletteFile)
{
    switch (kind) {
    case 1:
        return readBmp(ui, owner, path, format, sink, viewerPaletteFile);
    case 2:
        return readGif(ui, owner, path, format, sink, mainWindow, viewerPaletteFile);
    default:
        return false;
    }
}

Palette viewerPalette(const std::filesystem::path& paletteFile)
{
    Palette palette = systemPalette();
    auto reader = TextReader::open(paletteFile);
    if (!reader)
        return palette;
    std::int64_t index = 0, red = 0, green = 0, blue = 0;
    while (reader->scanInt(index) && reader->scanInt(red) && reader->scanInt(green) &&
           reader->scanInt(blue)) {
        if (index >= 0 && index < std::int64_t(palette.size()))
            palette[static_cast<std::size_t>(index)] = {std::uint8_t(red), std::uint8_t(green),
                                                        std::uint8_t(blue)};
    }
    return palette;
}

std::array<Rgb8, 256> pictureColours(const Palette& palette)
{
    std::array<Rgb8, 256> colours;
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {palette[i].red, palette[i].green, palette[i].blue};
    return colours;
}

}  // namespace tavu
