// The table search on 100,000 rows: the query through the ODBC driver
// manager, "T<n>.tmp" and the mapping of every key to its record, against
// reading the same rows straight from SQLite and writing the same text.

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

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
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

void BM_TableQuery(benchmark::State& state)
{
    writeTable();
    ScriptedUi ui;
    DriveMap drives;
    drives.add('E', dataDirectory());
    const fs::path work = dataDirectory() / "work";
    fs::create_directories(work);
    Session session(ui, drives, work);
    session.app.currentTable = TableEntry{"cadastro.db", "CAD", "CODIGO", "E:\\", "Cadastro"};
    for (auto _ : state) {
        beginSearch(session.app);
        writeCommandLine(session, "CODIGO >  0");
        auto connection = connectTable(session, *session.app.currentTable);
        auto columns = connection ? listColumns(*connection, "CAD") : std::nullopt;
        const auto count = columns ? runTableQuery(session, *connection, *columns) : std::nullopt;
        if (count != rowCount)
            state.SkipWithError("the table search did not return every row");
        fs::remove(session.workFile(workfile::results));
        fs::remove(session.workFile(workfile::partials));
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

// The peer: the same rows and text straight through SQLite, no key mapping.
void BM_SqliteSelect(benchmark::State& state)
{
    writeTable();
    const fs::path out = dataDirectory() / "work" / "sqlite.tmp";
    fs::create_directories(out.parent_path());
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2((dataDirectory() / "cadastro.db").c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM CAD WHERE CODIGO > 0", -1, &statement, nullptr);
        std::FILE* file = std::fopen(out.c_str(), "wb");
        int rows = 0;
        std::string line;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            line.clear();
            for (int c = 0; c < 5; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                const bool quoted = c == 1;
                if (c > 0)
                    line += ',';
                if (quoted)
                    line += '"';
                line += text ? text : "";
                if (quoted)
                    line += '"';
            }
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), file);
            ++rows;
        }
        std::fclose(file);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        if (rows != rowCount)
            state.SkipWithError("SQLite did not return every row");
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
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
    benchmark::Initialize(&argc, argv);
    const auto unit = benchmark::kMillisecond;
    constexpr int iterations = 8;  // ours and the peer alike
    paired(benchmark::RegisterBenchmark("TableQuery/100000", BM_TableQuery), iterations)->Unit(unit);
    paired(benchmark::RegisterBenchmark("SqliteSelect/100000", BM_SqliteSelect), iterations)->Unit(unit);
    paired(benchmark::RegisterBenchmark("RecordOfKey/100000", BM_RecordOfKey), iterations)->Unit(unit);
    RatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"TableQuery/100000", "SqliteSelect/100000"}});
    reporter.setGoal("TableQuery/100000", 1.5);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
