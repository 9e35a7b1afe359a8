#pragma once

#include "tables/column_info.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tavu {

// Writes a table result file "T<n>.tmp": line 1 the quoted column names, then
// one line per row of values separated by commas.
class TableResultWriter {
public:
    explicit TableResultWriter(const std::filesystem::path& path);  // created or emptied
    ~TableResultWriter();
    TableResultWriter(const TableResultWriter&) = delete;
    TableResultWriter& operator=(const TableResultWriter&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    void writeHeader(const std::vector<ColumnInfo>& columns);
    // Values as getColumnText gives them.
    void writeRow(const std::vector<std::string>& values);
    // False when a write failed.
    bool close();

private:
    void writeLine(const std::string& line);

    std::FILE* file_ = nullptr;
    std::string line_;  // kept from row to row
    bool failed_ = false;
};

}  // namespace tavu
