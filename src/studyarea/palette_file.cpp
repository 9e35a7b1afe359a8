#include "studyarea/palette_file.h"

#include "platform/text_reader.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace tavu {

namespace {

constexpr std::size_t previewRecords = 256;

bool isLevel(std::int64_t v) { return v >= 0 && v <= 255; }

}  // namespace

std::vector<PaletteRecord> readPaletteRecords(TextReader& in)
{
    std::vector<PaletteRecord> records;
    for (;;) {
        std::int64_t v[4];
        for (std::int64_t& value : v)
            if (!in.scanInt(value))
                return records;
        if (std::all_of(v, v + 4, isLevel))
            records.push_back(
                {int(v[0]), {std::uint8_t(v[1]), std::uint8_t(v[2]), std::uint8_t(v[3])}});
    }
}

std::optional<Palette> readPalette(const fs::path& file)
{
    auto in = TextReader::open(file);
    if (!in)
        return std::nullopt;
    Palette palette = systemPalette();
    for (const PaletteRecord& r : readPaletteRecords(*in))
        palette[static_cast<std::size_t>(r.index)] = r.colour;
    return palette;
}

std::optional<Palette> loadPalette(DrawSurface& surface, const fs::path& file)
{
    auto palette = readPalette(file);
    if (palette)
        surface.setPalette(*palette);
    return palette;
}

std::vector<std::string> listPaletteFiles(const std::vector<fs::path>& directories)
{
    std::vector<std::string> names;
    for (const fs::path& directory : directories) {
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::string extension = it->path().extension().string();
        std::ranges::transform(extension, extension.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::error_code kind;
        if (extension == ".pal" && it->is_regular_file(kind))
            names.push_back(it->path().filename().string());
    }
    }
    std::ranges::sort(names);
    const auto [first, last] = std::ranges::unique(names);
    names.erase(first, last);
    return names;
}

std::optional<std::size_t> initialPaletteChoice(const std::vector<std::string>& files,
                                                std::string_view current)
{
    if (files.empty())
        return std::nullopt;
    const auto found = std::ranges::find(files, current);
    return found == files.end() ? 0 : static_cast<std::size_t>(found - files.begin());
}

PreviewGeometry previewGeometry(int stripWidth)
{
    const int cell = std::max(stripWidth, 0) / 256;
    return {cell, (std::max(stripWidth, 0) - 256 * cell) / 2};
}

std::vector<PreviewCell> previewCells(const fs::path& file, int stripWidth)
{
    std::vector<PreviewCell> cells;
    auto in = TextReader::open(file);
    if (!in)
        return cells;
    const PreviewGeometry g = previewGeometry(stripWidth);
    std::vector<PaletteRecord> records = readPaletteRecords(*in);
    if (records.size() > previewRecords)
        records.resize(previewRecords);
    for (const PaletteRecord& r : records)
        cells.push_back({g.margin + r.index * g.cellWidth, g.cellWidth + 1, r.colour});
    return cells;
}

}  // namespace tavu
