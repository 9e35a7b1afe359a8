#include "platform/number_text.h"

#include "platform/text_reader.h"

#include <array>
#include <charconv>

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
    double value = 0;
    std::from_chars(text.data() + pos, text.data() + text.size(), value);
    return minus ? -value : value;
}

}  // namespace tavu
