// The table search on 100,000 rows: the query through the ODBC driver
// manager, "T<n>.tmp" and the mapping of every key to its record, against a
// bare ODBC client reading the same rows through the same driver and against
// reading them straight from SQLite, both writing the same text; the three
// files are checked to hold the same rows.

#include "medium/key_writer.h"
#include "medium/sqlite_table_writer.h"
#include "platform/scripted_ui.h"
#include "ratio_reporter.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "tables/key_lookup.h"
#include "tables/odbc_connection.h"
#include "tables/odbc_statement.h"
#include "tables/table_query.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tavu::bench {
namespace {

constexpr int rowCount = 100000;

const fs::path& dataDirectory()
{
    static const fs::path dir = fs::current_path() / "bench-data" / "table";
    return dir;
}

// CAD in bench-data/table/cadastro.db with its key files, written once.
void writeTable()
{
    static bool written = false;
    if (written)
        return;
    fs::create_directories(dataDirectory());
    medium::SqlTable table{"CAD",
                           {{"CODIGO", "INTEGER"}, {"NOME", "VARCHAR(40)"},
                            {"IDADE", "INTEGER"}, {"RENDA", "DOUBLE"}, {"NASC", "DATE"}},
                           {}};
    std::vector<std::string> keys;
    table.rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        // Keys out of row order, so that the record order differs from the rows'.
        const std::string key = std::to_string((i * 7919) % rowCount + 1);
        keys.push_back(key);
        table.rows.push_back({key, "Pessoa numero " + std::to_string(i),
                              std::to_string(18 + i % 70), std::to_string(i % 5000) + ".25",
                              "19" + std::to_string(50 + i % 50) + "-0" + std::to_string(1 + i % 9) +
                                  "-1" + std::to_string(i % 10)});
    }
    std::string error;
    if (!medium::writeSqliteTable(dataDirectory() / "cadastro.db", table, error) ||
        !medium::writeKeyFiles(dataDirectory(), "CAD", keys, 4, error)) {
        std::fprintf(stderr, "cannot write the table: %s\n", error.c_str());
        std::exit(1);
    }
    written = true;
}

// Ours: the whole search in a session on the table, as the program runs it.
struct OurTable {
    ScriptedUi ui;
    DriveMap drives;
    fs::path work = dataDirectory() / "work";
    std::unique_ptr<Session> session;

    OurTable()
    {
        writeTable();
        drives.add('E', dataDirectory());
        fs::create_directories(work);
        session = std::make_unique<Session>(ui, drives, work);
        session->app.currentTable = TableEntry{"cadastro.db", "CAD", "CODIGO", "E:\\", "Cadastro"};
    }

    // The rows found; the result file of the search is "T<n>.tmp" of `number`.
    std::optional<std::int64_t> search(std::int32_t& number)
    {
        Session& s = *session;
        number = beginSearch(s.app);
        writeCommandLine(s, "CODIGO >  0");
        auto connection = connectTable(s, *s.app.currentTable);
        auto columns = connection ? listColumns(*connection, "CAD") : std::nullopt;
        const auto count = columns ? runTableQuery(s, *connection, *columns) : std::nullopt;
        fs::remove(s.workFile(workfile::results));
        fs::remove(s.workFile(workfile::partials));
        return count;
    }
};

void BM_TableQuery(benchmark::State& state)
{
    OurTable ours;
    std::int32_t number = 0;
    for (auto _ : state)
        if (ours.search(number) != rowCount)
            state.SkipWithError("the table search did not return every row");
    state.SetItemsProcessed(state.iterations() * rowCount);
}

// How both peers write a row: the values as text, commas between them, the
// name quoted.
void appendRow(std::string& line, int column, const char* text)
{
    if (column > 0)
        line += ',';
    const bool quoted = column == 1;
    if (quoted)
        line += '"';
    line += text ? text : "";
    if (quoted)
        line += '"';
}

// The peer: the same rows and text straight through SQLite, no key mapping.
int sqliteSelect(const fs::path& out)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2((dataDirectory() / "cadastro.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM CAD WHERE CODIGO > 0", -1, &statement, nullptr);
    std::FILE* file = std::fopen(out.c_str(), "wb");
    int rows = 0;
    std::string line;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        line.clear();
        for (int c = 0; c < 5; ++c)
            appendRow(line, c, reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file);
        ++rows;
    }
    std::fclose(file);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// A bare ODBC client: the same driver manager and driver, the same query,
// every column bound as text, rows fetched 256 at a time through a block
// cursor, written as the SQLite peer writes them.
int odbcSelect(const fs::path& out)
{
    constexpr SQLULEN block = 256;
    constexpr SQLLEN width = 64;
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    const std::string file = (dataDirectory() / "cadastro.db").string();
    std::string connection = "DRIVER=SQLite3;DBQ=" + file + ";Database=" + file + ";";
    int rows = -1;
    if (SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()),
                                       SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        SQLULEN fetched = 0;
        SQLSetStmtAttr(st, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
        SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0);
        SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        std::vector<char> values(5 * block * width);
        std::vector<SQLLEN> lengths(5 * block);
        std::string sql = "SELECT * FROM CAD WHERE CODIGO > 0";
        if (SQL_SUCCEEDED(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) {
            for (int c = 0; c < 5; ++c)
                SQLBindCol(st, SQLUSMALLINT(c + 1), SQL_C_CHAR, values.data() + c * block * width,
                           width, lengths.data() + c * block);
            std::FILE* output = std::fopen(out.c_str(), "wb");
            rows = 0;
            std::string line;
            while (SQL_SUCCEEDED(SQLFetch(st))) {
                for (SQLULEN r = 0; r < fetched; ++r) {
                    line.clear();
                    for (int c = 0; c < 5; ++c) {
                        const bool null = lengths[c * block + r] == SQL_NULL_DATA;
                        appendRow(line, c, null ? "" : values.data() + (c * block + r) * width);
                    }
                    line += '\n';
                    std::fwrite(line.data(), 1, line.size(), output);
                    ++rows;
                }
            }
            std::fclose(output);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return rows;
}

// A peer's run: every row read and written to `file` in the work directory.
void peerSelect(benchmark::State& state, int (*select)(const fs::path&), const char* file)
{
    writeTable();
    const fs::path out = dataDirectory() / "work" / file;
    fs::create_directories(out.parent_path());
    for (auto _ : state)
        if (select(out) != rowCount)
            state.SkipWithError("the peer did not read every row");
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void BM_SqliteSelect(benchmark::State& state)
{
    peerSelect(state, sqliteSelect, "sqlite.tmp");
}

void BM_OdbcSelect(benchmark::State& state)
{
    peerSelect(state, odbcSelect, "odbc.tmp");
}

std::string contents(const fs::path& path)
{
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The three write the same rows: ours after its header line.
void checkAnswers()
{
    OurTable ours;
    std::int32_t number = 0;
    requireSameAnswer(ours.search(number) == rowCount, "TableQuery/100000", "rows missing");
    std::string mine = contents(ours.work / tableResultFileName(number));
    mine.erase(0, mine.find('\n') + 1);
    const fs::path sqlite = ours.work / "sqlite.tmp", odbc = ours.work / "odbc.tmp";
    sqliteSelect(sqlite);
    odbcSelect(odbc);
    requireSameAnswer(mine == contents(sqlite), "TableQuery/100000 against SqliteSelect/100000",
                      "the rows' text differs");
    requireSameAnswer(mine == contents(odbc), "TableQuery/100000 against OdbcSelect/100000",
                      "the rows' text differs");
}

// The key mapping alone: every key of the table through recordOfKey.
void BM_RecordOfKey(benchmark::State& state)
{
    writeTable();
    const KeyFiles keys(ReadOnlyFile::open(dataDirectory() / "CAD.pky"),
                        ReadOnlyFile::open(dataDirectory() / "CAD.key"));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int k = 1; k <= rowCount; ++k)
            sum += recordOfKey(keys, std::to_string(k), 4);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

}  // namespace
}  // namespace tavu::bench

using namespace tavu::bench;

int main(int argc, char** argv)
{
    initializeInterleaved(argc, argv);
    checkAnswers();
    const auto unit = benchmark::kMillisecond;
    constexpr int iterations = 8;  // ours and the peer alike
    paired(benchmark::RegisterBenchmark("TableQuery/100000", BM_TableQuery), iterations)->Unit(unit);
    paired(benchmark::RegisterBenchmark("SqliteSelect/100000", BM_SqliteSelect), iterations)->Unit(unit);
    paired(benchmark::RegisterBenchmark("OdbcSelect/100000", BM_OdbcSelect), iterations)->Unit(unit);
    paired(benchmark::RegisterBenchmark("RecordOfKey/100000", BM_RecordOfKey), iterations)->Unit(unit);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"TableQuery/100000", "OdbcSelect/100000"}, {"TableQuery/100000", "SqliteSelect/100000"}});
    reporter.setGoal("TableQuery/100000", "OdbcSelect/100000", 1.2);
    reporter.setGoal("TableQuery/100000", "SqliteSelect/100000", 2.0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
