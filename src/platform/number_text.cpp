#include "platform/number_text.h"

#include "platform/text_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tavu {

std::string formatLf(double value)
{
    std::array<char, 400> text{};  // room for the widest double in fixed notation
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 6);
    return std::string(text.data(), written.ptr);
}

double numberAsAtof(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const bool minus = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    // from_chars would also take "inf" and "nan", which are no numbers here.
    if (pos == text.size() || !(isDigit(text[pos]) || text[pos] == '.'))
        return 0;
    // Whole numbers of up to 15 digits, most keys and fields, are exact as
    // doubles and read much faster digit by digit.
    std::size_t end = pos;
    std::int64_t whole = 0;
    while (end < text.size() && end - pos < 15 && isDigit(text[end]))
        whole = whole * 10 + (text[end++] - '0');
    const bool more = end < text.size() &&
                      (isDigit(text[end]) || text[end] == '.' || text[end] == 'e' ||
                       text[end] == 'E');
    double value = static_cast<double>(whole);
    if (more || end == pos)
        std::from_chars(text.data() + pos, text.data() + text.size(), value);
    return minus ? -value : value;
}

std::optional<double> wholeNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace tavu
