#include "medium/gmt_text.h"

#include <charconv>
#include <cmath>

namespace tavu::medium {

namespace {

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> out;
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return out;
}

std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (true) {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string_view::npos)
            return out;
        auto end = line.find_first_of(" \t", i);
        out.push_back(line.substr(i, end - i));
        if (end == std::string_view::npos)
            return out;
        i = end;
    }
}

bool number(std::string_view word, double& value)
{
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc{} && end == word.data() + word.size() && std::isfinite(value);
}

std::string lineError(std::size_t index, std::string_view line, const char* what)
{
    return "line " + std::to_string(index + 1) + " \"" + std::string(line) + "\": " + what;
}

bool skipped(std::string_view line)
{
    auto w = words(line);
    return w.empty() || w.front().front() == '#';
}

// "r/g/b", each rounded to an integer 0..255.
std::optional<Rgb> colour(std::string_view word)
{
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        auto slash = word.find('/');
        if ((slash == std::string_view::npos) != (i == 2))
            return std::nullopt;
        double v;
        if (!number(word.substr(0, slash), v) || v < 0 || v > 255)
            return std::nullopt;
        parts[i] = static_cast<int>(std::lround(v));
        if (i < 2)
            word.remove_prefix(slash + 1);
    }
    return Rgb{parts[0], parts[1], parts[2]};
}

}  // namespace

std::optional<std::vector<Segment>> parseSegments(std::string_view text, std::string& error)
{
    std::vector<Segment> segments;
    const auto all = lines(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::string_view line = all[i];
        if (!line.empty() && line.front() == '>') {
            auto header = line.substr(1);
            auto start = header.find_first_not_of(" \t");
            segments.push_back(
                {std::string(start == std::string_view::npos ? "" : header.substr(start)), {}});
            continue;
        }
        if (skipped(line))
            continue;
        auto w = words(line);
        Vertex v;
        if (w.size() < 2 || !number(w[0], v.lon) || !number(w[1], v.lat)) {
            error = lineError(i, line, "not a longitude and a latitude");
            return std::nullopt;
        }
        if (v.lon > 180 && v.lon <= 360)
            v.lon -= 360;
        if (!onEarth(v)) {
            error = lineError(i, line, "not a place on the Earth");
            return std::nullopt;
        }
        if (segments.empty())
            segments.push_back({});
        segments.back().points.push_back(v);
    }
    return segments;
}

std::optional<int> segmentLevel(const std::string& header)
{
    static constexpr std::string_view label = "Level ";
    auto at = header.find(label);
    if (at == std::string::npos)
        return std::nullopt;
    const char* begin = header.data() + at + label.size();
    int level;
    auto [end, ec] = std::from_chars(begin, header.data() + header.size(), level);
    if (ec != std::errc{})
        return std::nullopt;
    return level;
}

std::optional<std::vector<Rgb>> parseColourTable(std::string_view text, std::string& error)
{
    std::vector<Rgb> colours;
    std::optional<Rgb> lastEnd;
    const auto all = lines(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::string_view line = all[i];
        if (skipped(line))
            continue;
        auto w = words(line);
        if (w.front() == "B" || w.front() == "F" || w.front() == "N")
            continue;
        double z;
        auto first = w.size() >= 2 && number(w[0], z) ? colour(w[1]) : std::nullopt;
        if (!first) {
            error = lineError(i, line, "not a value and an r/g/b colour");
            return std::nullopt;
        }
        colours.push_back(*first);
        lastEnd.reset();
        if (w.size() >= 4 && number(w[2], z)) {
            lastEnd = colour(w[3]);
            if (!lastEnd) {
                error = lineError(i, line, "the slice's second colour is not r/g/b");
                return std::nullopt;
            }
        }
    }
    if (lastEnd)
        colours.push_back(*lastEnd);
    return colours;
}

}  // namespace tavu::medium
