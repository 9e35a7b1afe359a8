#pragma once

#include <filesystem>
#include <ostream>
#include <string>

// TABLE.json and the table it describes: a SQLite database of the source's
// columns, its key files, its coordinate files and its line of
// tavu/lorno/tabelas.inf. docs/kit.md lists the fields.
namespace tavu::kit {

struct TableDescription {
    std::string name;         // the table in the database, and the stem of its files
    std::string database;     // the database file's name
    std::string directory;    // under tavu/lorno
    std::string description;  // Windows-1252
    std::string key;          // the key column
    std::filesystem::path source;
    std::string layer;
    std::string x, y;  // coordinate columns of a source without geometry (a CSV)
};

// Throws DescriptionError naming the field.
TableDescription readTableDescription(const std::filesystem::path& file);

// Reads the source whole, refuses keys that repeat, are empty or are longer
// than the key files take (naming the rows), and writes the table. Throws
// BuildError with nothing written.
void buildTable(const TableDescription& table, const std::filesystem::path& medium,
                std::ostream& report);

}  // namespace tavu::kit
