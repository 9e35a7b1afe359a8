#include "themes/descriptor_lines.h"

namespace tavu {

void DescriptorLines::skip(int lines)
{
    for (int i = 0; i < lines; ++i)
        line(line_);
}

std::string DescriptorLines::word(std::size_t maxChars)
{
    std::string value;
    if (line(line_)) {
        TextReader in{line_};
        in.scanWord(value);
    }
    if (value.size() > maxChars)
        value.resize(maxChars);
    return value;
}

std::int64_t DescriptorLines::integer()
{
    std::int64_t value = 0;
    if (line(line_)) {
        TextReader in{line_};
        if (!in.scanInt(value))
            value = 0;
    }
    return value;
}

double DescriptorLines::real()
{
    double value = 0;
    if (line(line_)) {
        TextReader in{line_};
        if (!in.scanReal(value))
            value = 0;
    }
    return value;
}

}  // namespace tavu
