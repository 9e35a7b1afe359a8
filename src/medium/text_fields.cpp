#include "medium/text_fields.h"

#include "platform/binary_io.h"
#include "platform/text_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace fs = std::filesystem;

namespace tavu::medium {

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool isWord(std::string_view text, std::size_t limit)
{
    return !text.empty() && text.size() <= limit && std::none_of(text.begin(), text.end(), isBlank);
}

std::optional<std::string> realText(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Fixed notation of a double needs at most 309 digits before the point
    // and 767 after it.
    char buffer[1100];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc{})
        return std::nullopt;
    return std::string(buffer, end);
}

bool writeLines(const fs::path& file, const std::vector<std::string>& lines)
{
    std::error_code ec;
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);
    if (ec)
        return false;
    BinaryWriter out;
    for (const auto& line : lines) {
        out.bytes(line);
        out.bytes("\r\n");
    }
    return out.writeTo(file);
}

bool writeLines(const fs::path& file, const std::vector<std::string>& lines, std::string& error)
{
    if (writeLines(file, lines))
        return true;
    error = "cannot write " + file.string();
    return false;
}

bool writeBytes(const fs::path& file, std::string_view bytes, std::string& error)
{
    BinaryWriter out;
    out.bytes(bytes);
    if (out.writeTo(file))
        return true;
    error = "cannot write " + file.string();
    return false;
}

}  // namespace tavu::medium
