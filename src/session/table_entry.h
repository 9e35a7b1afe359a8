#pragma once

#include <string>
#include <string_view>

namespace tavu {

// The chosen table. Each text is cut to its field (29, 29, 29, 49, 49 characters).
struct TableEntry {
    std::string database;     // the database file's name
    std::string table;        // the table inside it
    std::string key;          // the key column linking rows to coordinates
    std::string path;         // directory of the database file; first character is the drive
    std::string description;  // the rest of the catalogue line
};

// DIR\NAME.ext, a file of a table in the program's form (the backslash only
// when DIR lacks one); `extension` with its dot (".pnt", ".key") or empty.
std::string tableFile(std::string_view directory, std::string_view name,
                      std::string_view extension);

}  // namespace tavu
