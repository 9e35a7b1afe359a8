#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// A row line is read up to this many characters; the rest of it is skipped.
inline constexpr std::size_t tableRowLineLimit = 4999;
// A column value holds at most this many characters.
inline constexpr std::size_t tableValueLimit = 499;

// The values of a row line of a table result, one per column, from the
// start of the line: a value in double quotes ends at the next quote; any
// other runs to the next comma, or to the end of the line when none follows.
// The comma after a value is skipped. An empty value ("" or a comma at once)
// is two blanks; columns the line does not reach are empty.
std::vector<std::string> splitRow(std::string_view line, std::size_t columnCount);

// The rows of a table result file (its first line names the columns; row r
// is line r + 1). The offsets of the lines met so far are kept, so a row
// far down the file is found again without reading the file from its start.
// The file is opened for each read.
class TableRows {
public:
    using Visit = std::function<void(std::int32_t row, const std::string& line)>;

    TableRows(std::filesystem::path file, std::int32_t rowCount);

    std::int32_t rowCount() const { return rowCount_; }

    // Rows first to last that exist (1 to the row count, and in the file), in
    // order. False when the file cannot be opened.
    bool read(std::int32_t first, std::int32_t last, const Visit& visit);
    // Row r's line; empty when there is no such row.
    std::string row(std::int32_t r);

private:
    // Learns the start of line `line` (0 is the column names), when the file has it.
    void index(std::FILE* file, std::size_t line);

    std::filesystem::path file_;
    std::int32_t rowCount_;
    std::vector<std::int64_t> starts_{0};  // starts_[k]: offset of line k
    bool indexedToEnd_ = false;
};

}  // namespace tavu
