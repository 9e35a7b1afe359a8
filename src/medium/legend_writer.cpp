#include "medium/legend_writer.h"

#include "themes/feature_file.h"
#include "themes/legend.h"

#include "medium/text_fields.h"

#include <cstdint>
#include <limits>

namespace tavu::medium {

namespace {

constexpr std::size_t lineLimit = legendLineLimit;
constexpr std::size_t entryLimit = maxLegendEntries;
constexpr std::size_t keyLimit = featureKeySize - 1;  // what an entity's key can hold
constexpr std::size_t styleLimit = 15;
constexpr std::string_view directivesStart = legendDirectivesMark;

bool isByte(int v) { return v >= 0 && v <= 255; }

bool checkColour(const Rgb& c, std::string& error)
{
    if (isByte(c.red) && isByte(c.green) && isByte(c.blue))
        return true;
    error = "the colour " + std::to_string(c.red) + " " + std::to_string(c.green) + " " +
            std::to_string(c.blue) + " has an intensity outside 0..255";
    return false;
}

bool checkWord(const char* field, const std::string& text, std::size_t limit, std::string& error)
{
    if (isWord(text, limit))
        return true;
    error = std::string("the ") + field + " \"" + text + "\" is not one word of 1 to " +
            std::to_string(limit) + " characters";
    return false;
}

bool checkLine(const std::string& line, std::string& error)
{
    if (line.size() > lineLimit) {
        error = "the legend line \"" + line + "\" is longer than " + std::to_string(lineLimit) +
                " characters";
        return false;
    }
    if (hasLineBreak(line)) {
        error = "a legend line holds a line break";
        return false;
    }
    return true;
}

bool checkShort(const char* field, int value, std::string& error)
{
    if (value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max())
        return true;
    error = std::string("the ") + field + " " + std::to_string(value) + " does not fit 16 bits";
    return false;
}

std::string colourText(const Rgb& c)
{
    return std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue);
}

// "style width red green blue", the pen of an entry and of #BOX_LIN.
std::optional<std::string> penText(const LinePen& pen, std::string& error)
{
    if (!checkWord("line style", pen.style, styleLimit, error) || !checkColour(pen.colour, error))
        return std::nullopt;
    if (pen.width < std::numeric_limits<std::int16_t>::min() ||
        pen.width > std::numeric_limits<std::int16_t>::max()) {
        error = "the line width " + std::to_string(pen.width) + " does not fit 16 bits";
        return std::nullopt;
    }
    return pen.style + " " + std::to_string(pen.width) + " " + colourText(pen.colour);
}

// "style red green blue", the fill of an entry and of #BOX_POL.
std::optional<std::string> fillText(const Fill& fill, std::string& error)
{
    if (!checkWord("fill style", fill.style, styleLimit, error) || !checkColour(fill.colour, error))
        return std::nullopt;
    return fill.style + " " + colourText(fill.colour);
}

}  // namespace

LegendWriter::LegendWriter(std::string header)
    : header_(std::move(header))
{
}

bool LegendWriter::addEntry(std::string line, std::string& error)
{
    if (entries_.size() == entryLimit) {
        error = "a legend holds at most " + std::to_string(entryLimit) + " entries";
        return false;
    }
    if (!checkLine(line, error))
        return false;
    entries_.push_back(std::move(line));
    return true;
}

bool LegendWriter::add(const LineLegendEntry& entry, std::string& error)
{
    if (!checkWord("key", entry.key, keyLimit, error))
        return false;
    auto pen = penText(entry.pen, error);
    return pen && addEntry(entry.key + " " + *pen, error);
}

bool LegendWriter::add(const PolygonLegendEntry& entry, std::string& error)
{
    if (!checkWord("key", entry.key, keyLimit, error) ||
        !checkWord("line style", entry.lineStyle, styleLimit, error) ||
        !checkColour(entry.lineColour, error))
        return false;
    auto fill = fillText(entry.fill, error);
    return fill && addEntry(entry.key + " " + entry.lineStyle + " " + colourText(entry.lineColour) +
                                " " + *fill,
                            error);
}

bool LegendWriter::add(const TextLegendEntry& entry, std::string& error)
{
    if (!checkWord("key", entry.key, keyLimit, error) || !checkColour(entry.colour, error))
        return false;
    const auto height = realText(entry.height);
    if (!height || entry.height < 0 || entry.height > std::numeric_limits<float>::max()) {
        error = "a text height is a real of 0 or more that single precision holds";
        return false;
    }
    return addEntry(entry.key + " " + *height + " " + colourText(entry.colour), error);
}

bool LegendWriter::add(const SymbolLegendEntry& entry, std::string& error)
{
    if (!checkWord("key", entry.key, keyLimit, error) || !checkColour(entry.colour, error) ||
        !checkShort("symbol size", entry.size, error))
        return false;
    return addEntry(entry.key + " 0 " + std::to_string(entry.size) + " " + colourText(entry.colour),
                    error);
}

bool LegendWriter::addDirective(const char* name, const std::vector<std::string>& lines,
                                std::string& error)
{
    for (const auto& line : lines)
        if (!checkLine(line, error))
            return false;
    directives_.push_back(name);
    directives_.insert(directives_.end(), lines.begin(), lines.end());
    return true;
}

bool LegendWriter::title(const std::string& text, std::string& error)
{
    return addDirective("#TITULO", {text}, error);
}

void LegendWriter::separator() { directives_.push_back("#SEPARADOR"); }

void LegendWriter::space() { directives_.push_back("#ESPACO"); }

bool LegendWriter::text(const std::string& text, std::string& error)
{
    return addDirective("#TEXTO", {text}, error);
}

bool LegendWriter::lineSample(const LinePen& pen, const std::string& label, std::string& error)
{
    auto sample = penText(pen, error);
    return sample && addDirective("#BOX_LIN", {*sample, label}, error);
}

bool LegendWriter::fillSample(const Fill& fill, const std::string& label, std::string& error)
{
    auto sample = fillText(fill, error);
    return sample && addDirective("#BOX_POL", {*sample, label}, error);
}

bool LegendWriter::symbolSample(int number, const Rgb& colour, const std::string& label,
                                std::string& error)
{
    if (!checkShort("symbol number", number, error) || !checkColour(colour, error))
        return false;
    return addDirective("#BOX_SIM", {std::to_string(number) + " 0 " + colourText(colour), label},
                        error);
}

bool LegendWriter::write(const std::filesystem::path& file, std::string& error) const
{
    if (!checkLine(header_, error))
        return false;
    if (header_ == directivesStart) {
        error = "the header line of a legend cannot read #LEGENDA";
        return false;
    }
    std::vector<std::string> lines{header_};
    lines.insert(lines.end(), entries_.begin(), entries_.end());
    if (!directives_.empty()) {
        lines.push_back(std::string(directivesStart));
        lines.insert(lines.end(), directives_.begin(), directives_.end());
    }
    return writeLines(file, lines, error);
}

}  // namespace tavu::medium
