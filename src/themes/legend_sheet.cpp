/*
 * Measures and paints the legend image, in which the themes follow one another in text lines of
 * equal height. For each theme legendOf picks either a grid's colour scale or a file of
 * directives, and forEachDirective turns such a file into calls. countLegendLines and
 * LegendPainter both go through these functions, the first to size the image and the second to
 * fill it. A change to the space a scale or directive takes must therefore be made on both sides.
 */
#include "themes/legend_sheet.h"

#include "platform/surface_guards.h"
#include "platform/text_reader.h"
#include "themes/drawing_styles.h"
#include "themes/grid_legend_data.h"
#include "themes/legend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

namespace tavu {

namespace {

enum class Directive { Title, Separator, Space, Text, FillSample, LineSample, SymbolSample, Other };

// Holds fewer lines than its kind takes when the file ends early; lineAt then supplies an empty
// text.
struct DirectiveLine {
    Directive kind = Directive::Other;
    std::vector<std::string> lines;  // the ones it takes with it
};

// Without a space or newline the search gives npos and the whole line is the word.
std::string_view firstWord(std::string_view line)
{
    return line.substr(0, line.find_first_of(" \n"));
}

Directive directiveOf(std::string_view word)
{
    if (word == "#TITULO")
        return Directive::Title;
    if (word == "#SEPARADOR")
        return Directive::Separator;
    if (word == "#ESPACO")
        return Directive::Space;
    if (word == "#TEXTO")
        return Directive::Text;
    if (word == "#BOX_POL")
        return Directive::FillSample;
    if (word == "#BOX_LIN")
        return Directive::LineSample;
    if (word == "#BOX_SIM")
        return Directive::SymbolSample;
    return Directive::Other;
}

// A sample takes two lines, the first with its style and colour and the second with its label.
std::size_t linesTaken(Directive kind)
{
    switch (kind) {
    case Directive::Title:
    case Directive::Text: return 1;
    case Directive::FillSample:
    case Directive::LineSample:
    case Directive::SymbolSample: return 2;
    default: return 0;
    }
}

// The directives after the "#LEGENDA" line of a legend file, which the
// window looks for from the file's first line on.
void forEachDirective(const DriveMap& drives, const std::string& path,
                      const std::function<void(const DirectiveLine&)>& use)
{
    // A file that cannot be opened gives no calls, so its theme takes no space.
    auto text = TextReader::open(drives, path);
    if (!text)
        return;
    LegendLines lines(std::move(*text));
    std::string line;
    for (;;) {
        if (!lines.next(line))
            return;
        // Only the first word is compared, so text after the mark is allowed here, while
        // parseLegend wants the line to be exactly the mark.
        if (firstWord(line) == legendDirectivesMark)
            break;
    }
    while (lines.next(line)) {
        // The kind is settled before the loop below reuses line for the lines that follow.
        DirectiveLine directive{directiveOf(firstWord(line)), {}};
        // These lines are taken whatever they hold, so a label that begins with "#TEXTO" is not
        // run as a directive.
        for (std::size_t k = linesTaken(directive.kind); k > 0; --k) {
            if (!lines.next(line))
                break;
            directive.lines.push_back(line);
        }
        // Called even when the file ended before all its lines were read.
        use(directive);
    }
}

// Where a theme's directives come from, or the grid whose colour scale it shows.
struct ThemeLegend {
    // At most one of the two members is filled; with both empty the theme shows nothing.
    std::optional<GridLegendData> scale;
    std::string directivesPath;
};

ThemeLegend legendOf(const LegendTheme& theme, const DriveMap& drives,
                     const std::string& directory)
{
    if (!theme.grid)
        return {std::nullopt, theme.legendPath};
    auto data = readGridLegendData(drives, theme.legendPath);
    if (!data)
        return {};
    // The colour scale comes first: a grid that has one does not get its directives read, whatever
    // its type.
    if (data->hasColourScale())
        return {std::move(*data), {}};
    // This type names its own directives file, looked for in the given directory; other types use
    // the theme's legend file itself.
    if (data->type == 2)
        return {std::nullopt,
                data->legendFile.empty() ? std::string() : inDirectory(directory, data->legendFile)};
    return {std::nullopt, theme.legendPath};
}

// The scale has classCount + 1 rows one unit high, and the 2 leaves room for the title and the
// remainder. With 255 classes and a line height of 16 it is 256 / 16 + 2 = 18 lines.
std::int32_t scaleLines(const GridLegendData& scale, std::int32_t lineHeight)
{
    if (!scale.classCount)
        return 0;
    return (*scale.classCount + 1) / std::max(lineHeight, 1) + 2;
}

std::string_view lineAt(const DirectiveLine& d, std::size_t k)
{
    return k < d.lines.size() ? std::string_view(d.lines[k]) : std::string_view();
}

// Keeps the current line in line_, which the drawing methods advance past what they have drawn.
class LegendPainter {
public:
    LegendPainter(DrawSurface& surface, const LegendSheet& sheet)
        : surface_(surface), sheet_(sheet), cw_(sheet.metrics.charWidth),
          lh_(sheet.metrics.lineHeight)
    {
    }

    void drawTheme(const LegendTheme& theme)
    {
        const ThemeLegend legend = legendOf(theme, sheet_.drives, sheet_.directory);
        if (legend.scale) {
            drawScale(*legend.scale);
            return;
        }
        if (!legend.directivesPath.empty())
            forEachDirective(sheet_.drives, legend.directivesPath,
                             [this](const DirectiveLine& d) { drawDirective(d); });
    }

private:
    // The added 1 leaves the first line of the image blank; countLegendLines starts from 1 to make
    // room for it.
    std::int32_t top() const { return (line_ + 1) * lh_; }

    void text(std::int32_t x, std::int32_t y, std::string_view text)
    {
        if (!text.empty())
            surface_.text({x, y}, text);
    }

    void drawScale(const GridLegendData& scale)
    {
        if (!scale.classCount)
            return;
        std::int32_t y = top();
        text(5 * cw_, y, scale.title);
        y += lh_ + 1;
        const Palette& palette = surface_.palette();
        // Runs up to and including classCount, with k also the palette index, so 255 classes draw
        // entries 0 to 255.
        for (std::int32_t k = 0; k <= *scale.classCount; ++k, ++y) {
            const Rgb c = palette[std::size_t(k)];
            surface_.fillRectangle({cw_, y}, {3 * cw_, y + 1},
                                   {BrushStyle::Solid, Colour::nearest(c.red, c.green, c.blue)});
            // A value is written beside every fiftieth row, as long as the grid has one: 255
            // classes give at most six labels, at 0, 50, 100, 150, 200 and 250.
            if (k % 50 == 0 && k < std::ssize(scale.values)) {
                char label[64];
                std::snprintf(label, sizeof label, "%f", scale.values[std::size_t(k)]);
                text(7 * cw_, y, label);
            }
        }
        // The same function the count uses, so the next theme starts where the count expects it.
        line_ += scaleLines(scale, lh_);
    }

    void drawDirective(const DirectiveLine& d)
    {
        const std::int32_t y = top();
        switch (d.kind) {
        case Directive::Title: text(5 * cw_, y, lineAt(d, 0)); break;
        case Directive::Separator: {
            PenGuard pen(surface_, Pen{PenStyle::Solid, 0, Colour::plain(0, 0, 0)});
            const auto at = std::int32_t(std::trunc((line_ + 1) * lh_ + 0.5 * lh_));
            surface_.moveTo({0, at});
            surface_.lineTo({sheet_.screenWidth, at});
            break;
        }
        case Directive::Text: text(cw_, y, lineAt(d, 0)); break;
        case Directive::FillSample: {
            TextReader fields{std::string(lineAt(d, 0))};
            std::string name;
            // The results of the scans are not tested: a short line leaves the name empty or the
            // colour at its defaults, and the sample is still drawn.
            fields.scanWord(name);
            Rgb c;
            scanColour(fields, c);
            // The legend window does not know "NULO": it hatches.
            FillStyle style = fillStyleOf(name);
            if (style == FillStyle::Hollow)
                style = FillStyle::Other;
            BrushGuard brush(surface_, brushOf(style, mapColour(c)));
            surface_.rectangle({cw_, y}, {3 * cw_, y + lh_});
            text(7 * cw_, y, lineAt(d, 1));
            break;
        }
        case Directive::LineSample: {
            TextReader fields{std::string(lineAt(d, 0))};
            std::string name;
            std::int64_t width = 0;  // read and not used
            fields.scanWord(name);
            fields.scanInt(width);
            Rgb c;
            scanColour(fields, c);
            // Only the first five names: "NULA" draws dotted here.
            LineStyle style = lineStyleOf(name);
            if (style == LineStyle::Null)
                style = LineStyle::Other;
            PenGuard pen(surface_, penOf(style, 0, mapColour(c)));
            surface_.moveTo({cw_, y + lh_ / 2});
            surface_.lineTo({3 * cw_, y + lh_ / 2});
            text(5 * cw_, y, lineAt(d, 1));
            break;
        }
        case Directive::SymbolSample: {
            TextReader fields{std::string(lineAt(d, 0))};
            // The first integer is the symbol's number and the second is read just to reach the
            // colour.
            std::int64_t number = 0, unused = 0;
            fields.scanInt(number);
            fields.scanInt(unused);
            Rgb c;
            scanColour(fields, c);
            const std::int16_t symbol = lowShort(number);
            // Returning here skips the step to the next line, so the directive that follows is
            // drawn at this height.
            if (sheet_.symbols.isMissingSymbol(symbol))
                return;  // no line either
            PenGuard pen(surface_, Pen{PenStyle::Solid, 0, mapColour(c)});
            drawSymbolInBox(surface_, sheet_.symbols, cw_, y, symbol, lh_, cw_);
            text(5 * cw_, y, lineAt(d, 1));
            break;
        }
        // An unknown directive acts like "#ESPACO": it leaves one blank line, and the count
        // includes it as well.
        case Directive::Space:
        case Directive::Other: break;
        }
        ++line_;
    }

    DrawSurface& surface_;
    const LegendSheet& sheet_;
    std::int32_t cw_;
    std::int32_t lh_;
    std::int32_t line_ = 0;
};

}  // namespace

// Both sizes are at least 1, so a font reporting zero cannot collapse the layout.
LegendMetrics legendMetricsOf(const DrawSurface& surface)
{
    const TextMetrics m = surface.textMetrics();
    return {std::max(m.averageCharWidth, 1), std::max(m.height + m.externalLeading, 1)};
}

std::int32_t countLegendLines(const std::vector<LegendTheme>& themes, const DriveMap& drives,
                              const std::string& directory, std::int32_t lineHeight)
{
    // Summed in 64 bits and capped on return, so a long list of themes cannot overflow the result.
    std::int64_t lines = 1;
    for (const LegendTheme& theme : themes) {
        const ThemeLegend legend = legendOf(theme, drives, directory);
        if (legend.scale)
            lines += scaleLines(*legend.scale, lineHeight);
        else if (!legend.directivesPath.empty())
            forEachDirective(drives, legend.directivesPath,
                             [&](const DirectiveLine&) { ++lines; });
    }
    return std::int32_t(std::min<std::int64_t>(lines, INT32_MAX));
}

std::int32_t legendImageHeight(std::int32_t lines, std::int32_t lineHeight)
{
    // Multiplied in 64 bits before the clamp: 40 lines of 16 give 640, and a product too large for
    // 32 bits ends at maxLegendImageHeight instead of wrapping.
    const std::int64_t height = std::int64_t(lines) * std::max(lineHeight, 1);
    return std::int32_t(std::clamp<std::int64_t>(height, 1, maxLegendImageHeight));
}

void buildLegendImage(DrawSurface& surface, const LegendSheet& sheet)
{
    // One painter serves all the themes, since its line counter carries the position from one
    // theme to the next.
    LegendPainter painter(surface, sheet);
    for (const LegendTheme& theme : sheet.themes)
        painter.drawTheme(theme);
}

}  // namespace tavu
