#pragma once

#include "platform/draw_surface.h"
#include "platform/drive_map.h"
#include "platform/text_reader.h"
#include "themes/drawing_styles.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// A number kept in 16 bits, as the medium's short fields keep it.
constexpr std::int16_t lowShort(std::int64_t value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// Fields of a legend or theme line: "%d" kept in 16 bits, and three "%d" of
// which the low 8 bits count (a component not read stays as it was).
bool scanShort(TextReader& fields, std::int16_t& out);
bool scanColour(TextReader& fields, Rgb& out);

// The fields of a legend entry depend on the kind of theme it styles.
enum class LegendLayout {
    Line,     // key, line style, width, red, green, blue
    Polygon,  // key, line style, red, green, blue, fill style, red, green, blue
    Text,     // key, text height (a real), red, green, blue
    Symbol,   // key, an unused integer, symbol size, red, green, blue
};

// One line of a legend's entry list. Fields the line does not hold (it is
// short, or a field is not of its type, which ends the reading of the line)
// are empty or zero, so a missing style name is an unknown one.
struct LegendEntry {
    std::string key;  // compared exactly with an entity's key
    LineStyle lineStyle = LineStyle::Other;
    FillStyle fillStyle = FillStyle::Other;
    std::int16_t width = 0;  // hundredths of a millimetre, low 16 bits of the number
    float textHeight = 0;    // millimetres at the reference scale
    std::int16_t symbolSize = 0;
    Rgb colour;      // the line colour of lines and outlines, the colour of texts and symbols
    Rgb fillColour;  // polygons; each component is the low 8 bits of its number
    bool operator==(const LegendEntry&) const = default;
};

// The entry list of one theme's legend, in file order.
struct Legend {
    std::vector<LegendEntry> entries;
};

// Entries after the first thousand are not read.
inline constexpr std::size_t maxLegendEntries = 1000;
// Characters of a legend line; a longer line is read as several lines of
// this many characters, the last one taking what is left.
inline constexpr std::size_t legendLineLimit = 98;
// The line that ends the entry list; the legend window's directives follow it.
inline constexpr std::string_view legendDirectivesMark = "#LEGENDA";

// The lines of a legend file as the grammar sees them: pieces of at most
// legendLineLimit characters, each cut at its first carriage return (or NUL).
class LegendLines {
public:
    explicit LegendLines(TextReader text) : text_(std::move(text)) {}
    bool next(std::string& line);

private:
    TextReader text_;
    std::string raw_;  // the file line the pieces are taken from
    std::size_t taken_ = 0;
    bool inLine_ = false;
};

// Skips the header line, then takes every line up to the first one that
// reads exactly "#LEGENDA" (or the end of the file) as an entry.
Legend parseLegend(TextReader text, LegendLayout layout);
// The legend file named in the program's form; nothing when it cannot be opened.
std::optional<Legend> readLegend(const DriveMap& drives, std::string_view path,
                                 LegendLayout layout);

// The fields of one entry line.
LegendEntry parseLegendEntry(std::string_view line, LegendLayout layout);

// The first entry whose key equals `key`, or none.
const LegendEntry* findEntry(const Legend& legend, std::string_view key);

}  // namespace tavu
