#include "display/table_rows.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tavu {

namespace {

constexpr std::string_view emptyValue = "  ";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The line from the file's position: its first characters up to the limit,
// without its line end (LF or CR LF). False at the end of the file.
bool readLine(std::FILE* file, std::string& line)
{
    line.clear();
    std::array<char, 4096> chunk;
    bool any = false;
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), file)) {
        any = true;
        std::size_t length = std::strlen(chunk.data());
        const bool ends = length > 0 && chunk[length - 1] == '\n';
        if (ends)
            --length;
        if (line.size() < tableRowLineLimit + 1)  // one more, for a CR before the LF
            line.append(chunk.data(), std::min(length, tableRowLineLimit + 1 - line.size()));
        if (ends)
            break;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > tableRowLineLimit)
        line.resize(tableRowLineLimit);
    return any;
}

}  // namespace

std::vector<std::string> splitRow(std::string_view line, std::size_t columnCount)
{
    std::vector<std::string> values(columnCount);
    std::size_t pos = 0;
    for (std::string& value : values) {
        if (pos >= line.size())
            break;
        std::size_t end;
        std::size_t next;
        if (line[pos] == '"') {
            ++pos;
            end = std::min(line.find('"', pos), line.size());
            next = std::min(end + 1, line.size());
        } else {
            end = std::min(line.find(',', pos), line.size());
            next = end;
        }
        value = line.substr(pos, std::min(end - pos, tableValueLimit));
        if (value.empty())
            value = emptyValue;
        pos = next < line.size() && line[next] == ',' ? next + 1 : next;
    }
    return values;
}

TableRows::TableRows(std::filesystem::path file, std::int32_t rowCount)
    : file_(std::move(file)), rowCount_(rowCount)
{
}

void TableRows::index(std::FILE* file, std::size_t line)
{
    if (starts_.size() > line || indexedToEnd_ || std::fseek(file, starts_.back(), SEEK_SET) != 0)
        return;
    std::array<char, 65536> block;
    std::int64_t offset = starts_.back();
    while (starts_.size() <= line) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file);
        if (got == 0) {
            indexedToEnd_ = true;
            return;
        }
        for (std::size_t i = 0; i < got && starts_.size() <= line; ++i)
            if (block[i] == '\n')
                starts_.push_back(offset + static_cast<std::int64_t>(i) + 1);
        offset += static_cast<std::int64_t>(got);
    }
}

bool TableRows::read(std::int32_t first, std::int32_t last, const Visit& visit)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(file_.c_str(), "rb"));
    if (!file)
        return false;
    first = std::max(first, 1);
    last = std::min(last, rowCount_);
    if (first > last)
        return true;
    index(file.get(), static_cast<std::size_t>(first));
    if (starts_.size() <= static_cast<std::size_t>(first) ||
        std::fseek(file.get(), starts_[static_cast<std::size_t>(first)], SEEK_SET) != 0)
        return true;
    std::string line;
    for (std::int32_t r = first; r <= last && readLine(file.get(), line); ++r) {
        // Reading on learns where the next line starts.
        if (starts_.size() == static_cast<std::size_t>(r) + 1)
            starts_.push_back(std::ftell(file.get()));
        visit(r, line);
    }
    return true;
}

std::string TableRows::row(std::int32_t r)
{
    std::string out;
    read(r, r, [&out](std::int32_t, const std::string& line) { out = line; });
    return out;
}

}  // namespace tavu
