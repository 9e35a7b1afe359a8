#include "carto/coordinate_files.h"
#include "carto/sheet_code.h"
#include "carto/spatial_search.h"
#include "medium/demo_build.h"
#include "medium/demo_medium.h"
#include "medium/state_capitals.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "session/table_catalogue.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavu::medium {
namespace {

using test::TempDir;

// The demo medium on drive E, its table found through the catalogue as the
// program finds it.
class DemoTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        const char* fortunes = "Quem espera sempre alcan\xC3\xA7""a.\n%\n";
        ASSERT_TRUE(writeDemoMedium(root.path(), fortunes, error)) << error;
        ASSERT_TRUE(test::buildDemoTable(sources.path(), root.path(), error)) << error;
        drives.add('E', root.path());
        auto line = readTableLine(drives, 0, 'E');
        ASSERT_TRUE(line);
        entry = *line;
    }

    std::filesystem::path tablePart(const char* extension) const
    {
        auto native = drives.resolve(tableFile(entry.path, entry.table, extension));
        EXPECT_TRUE(native) << extension;
        return native.value_or("");
    }

    std::filesystem::path database() const
    {
        auto native = drives.resolve(entry.path + "\\" + entry.database);
        EXPECT_TRUE(native);
        return native.value_or("");
    }

    // CODIGO -> NOME of every row, read with SQLite itself.
    std::map<std::int64_t, std::string> namesByCode() const
    {
        std::map<std::int64_t, std::string> names;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        const std::string sql = "SELECT " + entry.key + ", NOME FROM " + entry.table;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        while (select && sqlite3_step(select) == SQLITE_ROW) {
            EXPECT_EQ(sqlite3_column_type(select, 0), SQLITE_INTEGER);
            names[sqlite3_column_int64(select, 0)] =
                reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        return names;
    }

    // The key of every record, in record order.
    std::vector<std::string> recordKeys() const
    {
        BinaryReader pky(tablePart(".pky"));
        BinaryReader key(tablePart(".key"));
        std::vector<std::string> keys;
        for (std::int32_t r = 1; r <= pky.size() / 4; ++r) {
            auto text = keyOfRecord(pky, key, r);
            EXPECT_TRUE(text) << r;
            keys.push_back(text.value_or(""));
        }
        return keys;
    }

    TempDir root, sources;
    DriveMap drives;
    TableEntry entry;
};

const StateCapital* capitalWithCode(std::int64_t code)
{
    auto found = std::find_if(stateCapitals.begin(), stateCapitals.end(),
                              [&](const StateCapital& c) { return c.ibgeCode == code; });
    return found == stateCapitals.end() ? nullptr : &*found;
}

TEST_F(DemoTableTest, TheCatalogueLineNamesTheTableAsTheProgramReadsIt)
{
    EXPECT_EQ(entry.database, "municipios.db");
    EXPECT_EQ(entry.table, "MUNICIPIOS");
    EXPECT_EQ(entry.key, "CODIGO");
    EXPECT_EQ(entry.path, "E:\\tavu\\lorno\\MUNI");
    EXPECT_EQ(entry.description, "Municipios brasileiros");
}

TEST_F(DemoTableTest, EveryRecordIsARowInKeyOrderAndLiesAtItsCity)
{
    const auto names = namesByCode();
    ASSERT_EQ(names.size(), 27u);
    EXPECT_EQ(names.at(3550308), "S\xE3o Paulo");  // Windows-1252, as all medium text

    const auto keys = recordKeys();
    ASSERT_EQ(keys.size(), names.size());
    BinaryReader pnt(tablePart(".pnt"));
    BinaryReader cor(tablePart(".cor"));
    std::int64_t previous = 0;
    std::set<char> kinds;
    for (std::int32_t r = 1; r <= static_cast<std::int32_t>(keys.size()); ++r) {
        SCOPED_TRACE("record " + std::to_string(r) + " key " + keys[r - 1]);
        const std::int64_t code = std::stoll(keys[r - 1]);
        EXPECT_TRUE(names.contains(code));
        EXPECT_GT(code, previous);
        previous = code;
        const StateCapital* city = capitalWithCode(code);
        ASSERT_NE(city, nullptr);

        auto location = locateRecord(pnt, r);
        ASSERT_TRUE(location);
        ASSERT_TRUE(seekRecord(cor, *location));
        for (int e = 0; e < location->elements; ++e) {
            auto element = readElement(cor);
            ASSERT_TRUE(element);
            kinds.insert(element->kind);
            ASSERT_FALSE(element->vertices.empty());
            if (e == 0) {  // the city itself
                EXPECT_EQ(element->kind, 'M');
                EXPECT_NEAR(element->vertices[0].lon, city->place.lon, 1e-9);
                EXPECT_NEAR(element->vertices[0].lat, city->place.lat, 1e-9);
            }
            for (const GeoPoint& v : element->vertices) {
                EXPECT_NEAR(v.lon, city->place.lon, 1.0);
                EXPECT_NEAR(v.lat, city->place.lat, 1.0);
            }
        }
    }
    EXPECT_EQ(kinds, (std::set<char>{'M', 'L', 'P'}));
}

TEST_F(DemoTableTest, ASheetCodeSearchFindsTheCapitalsOnTheSheet)
{
    ScriptedUi ui;
    TempDir work;
    Session session(ui, drives, work.path());
    ASSERT_TRUE(loadTableEntry(session, 0, 'E', {}));
    beginSearch(session.app);
    // SF23: 48 W to 42 W, 24 S to 20 S, which holds Rio de Janeiro and Sao
    // Paulo; the territory of Belo Horizonte, at 19.92 S, reaches into it.
    ASSERT_TRUE(writeSearchBox(session, *decodeSheetCode("SF23")));
    ASSERT_TRUE(runSpatialSearch(session, 'R'));
    auto result = readResult(session, 1);
    ASSERT_TRUE(result);

    const auto keys = recordKeys();
    std::set<std::string> found;
    for (std::int32_t r : result->numbers)
        found.insert(keys.at(static_cast<std::size_t>(r - 1)));
    EXPECT_EQ(found, (std::set<std::string>{"3106200", "3304557", "3550308"}));
    EXPECT_TRUE(ui.messages().empty());
}

// Handles of one ODBC connection, freed however the test ends.
struct OdbcHandles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT statement = SQL_NULL_HSTMT;

    ~OdbcHandles()
    {
        if (statement)
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
        if (dbc) {
            SQLDisconnect(dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        if (env)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

// The driver manager's first diagnostic on a handle, for failure messages.
std::string diagnostic(SQLSMALLINT kind, SQLHANDLE handle)
{
    SQLCHAR state[6] = {};
    SQLCHAR text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(kind, handle, 1, state, &native, text, sizeof text, &length);
    return std::string(reinterpret_cast<char*>(state)) + " " + reinterpret_cast<char*>(text);
}

// The value of column `c` of the fetched row as character data.
std::optional<std::string> columnText(SQLHSTMT statement, SQLUSMALLINT c)
{
    char text[300];
    SQLLEN length = 0;
    if (!SQL_SUCCEEDED(SQLGetData(statement, c, SQL_C_CHAR, text, sizeof text, &length)) ||
        length == SQL_NULL_DATA)
        return std::nullopt;
    return std::string(text);
}

TEST_F(DemoTableTest, TheDriverSeesCharacterColumnsAndTheStoredBytes)
{
    test::useTestOdbcDrivers();
    OdbcHandles odbc;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &odbc.env)));
    SQLSetEnvAttr(odbc.env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, odbc.env, &odbc.dbc)));
    // This driver names its file by "Database" (it ignores DBQ).
    std::string connection =
        "DRIVER=Primeiro SQLite;Database=" + database().string() + ";";
    ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(odbc.dbc, nullptr,
                                               reinterpret_cast<SQLCHAR*>(connection.data()),
                                               SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
        << connection << ": " << diagnostic(SQL_HANDLE_DBC, odbc.dbc);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, odbc.dbc, &odbc.statement)));

    // Only types 1 and 12 are taken as character columns, and the key files
    // were ordered for the key column's type.
    std::string table = entry.table;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLColumns(odbc.statement, nullptr, 0, nullptr, 0,
                                         reinterpret_cast<SQLCHAR*>(table.data()), SQL_NTS,
                                         nullptr, 0)));
    std::map<std::string, int> types;
    while (SQL_SUCCEEDED(SQLFetch(odbc.statement)))
        types[columnText(odbc.statement, 4).value_or("")] =
            std::stoi(columnText(odbc.statement, 5).value_or("0"));
    SQLCloseCursor(odbc.statement);
    EXPECT_EQ(types, (std::map<std::string, int>{{"CODIGO", SQL_INTEGER},
                                                 {"NOME", SQL_VARCHAR},
                                                 {"UF", SQL_VARCHAR},
                                                 {"REGIAO", SQL_VARCHAR},
                                                 {"POPULACAO", SQL_INTEGER},
                                                 {"AREA", SQL_DOUBLE},
                                                 {"FUNDACAO", SQL_TYPE_DATE},
                                                 {"IMAGEM", SQL_VARCHAR}}));

    std::string select = "SELECT NOME, FUNDACAO, IMAGEM FROM " + entry.table + " ORDER BY " +
                         entry.key;
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLExecDirect(odbc.statement, reinterpret_cast<SQLCHAR*>(select.data()), SQL_NTS)));
    std::vector<std::string> names;
    int pictured = 0;
    while (SQL_SUCCEEDED(SQLFetch(odbc.statement))) {
        names.push_back(columnText(odbc.statement, 1).value_or(""));
        EXPECT_EQ(columnText(odbc.statement, 2).value_or("").size(), 10u);  // YYYY-MM-DD
        if (auto picture = columnText(odbc.statement, 3)) {
            ++pictured;
            EXPECT_NE(std::find(demoPictures.begin(), demoPictures.end(), *picture),
                      demoPictures.end())
                << *picture;
        }
    }
    ASSERT_EQ(names.size(), 27u);
    EXPECT_EQ(names.front(), "Porto Velho");  // the smallest code, 1100205
    EXPECT_NE(std::find(names.begin(), names.end(), "Bras\xEDlia"), names.end());
    EXPECT_GT(pictured, 0);
    EXPECT_LT(pictured, 27);
}

}  // namespace
}  // namespace tavu::medium
