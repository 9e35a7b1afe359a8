#include "studyarea/line_fields.h"

#include "platform/text_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavu {

LineNames::LineNames(TextReader& in, std::size_t lineLimit)
{
    std::string line;
    for (; in.readLine(line, lineLimit); ++lines_) {
        if (std::ranges::all_of(line, isBlank))
            continue;
        TextReader words(std::move(line));
        std::string name;
        words.scanWord(name);
        name.clear();
        if (words.scanWord(name))
            named_.emplace_back(lines_, std::move(name));
        line.clear();
    }
}

std::string_view LineNames::name(std::size_t line) const
{
    const auto found =
        std::ranges::lower_bound(named_, line, {}, [](const auto& n) { return n.first; });
    return found != named_.end() && found->first == line ? std::string_view(found->second)
                                                         : std::string_view();
}

std::optional<std::int64_t> wholeInteger(std::string_view word)
{
    TextReader in{std::string(word)};
    std::int64_t value = 0;
    if (!in.scanInt(value) || !in.atEnd())
        return std::nullopt;
    return value;
}

std::optional<double> wholeReal(std::string_view word)
{
    if (word.starts_with('+'))
        word.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc{} || end != word.data() + word.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace tavu
