#pragma once

#include "medium/sqlite_table_writer.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavu::test {

// Makes the ODBC driver manager of this process read the tests' own driver
// list, in this order: "Sem Extensoes" (no FileExtns), "Primeiro SQLite"
// (*.db,*.sqlite), "Segundo SQLite" (*.db), both the SQLite driver, and
// "Ausente" (*.xdb, a library that does not exist). Call before any ODBC
// call; later calls do nothing.
void useTestOdbcDrivers();

// A table on drive E (E:\tavu\dados, database `database`) with its key files,
// chosen as the session's current table; work files in a directory of their own.
class TableFixture {
public:
    explicit TableFixture(std::string database = "cadastro.db");

    // Writes the database file and the .key/.pky of the key column (its
    // values as the text rows hold them, ordered as `keyType` says). The
    // record order: element r - 1 is the row index of record r.
    std::vector<std::size_t> writeTable(const medium::SqlTable& table, const std::string& keyColumn,
                                        int keyType);

    std::filesystem::path directory() const;  // native directory of the table
    std::string resultFile(std::int32_t number) const;  // T<n>.tmp as text

    TempDir medium;
    TempDir work;
    ScriptedUi ui;
    Session session;
};

}  // namespace tavu::test
