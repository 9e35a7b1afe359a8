#include "themes/symbol_library.h"

#include "platform/text_reader.h"
#include "render/world_transform.h"
#include "themes/legend.h"

#include <algorithm>
#include <cmath>

namespace tavu {

namespace {

// The drawing's fixed point of legend sample boxes, in its own units.
constexpr float boxOriginX = 15.0f;
constexpr float boxOriginY = -45.0f;

// The lines of the library that hold more than blanks.
class LibraryLines {
public:
    explicit LibraryLines(TextReader text) : lines_(std::move(text)) {}

    bool next(std::string& line)
    {
        while (lines_.next(line))
            if (!std::ranges::all_of(line, isBlank))
                return true;
        return false;
    }

private:
    LegendLines lines_;
};

struct Header {
    std::int64_t number = 0;
    double width = 0;
    double height = 0;
};

// "%s %d %f %f"
bool scanHeader(const std::string& line, Header& header)
{
    TextReader f{line};
    std::string name;
    return f.scanWord(name) && f.scanInt(header.number) && f.scanReal(header.width) &&
           f.scanReal(header.height);
}

// "%s %d": the count of strokes or of points; 0 when it cannot be read.
std::int64_t scanCount(const std::string& line)
{
    TextReader f{line};
    std::string word;
    std::int64_t count = 0;
    if (!f.scanWord(word) || !f.scanInt(count))
        return 0;
    return count;
}

struct Frame {
    double x0 = 0, y0 = 0, sx = 0, sy = 0;
};

// "%s %f %f %f %f"; what cannot be read stays 0.
Frame scanFrame(const std::string& line)
{
    TextReader f{line};
    std::string word;
    Frame frame;
    f.scanWord(word) && f.scanReal(frame.x0) && f.scanReal(frame.y0) && f.scanReal(frame.sx) &&
        f.scanReal(frame.sy);
    return frame;
}

// Reads the strokes of the symbol whose header was just read; without
// `drawing` they are only passed over.
void readStrokes(LibraryLines& lines, SymbolDrawing* drawing)
{
    std::string line;
    if (!lines.next(line) || !lines.next(line))  // the free line, the frame line
        return;
    const Frame frame = scanFrame(line);
    if (!lines.next(line))
        return;
    const std::int64_t strokes = scanCount(line);
    for (std::int64_t s = 0; s < strokes; ++s) {
        if (!lines.next(line))
            return;
        const std::int64_t points = scanCount(line);
        bool first = true;
        for (std::int64_t k = 0; k < points; ++k) {
            if (!lines.next(line))
                return;
            if (!drawing)
                continue;
            TextReader f{line};
            double x = 0, y = 0;
            if (!f.scanReal(x) || !f.scanReal(y))
                continue;
            const double w = drawing->width, h = drawing->height;
            drawing->nodes.push_back({first ? 'M' : 'P',
                                      float((x - frame.x0) * w / frame.sx),
                                      float((y - frame.y0) * h / frame.sy),
                                      float((x - boxOriginX) * w / frame.sx),
                                      float((y - boxOriginY) * h / frame.sy)});
            first = false;
        }
    }
}

LogicalPoint truncatedPoint(double x, double y)
{
    return {WorldTransform::truncated(x), WorldTransform::truncated(y)};
}

// Each stroke as one polyline; a stroke of one point draws nothing.
template <typename PointOf>
void drawStrokes(DrawSurface& surface, const SymbolDrawing& symbol, PointOf pointOf)
{
    std::vector<LogicalPoint> stroke;
    const auto flush = [&] {
        if (stroke.size() >= 2)
            surface.polyline(stroke);
        stroke.clear();
    };
    for (const SymbolNode& node : symbol.nodes) {
        if (node.kind == 'M')
            flush();
        stroke.push_back(pointOf(node));
    }
    flush();
}

}  // namespace

bool SymbolLibrary::loadSymbol(std::int16_t number)
{
    if (loaded_ && loaded_->number == number)
        return true;
    loaded_.reset();
    if (number == 0)
        return false;  // the number that stands for none
    ++searches_;
    std::optional<TextReader> text;
    for (const auto& candidate : candidates_)
        if ((text = TextReader::open(candidate, symbolLibraryLimit)))
            break;
    if (text) {
        LibraryLines lines(std::move(*text));
        std::string line;
        Header header;
        while (lines.next(line)) {
            if (!scanHeader(line, header))
                continue;
            if (lowShort(header.number) != number) {
                readStrokes(lines, nullptr);
                continue;
            }
            SymbolDrawing drawing{number, float(header.width), float(header.height), {}};
            readStrokes(lines, &drawing);
            loaded_ = std::move(drawing);
            return true;
        }
    }
    if (!isMissingSymbol(number))
        missing_.push_back(number);
    return false;
}

bool SymbolLibrary::isMissingSymbol(std::int16_t number) const
{
    return std::ranges::find(missing_, number) != missing_.end();
}

void SymbolLibrary::releaseSymbols()
{
    loaded_.reset();
    missing_.clear();
}

std::vector<std::filesystem::path> symbolLibraryCandidates(
    const std::vector<std::filesystem::path>& directories)
{
    std::vector<std::filesystem::path> candidates;
    for (const auto& dir : directories)
        candidates.push_back(dir / symbolLibraryName);
    return candidates;
}

bool drawSymbol(DrawSurface& surface, SymbolLibrary& library, std::int32_t x, std::int32_t y,
                std::int16_t number, std::int16_t rotation, std::int16_t size,
                std::int32_t unitsPerMm)
{
    if (!library.loadSymbol(number))
        return false;
    const SymbolDrawing& symbol = *library.loaded();
    const double su = size / double(symbol.width), sv = size / double(symbol.height);
    const double angle = rotation * 3.14159 / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    drawStrokes(surface, symbol, [&](const SymbolNode& node) {
        double p = node.u * su, q = node.v * sv;
        if (rotation != 0) {
            const double turned = p * c - q * s;
            q = p * s + q * c;
            p = turned;
        }
        return truncatedPoint(unitsPerMm * p + x, unitsPerMm * q + y);
    });
    return true;
}

bool drawSymbolInBox(DrawSurface& surface, SymbolLibrary& library, std::int32_t x, std::int32_t y,
                     std::int16_t number, double boxHeight, double boxWidth)
{
    if (!library.loadSymbol(number))
        return false;
    const SymbolDrawing& symbol = *library.loaded();
    const double w = symbol.width, h = symbol.height;
    const double ratio = w / h;
    if (boxWidth / boxHeight < ratio)
        boxHeight = boxWidth / ratio;
    else if (boxWidth / boxHeight > ratio)
        boxWidth = boxHeight * ratio;
    drawStrokes(surface, symbol, [&](const SymbolNode& node) {
        return truncatedPoint(x + node.bx * boxWidth / w, y + node.by * boxHeight / h);
    });
    return true;
}

}  // namespace tavu
