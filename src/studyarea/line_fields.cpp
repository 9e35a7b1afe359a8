#include "studyarea/line_fields.h"

#include "platform/text_reader.h"

#include <charconv>
#include <cmath>

namespace tavu {

std::vector<std::string> secondWordOfEveryLine(TextReader& in, std::size_t lineLimit)
{
    std::vector<std::string> names;
    std::string line;
    while (in.readLine(line, lineLimit)) {
        TextReader words(line);
        std::string name;
        words.scanWord(name);
        name.clear();
        words.scanWord(name);
        names.push_back(std::move(name));
    }
    return names;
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
