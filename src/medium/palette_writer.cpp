#include "medium/palette_writer.h"

#include "medium/text_fields.h"

namespace tavu::medium {

namespace {

bool isByte(int v) { return v >= 0 && v <= 255; }

}  // namespace

std::vector<PaletteRecord> numberedRecords(const std::vector<Rgb>& colours)
{
    std::vector<PaletteRecord> records;
    for (std::size_t i = 0; i < colours.size(); ++i)
        records.push_back({static_cast<int>(i), colours[i]});
    return records;
}

bool writePalette(const std::filesystem::path& file, const std::vector<PaletteRecord>& records,
                  std::string& error)
{
    std::vector<std::string> lines;
    for (const auto& r : records) {
        const Rgb& c = r.colour;
        if (!isByte(r.index) || !isByte(c.red) || !isByte(c.green) || !isByte(c.blue)) {
            error = "the palette record " + std::to_string(r.index) + " " + std::to_string(c.red) +
                    " " + std::to_string(c.green) + " " + std::to_string(c.blue) +
                    " has a number outside 0..255";
            return false;
        }
        lines.push_back(std::to_string(r.index) + " " + std::to_string(c.red) + " " +
                        std::to_string(c.green) + " " + std::to_string(c.blue));
    }
    return writeLines(file, lines, error);
}

}  // namespace tavu::medium
