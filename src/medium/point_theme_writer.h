#pragma once

#include "medium/vertex.h"

#include <filesystem>
#include <string>
#include <vector>

// Writers of the data files of text and symbol themes, text files of CR LF
// lines.
namespace tavu::medium {

// A name on the map: its key, its anchor (the top-left corner of the text)
// and the text in Windows-1252.
struct TextPlacement {
    std::string key;  // at most 23 characters, no blanks
    Vertex anchor;
    std::string text;  // 1 to 98 characters, no line break
};

// Each text as a record line "KEY LON LAT N" and the text line, N being
// the text's length less one, so that the N + 1 characters drawn are the text.
bool writeTextTheme(const std::filesystem::path& file, const std::vector<TextPlacement>& texts,
                    std::string& error);

// A symbol on the map: its key, its place, the library's number and the
// rotation in degrees counter-clockwise, both kept in 16 bits.
struct SymbolPlacement {
    std::string key;
    Vertex place;
    int number = 0;
    int rotation = 0;
};

// One line "KEY LON LAT NUMBER ROTATION" a symbol.
bool writeSymbolTheme(const std::filesystem::path& file,
                      const std::vector<SymbolPlacement>& symbols, std::string& error);

}  // namespace tavu::medium
