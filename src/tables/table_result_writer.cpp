#include "tables/table_result_writer.h"

namespace tavu {

TableResultWriter::TableResultWriter(const std::filesystem::path& path)
    : file_(std::fopen(path.c_str(), "wb"))
{
    if (file_)
        std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
}

TableResultWriter::~TableResultWriter()
{
    close();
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

void TableResultWriter::writeLine(const std::string& line)
{
    if (!file_)
        return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fputc('\n', file_) == EOF)
        failed_ = true;
}

bool TableResultWriter::close()
{
    if (!file_)
        return false;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed && !failed_;
}

}  // namespace tavu
