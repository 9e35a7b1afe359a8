#include "platform/text_reader.h"

#include <charconv>
#include <limits>

namespace tavu {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::optional<TextReader> TextReader::read(const ReadOnlyFile& file, std::int64_t limit)
{
    if (!file.isOpen() || file.size() > limit)
        return std::nullopt;
    std::string contents(static_cast<std::size_t>(file.size()), '\0');
    if (!file.readAt(0, contents.data(), contents.size()))
        return std::nullopt;
    return TextReader(std::move(contents));
}

std::optional<TextReader> TextReader::open(const std::filesystem::path& path, std::int64_t limit)
{
    return read(ReadOnlyFile::open(path), limit);
}

std::optional<TextReader> TextReader::open(const DriveMap& drives, std::string_view tavuPath)
{
    return read(drives.openFile(tavuPath), mediumLimit);
}

bool TextReader::readLine(std::string& line, std::size_t maxChars)
{
    if (atEnd())
        return false;
    std::size_t end = text_.find('\n', pos_);
    std::size_t next = end == std::string::npos ? text_.size() : end + 1;
    if (end == std::string::npos)
        end = text_.size();
    if (end > pos_ && text_[end - 1] == '\r')
        --end;
    line.assign(text_, pos_, std::min(end - pos_, maxChars));
    pos_ = next;
    return true;
}

void TextReader::skipSpace()
{
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
}

bool TextReader::scanInt(std::int64_t& value)
{
    skipSpace();
    std::size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-'))
        negative = text_[p++] == '-';
    std::size_t digits = p;
    std::int64_t v = 0;
    constexpr auto limit = std::numeric_limits<std::int64_t>::max() / 10 - 1;
    while (p < text_.size() && text_[p] >= '0' && text_[p] <= '9') {
        if (v < limit)
            v = v * 10 + (text_[p] - '0');
        ++p;
    }
    if (p == digits)
        return false;
    value = negative ? -v : v;
    pos_ = p;
    return true;
}

bool TextReader::scanWord(std::string& word)
{
    skipSpace();
    std::size_t p = pos_;
    while (p < text_.size() && !isBlank(text_[p]))
        ++p;
    if (p == pos_)
        return false;
    word.assign(text_, pos_, p - pos_);
    pos_ = p;
    return true;
}

bool TextReader::scanReal(double& value)
{
    skipSpace();
    std::size_t p = pos_;
    const bool negative = p < text_.size() && text_[p] == '-';
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-'))
        ++p;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // from_chars alone would take "inf", "nan" and a second sign.
    if (p == text_.size() || !(isDigit(text_[p]) || text_[p] == '.'))
        return false;
    double magnitude = 0;
    const auto [end, ec] = std::from_chars(text_.data() + p, text_.data() + text_.size(), magnitude);
    if (ec == std::errc::invalid_argument)
        return false;
    value = negative ? -magnitude : magnitude;
    pos_ = static_cast<std::size_t>(end - text_.data());
    return true;
}

std::optional<std::string> lineAt(TextReader& reader, int position, std::size_t maxChars)
{
    if (position < 0)
        return std::nullopt;
    std::string line;
    for (int i = 0; i <= position; ++i)
        if (!reader.readLine(line, maxChars))
            return std::nullopt;
    return line;
}

}  // namespace tavu
