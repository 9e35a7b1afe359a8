#include "support/table_fixture.h"

#include "medium/key_writer.h"
#include "results/search_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tavu::test {

void useTestOdbcDrivers()
{
    static const TempDir* directory = [] {
        auto* dir = new TempDir;  // lives as long as the process reads it
        writeFile(*dir / "odbcinst.ini",
                  std::string("[Sem Extensoes]\nDriver=") + TAVU_SQLITE_ODBC_DRIVER +
                      "\n\n[Primeiro SQLite]\nFileExtns=*.db,*.sqlite\nDriver=" +
                      TAVU_SQLITE_ODBC_DRIVER + "\n\n[Segundo SQLite]\nFileExtns=*.db\nDriver=" +
                      TAVU_SQLITE_ODBC_DRIVER +
                      "\n\n[Ausente]\nFileExtns=*.xdb\nDriver=/nonexistent/libausente.so\n");
        setenv("ODBCSYSINI", dir->path().c_str(), 1);
        setenv("ODBCINSTINI", "odbcinst.ini", 1);
        return dir;
    }();
    (void)directory;
}

TableFixture::TableFixture(std::string database) : session(ui, DriveMap{}, work.path())
{
    useTestOdbcDrivers();
    session.drives.add('E', medium.path());
    std::filesystem::create_directories(directory());
    session.app.currentTable =
        TableEntry{std::move(database), "CAD", "CODIGO", "E:\\tavu\\dados", "Cadastro"};
}

std::filesystem::path TableFixture::directory() const
{
    return medium.path() / "tavu" / "dados";
}

std::vector<std::size_t> TableFixture::writeTable(const medium::SqlTable& table,
                                                  const std::string& keyColumn, int keyType)
{
    std::string error;
    EXPECT_TRUE(writeSqliteTable(directory() / session.app.currentTable->database, table, error))
        << error;
    session.app.currentTable->table = table.name;
    session.app.currentTable->key = keyColumn;
    const auto column = std::ranges::find(table.columns, keyColumn, &medium::SqlColumn::name);
    const auto index = static_cast<std::size_t>(column - table.columns.begin());
    std::vector<std::string> keys;
    for (const auto& row : table.rows)
        keys.push_back(row.at(index).value_or(""));
    auto order = medium::writeKeyFiles(directory(), table.name, keys, keyType, error);
    EXPECT_TRUE(order.has_value()) << error;
    return order.value_or(std::vector<std::size_t>{});
}

std::string TableFixture::resultFile(std::int32_t number) const
{
    return readFile(session.workFile(tableResultFileName(number)));
}

}  // namespace tavu::test
