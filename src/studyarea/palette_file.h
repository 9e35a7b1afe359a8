#pragma once

#include "platform/draw_surface.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

class TextReader;

// One record of a .pal file: "%d %d %d %d", index then red, green, blue.
struct PaletteRecord {
    int index = 0;
    Rgb colour;
};

// The records in file order. Reading ends at the first thing that is not a
// number or at a record cut short (what came before stands); a record whose
// index or intensity lies outside 0..255 is skipped.
std::vector<PaletteRecord> readPaletteRecords(TextReader& in);

// The system palette with every record applied in order, a later record for
// an index replacing an earlier one; nothing when the file cannot be opened.
std::optional<Palette> readPalette(const std::filesystem::path& file);

// Makes the file's palette the surface's and returns it; nothing, and the
// surface untouched, when the file cannot be opened.
std::optional<Palette> loadPalette(DrawSurface& surface, const std::filesystem::path& file);

// The .pal files of the directories (the extension in any letter case), each
// name once, sorted by name; the palette chooser lists them, and a name is
// read from the first directory that holds it.
std::vector<std::string> listPaletteFiles(const std::vector<std::filesystem::path>& directories);

// The chooser's first selection: the file named exactly as the current
// palette, else the first; nothing for an empty list.
std::optional<std::size_t> initialPaletteChoice(const std::vector<std::string>& files,
                                                std::string_view current);

// The preview strip: 256 cells of strip width / 256 pixels, centred.
struct PreviewGeometry {
    int cellWidth = 0;
    int margin = 0;
};
PreviewGeometry previewGeometry(int stripWidth);

// One painted cell of the strip, from x to x + width (a pixel wider than the
// cell, so neighbours meet), over the strip's height.
struct PreviewCell {
    int x = 0;
    int width = 0;
    Rgb colour;
};

// The cells of the file's first 256 records, each at its index; a file with
// fewer records paints fewer cells and leaves the rest of the strip empty.
std::vector<PreviewCell> previewCells(const std::filesystem::path& file, int stripWidth);

}  // namespace tavu
