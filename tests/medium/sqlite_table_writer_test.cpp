#include "medium/sqlite_table_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavu::medium {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// One stored value as SQLite gives it back: its storage class and its text.
struct Stored {
    int type = SQLITE_NULL;
    std::string text;

    bool operator==(const Stored&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stored& s)
{
    return out << "type " << s.type << " \"" << s.text << "\"";
}

// Every row of `table` in insertion order, read with the C API.
std::vector<std::vector<Stored>> readBack(const std::filesystem::path& file, const char* table)
{
    std::vector<std::vector<Stored>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY rowid";
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(db);
    while (select && sqlite3_step(select) == SQLITE_ROW) {
        std::vector<Stored>& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(select); ++c) {
            const int type = sqlite3_column_type(select, c);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, c));
            row.push_back({type, text ? std::string(text, static_cast<std::size_t>(
                                                              sqlite3_column_bytes(select, c)))
                                      : std::string()});
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

TEST(SqliteTableWriterTest, StoresEachValueByItsColumnsTypeAndNullsAsNull)
{
    const struct {
        const char* type;
        const char* value;
        Stored stored;
    } cases[] = {
        {"INTEGER", "3550308", {SQLITE_INTEGER, "3550308"}},
        {"int", "-7", {SQLITE_INTEGER, "-7"}},
        {"BIGINT", "11451245", {SQLITE_INTEGER, "11451245"}},
        {"DOUBLE", "1521.2", {SQLITE_FLOAT, "1521.2"}},
        {"REAL", "-0.5", {SQLITE_FLOAT, "-0.5"}},
        {"FLOAT", "3", {SQLITE_FLOAT, "3.0"}},
        // Text stays text even where it reads as a number, bytes unchanged.
        {"VARCHAR(40)", "S\xE3o Paulo", {SQLITE_TEXT, "S\xE3o Paulo"}},
        {"VARCHAR(5)", "00123", {SQLITE_TEXT, "00123"}},
        {"CHAR(2)", "12", {SQLITE_TEXT, "12"}},
        {"DATE", "1554-01-25", {SQLITE_TEXT, "1554-01-25"}},
    };
    SqlTable table{"T", {}, {{}, {}}};
    std::vector<Stored> expected;
    for (const auto& c : cases) {
        table.columns.push_back({"C" + std::to_string(table.columns.size()), c.type});
        table.rows[0].push_back(c.value);
        table.rows[1].push_back(std::nullopt);
        expected.push_back(c.stored);
    }
    TempDir dir;
    std::string error;
    ASSERT_TRUE(writeSqliteTable(dir / "t.db", table, error)) << error;

    const auto rows = readBack(dir / "t.db", "T");
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        SCOPED_TRACE(cases[c].type);
        EXPECT_EQ(rows[0][c], expected[c]);
        EXPECT_EQ(rows[1][c], Stored{});
    }
}

TEST(SqliteTableWriterTest, ReplacesAnEarlierFileAndLeavesItAsItWasOnFailure)
{
    TempDir dir;
    const auto file = dir / "cad.db";
    writeFile(file, "not a database");
    std::string error;
    const SqlTable cad{"CAD", {{"NOME", "VARCHAR(10)"}, {"IDADE", "INTEGER"}},
                       {{"Ana", "30"}, {"Rui", std::nullopt}}};
    ASSERT_TRUE(writeSqliteTable(file, cad, error)) << error;
    ASSERT_TRUE(writeSqliteTable(file, cad, error)) << error;  // over a database too
    EXPECT_EQ(readBack(file, "CAD").size(), 2u);
    const std::string written = readFile(file);

    const struct {
        SqlTable table;
        const char* said;  // a part of the error
    } failures[] = {
        {{"CAD", {{"IDADE", "INTEGER"}}, {{"30"}, {"trinta"}}}, "row 2, column IDADE"},
        {{"CAD", {{"AREA", "DOUBLE"}}, {{"1,5"}}}, "\"1,5\" is not a number"},
        {{"CAD", {{"AREA", "DOUBLE"}}, {{"inf"}}}, "\"inf\" is not a number"},
        {{"CAD", {{"A", "INTEGER"}, {"B", "INTEGER"}}, {{"1", "2"}, {"3"}}},
         "row 2 has 1 values for 2 columns"},
        {{"CAD", {{"A", "INTEGER); DROP TABLE X; --"}}, {}}, "is not an SQL type"},
        {{"CAD", {}, {}}, "at least one column"},
        {{"CAD", {{"", "INTEGER"}}, {}}, "has no name"},
        {{"CAD", {{"A", "INTEGER"}, {"A", "INTEGER"}}, {}}, "duplicate column name"},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.said);
        error.clear();
        EXPECT_FALSE(writeSqliteTable(file, failure.table, error));
        EXPECT_NE(error.find(failure.said), std::string::npos) << error;
        EXPECT_EQ(readFile(file), written);
    }
    EXPECT_FALSE(writeSqliteTable(dir / "missing" / "cad.db", cad, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"cad.db"});
}

}  // namespace
}  // namespace tavu::medium
