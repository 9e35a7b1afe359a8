#include "cli/map_arguments.h"

#include "platform/number_text.h"

#include "tables/table_sql.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <system_error>

namespace tavu {

namespace {

// A picture larger than this on either side is no window's.
constexpr int maxPixels = 8192;
constexpr int maxDpi = 10000;

using Kind = MapStep::Kind;

struct StepWord {
    const char* word;
    Kind kind;
    std::size_t arguments;
};

constexpr StepWord stepWords[] = {
    {"zoom", Kind::Zoom, 4},         {"pan", Kind::Pan, 4},
    {"out", Kind::Out, 0},           {"back", Kind::Back, 0},
    {"total", Kind::Total, 0},       {"resize", Kind::Resize, 2},
    {"scale", Kind::Scale, 1},       {"frame", Kind::Frame, 0},
    {"clip", Kind::Clip, 0},         {"priority", Kind::Priority, 2},
    {"palette", Kind::Palette, 1},   {"readout", Kind::Readout, 2},
    {"rectangle", Kind::Rectangle, 5}, {"legend", Kind::Legend, 1},
    {"search", Kind::Search, 2},     {"fields", Kind::Fields, 2},
    {"table", Kind::TableSearch, 2}, {"show", Kind::Show, 1},
    {"hide", Kind::Hide, 1},         {"current", Kind::Current, 2},
    {"pick", Kind::Pick, 2},         {"grid", Kind::Grid, 1},
};

std::optional<int> integer(std::string_view text, int low, int high)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < low ||
        value > high)
        return std::nullopt;
    return value;
}

std::optional<std::vector<int>> positions(std::string_view text)
{
    std::vector<int> list;
    for (;;) {
        const std::size_t comma = text.find(',');
        auto position = integer(text.substr(0, comma), 0, 1 << 30);
        if (!position)
            return std::nullopt;
        list.push_back(*position);
        if (comma == text.npos)
            return list;
        text.remove_prefix(comma + 1);
    }
}

bool parseSize(std::string_view text, MapRequest& request)
{
    const std::size_t x = text.find('x');
    if (x == text.npos)
        return false;
    auto width = integer(text.substr(0, x), 1, maxPixels);
    auto height = integer(text.substr(x + 1), 1, maxPixels);
    if (!width || !height)
        return false;
    request.width = *width;
    request.height = *height;
    return true;
}

// "c:B" or "r:R,G,B".
std::optional<BandAnswer> parseBands(std::string_view text)
{
    if (text.size() < 3 || (text[0] != 'c' && text[0] != 'r') || text[1] != ':')
        return std::nullopt;
    auto list = positions(text.substr(2));
    const std::size_t wanted = text[0] == 'c' ? 1 : 3;
    if (!list || list->size() != wanted)
        return std::nullopt;
    BandAnswer answer{text[0], {}};
    for (std::size_t i = 0; i < 3; ++i) {
        const int band = (*list)[wanted == 1 ? 0 : i];
        if (band < 1 || band > 32767)
            return std::nullopt;
        answer.bands[i] = band;
    }
    return answer;
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    MapArguments run()
    {
        MapRequest request;
        bool areaGiven = false;
        while (i_ < args_.size() && isLeadingOption(args_[i_])) {
            const std::string option = args_[i_++];
            if (i_ == args_.size())
                return fail(option + " needs a value");
            const std::string& value = args_[i_++];
            if (option == "--area") {
                auto area = parseTableSpec(value);
                if (!area)
                    return fail("a study area is given as L:POSITION, not " + value);
                request.area = *area;
                areaGiven = true;
            } else if (option == "--size") {
                if (!parseSize(value, request))
                    return fail("a size is WxH in pixels, 1 to 8192 each, not " + value);
            } else if (option == "--dpi") {
                auto dpi = integer(value, 1, maxDpi);
                if (!dpi)
                    return fail("--dpi takes a whole number of pixels per inch, not " + value);
                request.dpi = *dpi;
            } else if (option == "--themes") {
                auto list = positions(value);
                if (!list)
                    return fail("--themes takes positions I,J,... from 0, not " + value);
                request.themes = std::move(*list);
            } else if (option == "--bands") {
                request.bands = parseBands(value);
                if (!request.bands)
                    return fail("--bands takes c:B or r:R,G,B with bands from 1, not " + value);
            } else if (option == "--base") {
                request.base = parseBaseSpec(value);
                if (!request.base)
                    return fail("a base is given as L:CODE, not " + value);
            } else {
                request.table = parseTableSpec(value);
                if (!request.table)
                    return fail("a table is given as L:POSITION, not " + value);
            }
        }
        if (!areaGiven)
            return fail("a map needs --area L:POSITION");
        if (request.base && request.table)
            return fail("a map searches --base or --table, not both");

        while (i_ < args_.size()) {
            const std::string& word = args_[i_++];
            if (word == "--png" || word == "--record") {
                if (i_ == args_.size())
                    return fail(word + " needs a file");
                (word == "--png" ? request.png : request.record) = args_[i_++];
                continue;
            }
            auto step = parseStep(word, request);
            if (!step)
                return {std::nullopt, problem_};
            request.steps.push_back(std::move(*step));
        }
        return {std::move(request), {}};
    }

private:
    static bool isLeadingOption(const std::string& word)
    {
        return word == "--area" || word == "--size" || word == "--dpi" || word == "--themes" ||
               word == "--bands" || word == "--base" || word == "--table";
    }

    MapArguments fail(std::string problem) { return {std::nullopt, std::move(problem)}; }

    std::optional<MapStep> failStep(std::string problem)
    {
        problem_ = std::move(problem);
        return std::nullopt;
    }

    std::optional<MapStep> parseStep(const std::string& word, const MapRequest& request)
    {
        const StepWord* found = nullptr;
        for (const StepWord& s : stepWords)
            if (word == s.word)
                found = &s;
        if (!found)
            return failStep("unknown map step " + word);
        if (args_.size() - i_ < found->arguments)
            return failStep(word + " needs " + std::to_string(found->arguments) + " values");
        MapStep step;
        step.kind = found->kind;
        const std::string* values = args_.data() + i_;
        i_ += found->arguments;
        switch (step.kind) {
        case Kind::Search:
        case Kind::Fields:
        case Kind::TableSearch: {
            const bool table = step.kind == Kind::TableSearch;
            if (table ? !parseTableSpec(values[0]) : !parseBaseSpec(values[0]))
                return failStep(word + (table ? " takes a table as L:POSITION, not "
                                              : " takes a base as L:CODE, not ") + values[0]);
            if (!isSearchLine(values[1]))
                return failStep("a search line is one line of 1 to 999 characters");
            if (table && unknownConnector(values[1]))
                return failStep("conditions are joined by E or OU, not " +
                                *unknownConnector(values[1]));
            step.target = values[0];
            step.text = values[1];
            return step;
        }
        case Kind::Show:
        case Kind::Hide:
        case Kind::Current: {
            for (std::size_t k = 0; k < found->arguments; ++k) {
                auto value = integer(values[k], 1, INT32_MAX);
                if (!value)
                    return failStep(word + " takes numbers from 1, not " + values[k]);
                step.numbers[k] = *value;
            }
            return step;
        }
        case Kind::Pick:
            // The line chosen, when one follows (no step is a number).
            if (i_ < args_.size())
                if (auto choice = integer(args_[i_], 0, INT32_MAX)) {
                    step.choice = *choice;
                    ++i_;
                }
            break;
        case Kind::Grid:
            if (values[0] == "off")
                return step;
            if (values[0] != "g" && values[0] != "m")
                return failStep("grid takes g or m and two spacings, or off, not " + values[0]);
            if (args_.size() - i_ < 2)
                return failStep("grid " + values[0] + " needs the two spacings");
            step.unit = values[0][0];
            step.typed = {args_[i_], args_[i_ + 1]};
            i_ += 2;
            return step;
        case Kind::Scale:
        case Kind::Palette:
        case Kind::Legend:
            step.text = values[0];
            return step;
        case Kind::Priority: {
            auto position = integer(values[0], 0, 1 << 30);
            if (!position)
                return failStep("priority takes a theme's list position from 0, not " + values[0]);
            step.numbers[0] = *position;
            step.text = values[1];
            return step;
        }
        case Kind::Resize: {
            auto width = integer(values[0], 1, maxPixels);
            auto height = integer(values[1], 1, maxPixels);
            if (!width || !height)
                return failStep("resize takes a width and a height of 1 to 8192 pixels");
            step.numbers = {double(*width), double(*height), 0, 0};
            return step;
        }
        case Kind::Rectangle: {
            if (values[0] == "base" || values[0] == "table")
                step.searchKind = values[0] == "base" ? 'T' : 'R';
            else
                return failStep("a rectangle searches base or table, not " + values[0]);
            if (step.searchKind == 'T' ? !request.base : !request.table)
                return failStep("a rectangle on the " + values[0] + " needs --" + values[0]);
            ++values;
            break;
        }
        default:
            break;
        }
        const std::size_t points = step.kind == Kind::Rectangle ? 4 : found->arguments;
        for (std::size_t k = 0; k < points; ++k) {
            auto value = wholeNumber(values[k]);
            if (!value)
                return failStep(word + " takes pixel coordinates, not " + values[k]);
            step.numbers[k] = *value;
        }
        return step;
    }

    const std::vector<std::string>& args_;
    std::size_t i_ = 0;
    std::string problem_;
};

}  // namespace

MapArguments parseMapArguments(const std::vector<std::string>& args)
{
    return Parser(args).run();
}

}  // namespace tavu
