#include "medium/symbol_library_writer.h"

#include "medium/text_fields.h"
#include "themes/legend.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace tavu::medium {

namespace {

std::optional<std::string> reals(std::initializer_list<double> values)
{
    std::string text;
    for (double v : values) {
        auto r = realText(v);
        if (!r)
            return std::nullopt;
        text += (text.empty() ? "" : " ") + *r;
    }
    return text;
}

bool fail(std::string& error, const SymbolDefinition& s, const std::string& why)
{
    error = "symbol " + std::to_string(s.number) + " (" + s.name + "): " + why;
    return false;
}

}  // namespace

bool writeSymbolLibrary(const std::filesystem::path& file,
                        const std::vector<SymbolDefinition>& symbols, std::string& error)
{
    std::vector<std::string> lines;
    std::set<int> numbers;
    for (const auto& s : symbols) {
        if (s.number < 1 || s.number > 32767 || !numbers.insert(s.number).second)
            return fail(error, s, "a number of 1 to 32767 given once");
        if (!isWord(s.name, legendLineLimit / 2) || hasLineBreak(s.note) || s.note.empty())
            return fail(error, s, "a one-word name and a note of one line");
        if (!(s.width > 0 && s.height > 0 && s.sx > 0 && s.sy > 0))
            return fail(error, s, "a positive size and frame");
        auto header = reals({s.width, s.height});
        auto frame = reals({s.x0, s.y0, s.sx, s.sy});
        if (!header || !frame)
            return fail(error, s, "finite numbers");
        lines.push_back(s.name + " " + std::to_string(s.number) + " " + *header);
        lines.push_back(s.note);
        lines.push_back("QUADRO " + *frame);
        lines.push_back("TRACOS " + std::to_string(s.strokes.size()));
        for (const auto& stroke : s.strokes) {
            if (stroke.size() < 2)
                return fail(error, s, "strokes of two points or more");
            lines.push_back("TRACO " + std::to_string(stroke.size()));
            for (const auto& p : stroke) {
                auto point = reals({p.x, p.y});
                if (!point)
                    return fail(error, s, "finite numbers");
                lines.push_back(*point);
            }
        }
    }
    if (std::ranges::any_of(lines, [](const std::string& l) { return l.size() > legendLineLimit; })) {
        error = "a line of the library is longer than 98 characters";
        return false;
    }
    return writeLines(file, lines, error);
}

}  // namespace tavu::medium
