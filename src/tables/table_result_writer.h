#pragma once

#include "platform/work_file_writer.h"
#include "tables/column_info.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavu {

// Writes a table result file "T<n>.tmp": line 1 the quoted column names, then
// one line per row of values separated by commas.
class TableResultWriter {
public:
    explicit TableResultWriter(const std::filesystem::path& path);  // created or emptied

    void writeHeader(const std::vector<ColumnInfo>& columns);
    // Values as getColumnText gives them.
    void writeRow(const std::vector<std::string>& values);
    // What failed, if a write did (the file is gone then).
    Written close() { return file_.close(); }

private:
    void writeLine(std::string& line);

    WorkFileWriter file_;
    std::string line_;  // kept from row to row
};

}  // namespace tavu
