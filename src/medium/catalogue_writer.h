#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Writers of the two catalogues of a medium. Every text they take is already
// Windows-1252 (convert with utf8ToCp1252 where the input comes in); lines end
// in CR LF, as on the machines that prepare media.
namespace tavu::medium {

// root/tavu/lorno: where a medium keeps its catalogues and its bases. `root`
// is the native directory that a drive letter maps to.
std::filesystem::path lornoDirectory(const std::filesystem::path& root);

// One base of bases.inf.
struct BaseListing {
    std::string description;  // shown in columns 1-29: padded with blanks or cut
    std::string code;         // exactly four characters, no blanks
};

// The catalogue line of one base without its line end: description in
// columns 1-29, a blank in 30, the code in 31-34. Nothing when the code is not
// four non-blank characters or the description holds a line break.
std::optional<std::string> baseCatalogueLine(const BaseListing& base);

// Writes root/tavu/lorno/bases.inf, one line per base in the given order.
// False, and nothing written, when a line cannot be made or the file cannot
// be written.
bool writeBaseCatalogue(const std::filesystem::path& root, const std::vector<BaseListing>& bases);

// One table of tabelas.inf.
struct TableListing {
    std::string database;     // file name of the database, at most 29 characters
    std::string table;        // table inside it, at most 29
    std::string key;          // key column, at most 29
    std::string path;         // directory, starting with a drive letter, at most 49
    std::string description;  // at most 49, may hold blanks
};

// "database table key path description" without its line end. Nothing when
// a word is empty, holds a blank or is longer than the reader keeps, or the
// description is too long or holds a line break: what is written always
// reads back unchanged.
std::optional<std::string> tableCatalogueLine(const TableListing& table);

// Writes root/tavu/lorno/tabelas.inf, one line per table in the given order.
bool writeTableCatalogue(const std::filesystem::path& root,
                         const std::vector<TableListing>& tables);

}  // namespace tavu::medium
