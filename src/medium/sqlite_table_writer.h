#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Writer of a table as a SQLite database file, the kind of database the
// demo medium and the tests read through ODBC.
namespace tavu::medium {

struct SqlColumn {
    std::string name;
    std::string type;  // SQL type text: "INTEGER", "VARCHAR(40)", "DOUBLE", "DATE", ...
};

// One value per column; nothing stands for NULL.
using SqlRow = std::vector<std::optional<std::string>>;

struct SqlTable {
    std::string name;
    std::vector<SqlColumn> columns;
    std::vector<SqlRow> rows;
};

// Creates `file` (replacing any file of that name) holding the one table, its
// rows inserted in order in one transaction. Values are stored by the
// column's type as SQLite reads it: integers in columns whose type holds
// "INT", reals in those whose type holds "REAL", "FLOA" or "DOUB", text in
// all others (a date keeps its text; SQLite turns number-like text into a
// number in a NUMERIC column such as DECIMAL). False with `error`, leaving an earlier
// file as it was, when there is no column, a name is empty, a type is not a
// plain SQL type text, a row has the wrong number of values, a value is not
// a number where one is stored, or the file cannot be written.
bool writeSqliteTable(const std::filesystem::path& file, const SqlTable& table,
                      std::string& error);

}  // namespace tavu::medium
