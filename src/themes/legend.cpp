/*
 * Reads the entry list of a legend file into LegendEntry records and looks entries up by key.
 * readLegend opens the file and parseLegend drives the work: LegendLines splits the text into
 * bounded pieces and parseLegendEntry scans each piece by the theme's layout. A malformed line is
 * not rejected; it yields an entry with the fields read before the failure and defaults for the
 * rest.
 */
#include "themes/legend.h"

#include <algorithm>
#include <limits>

namespace tavu {

namespace {

// Each scan below stores its field only when it reads one, so a chain of
// them joined with && leaves everything after the first failure as it was.

bool scanLineStyle(TextReader& fields, LineStyle& out)
{
    std::string name;
    if (!fields.scanWord(name))
        return false;
    out = lineStyleOf(name);
    return true;
}

bool scanFillStyle(TextReader& fields, FillStyle& out)
{
    std::string name;
    if (!fields.scanWord(name))
        return false;
    out = fillStyleOf(name);
    return true;
}

bool scanUnused(TextReader& fields)
{
    std::int64_t value = 0;
    return fields.scanInt(value);
}

// Clamped because converting a double beyond float's range is undefined: 1e300 is stored as the
// largest float.
bool scanReal(TextReader& fields, float& out)
{
    double value = 0;
    if (!fields.scanReal(value))
        return false;
    constexpr double largest = std::numeric_limits<float>::max();
    out = static_cast<float>(std::clamp(value, -largest, largest));
    return true;
}

}  // namespace

bool scanShort(TextReader& fields, std::int16_t& out)
{
    std::int64_t value = 0;
    if (!fields.scanInt(value))
        return false;
    out = lowShort(value);
    return true;
}

// Components are stored one by one, so "10 300 x" sets red to 10 and green to 44 (300 - 256),
// keeps blue and returns false.
bool scanColour(TextReader& fields, Rgb& out)
{
    for (std::uint8_t* component : {&out.red, &out.green, &out.blue}) {
        std::int64_t value = 0;
        if (!fields.scanInt(value))
            return false;
        *component = static_cast<std::uint8_t>(value);
    }
    return true;
}

// A file line of 200 characters comes out as pieces of 98, 98 and 4. An empty one still gives one
// empty piece.
bool LegendLines::next(std::string& line)
{
    if (!inLine_) {
        if (!text_.readLine(raw_, std::numeric_limits<std::size_t>::max()))
            return false;
        inLine_ = true;
        taken_ = 0;
    }
    const std::string_view rest = std::string_view(raw_).substr(taken_, legendLineLimit);
    // Counts the whole piece, including what the cut below drops, so the next piece starts at the
    // right place.
    taken_ += rest.size();
    inLine_ = taken_ < raw_.size();
    // The explicit length 2 keeps the NUL in the search set; as a plain C string it would end
    // before it.
    line.assign(rest.substr(0, rest.find_first_of(std::string_view("\r\0", 2))));
    return true;
}

LegendEntry parseLegendEntry(std::string_view line, LegendLayout layout)
{
    LegendEntry e;
    TextReader f{std::string(line)};
    if (!f.scanWord(e.key))
        return e;
    switch (layout) {
    case LegendLayout::Line:
        scanLineStyle(f, e.lineStyle) && scanShort(f, e.width) && scanColour(f, e.colour);
        break;
    case LegendLayout::Polygon:
        scanLineStyle(f, e.lineStyle) && scanColour(f, e.colour) && scanFillStyle(f, e.fillStyle) &&
            scanColour(f, e.fillColour);
        break;
    case LegendLayout::Text:
        scanReal(f, e.textHeight) && scanColour(f, e.colour);
        break;
    case LegendLayout::Symbol:
        scanUnused(f) && scanShort(f, e.symbolSize) && scanColour(f, e.colour);
        break;
    }
    return e;
}

Legend parseLegend(TextReader text, LegendLayout layout)
{
    Legend legend;
    LegendLines lines(std::move(text));
    std::string line;
    if (!lines.next(line))
        return legend;  // the header line is never looked at
    // The size is tested first, so no line is taken once the list is full. A blank line before the
    // mark also makes an entry.
    while (legend.entries.size() < maxLegendEntries && lines.next(line) &&
           line != legendDirectivesMark)
        legend.entries.push_back(parseLegendEntry(line, layout));
    return legend;
}

std::optional<Legend> readLegend(const DriveMap& drives, std::string_view path,
                                 LegendLayout layout)
{
    auto text = TextReader::open(drives, path);
    if (!text)
        return std::nullopt;
    return parseLegend(std::move(*text), layout);
}

// The pointer leads into the legend's own vector, so it is valid only while the legend lives and
// its entries are not changed.
const LegendEntry* findEntry(const Legend& legend, std::string_view key)
{
    const auto found = std::ranges::find(legend.entries, key, &LegendEntry::key);
    return found == legend.entries.end() ? nullptr : &*found;
}

}  // namespace tavu
