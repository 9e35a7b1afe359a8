#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Writer of the symbol library "tavu.sim".
namespace tavu::medium {

struct SymbolPoint {
    double x = 0;
    double y = 0;
};

// A line drawing in units of its own: its frame (origin and extent) and its
// strokes, each a polyline of two points or more.
struct SymbolDefinition {
    std::string name;  // one word
    int number = 0;    // 1 to 32767
    double width = 1;  // nominal W and H, positive
    double height = 1;
    std::string note;  // the free line: one line
    double x0 = 0, y0 = 0, sx = 1, sy = 1;  // sx, sy positive
    std::vector<std::vector<SymbolPoint>> strokes;
};

// Each symbol as its header "NAME NUMBER W H", the note, "QUADRO X0 Y0 SX
// SY", "TRACOS COUNT" and per stroke "TRACO M" with its M points. Refuses
// (with the reason) what the library's reader would not take back as given:
// numbers twice or out of range, a stroke of fewer than two points, lines
// longer than 98 characters.
bool writeSymbolLibrary(const std::filesystem::path& file,
                        const std::vector<SymbolDefinition>& symbols, std::string& error);

}  // namespace tavu::medium
