#include "tables/table_result_writer.h"

namespace tavu {

TableResultWriter::TableResultWriter(const std::filesystem::path& path)
    : file_(path, WorkFileWriter::Mode::Replace)
{
}

void TableResultWriter::writeHeader(const std::vector<ColumnInfo>& columns)
{
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i)
        line += (i > 0 ? ",\"" : "\"") + columns[i].name + "\"";
    writeLine(line);
}

void TableResultWriter::writeRow(const std::vector<std::string>& values)
{
    std::string& line = line_;
    line.clear();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += ',';
        line += values[i];
    }
    writeLine(line);
}

void TableResultWriter::writeLine(std::string& line)
{
    line += '\n';
    file_.write(line);
}

}  // namespace tavu
