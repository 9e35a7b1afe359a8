#include "tables/table_query.h"

#include "carto/coordinate_files.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "tables/key_lookup.h"
#include "tables/odbc_connection.h"
#include "tables/odbc_statement.h"
#include "tables/row_cursor.h"
#include "tables/table_result_writer.h"
#include "tables/table_sql.h"

#include <sqlext.h>


namespace tavu {

namespace {

constexpr const char* queryFailed = "Consulta nao teve sucesso. Verifique a definicao do campo.";
constexpr const char* selectionFailed = "Consulta nao teve sucesso.";
constexpr const char* databaseChanged =
    "Base de dados provavelmente alterada apos o cadastro no Tavu!Atualize o cadastro.";
constexpr const char* readFailed =
    "Erro na leitura de dados!Confira a definicao de campos da tabela.";
constexpr std::size_t keysPerQuery = 10;

void showError(Session& session, const char* text)
{
    session.ui.message(session.app.mainWindow, text, tableSearchCaption, Icon::Stop, Buttons::Ok);
}

// The table's key files as the search reads them; missing files read as empty.
KeyFiles keyFilesOf(const Session& session, const std::string& directory,
                    const std::string& table)
{
    const auto open = [&](const char* extension) {
        return session.drives.openFile(tableFile(directory, table, extension));
    };
    return KeyFiles(open(".pky"), open(".key"));
}

std::size_t indexOf(const std::vector<ColumnInfo>& columns, const ColumnInfo& column)
{
    return static_cast<std::size_t>(&column - columns.data());
}

}  // namespace

std::optional<std::vector<ColumnInfo>> listTableColumns(Session& session,
                                                        const OdbcConnection& connection,
                                                        WindowHandle owner)
{
    auto columns = listColumns(connection, session.app.currentTable->table);
    if (!columns)
        session.ui.warn(owner, "Nao foi possivel ler a tabela! Confira o nome!",
                        "Listando colunas");
    return columns;
}

std::optional<std::int32_t> runTableQuery(Session& session, const OdbcConnection& connection,
                                          const std::vector<ColumnInfo>& columns)
{
    BusyCursor busy(session.ui);
    const TableEntry& table = *session.app.currentTable;
    const std::int32_t number = session.app.searchCount;
    const ColumnInfo* key = findColumn(columns, table.key);
    if (!key) {
        session.ui.warn(session.app.mainWindow, databaseChanged, tableSearchCaption);
        return std::nullopt;
    }
    const std::size_t keyIndex = indexOf(columns, *key);

    const auto line = readCommandLine(session);
    const auto sql = line ? buildSql(*line, table.table, columns) : std::nullopt;
    OdbcStatement statement(connection);
    if (!sql || statement.execute(*sql) == SQL_ERROR) {
        showError(session, queryFailed);
        return std::nullopt;
    }

    const KeyFiles keys = keyFilesOf(session, table.path, table.table);
    TableResultWriter result(session.workFile(tableResultFileName(number)));
    result.writeHeader(columns);
    std::vector<std::int32_t> records;
    bool readError = false;
    {
        RowCursor rows(statement, columns);
        std::vector<std::string> values;
        for (RowCursor::Step step; (step = rows.next(values)) != RowCursor::Step::End;) {
            if (step == RowCursor::Step::Failed) {
                readError = true;
                break;
            }
            const std::int32_t record = recordOfKey(keys, values[keyIndex], key->type);
            if (record == -1) {
                session.ui.warn(session.app.mainWindow, databaseChanged, tableSearchCaption);
                return std::nullopt;
            }
            records.push_back(record);
            result.writeRow(values);
        }
    }
    statement.closeCursor();
    // Nothing of a search whose files could not be written stays behind.
    const auto failed = [&](const Written& written) {
        tellWriteFailure(session, written.failure());
        session.removeWorkFile(tableResultFileName(number));
        abandonSearch(session, number);
        return std::nullopt;
    };
    if (Written rows = result.close(); !rows)
        return failed(rows);
    if (readError) {
        session.ui.warn(session.app.mainWindow, readFailed, tableSearchCaption);
        return std::nullopt;
    }

    const auto count = static_cast<std::int32_t>(records.size());
    if (Written item = appendPartial(session, count, *sql); !item)
        return failed(item);
    if (Written stored =
            appendResult(session, number, 'R', table.path, table.database, table.table, records);
        !stored)
        return failed(stored);
    session.removeWorkFile(workfile::commandLine);
    return count;
}

bool selectRowsForSearch(Session& session, std::int32_t number)
{
    const auto found = readResult(session, number);
    if (!found)
        return false;
    const auto failed = [&session] {
        showError(session, selectionFailed);
        return false;
    };
    // The keys of the found records, in result order; a record the key
    // files do not know could only select the wrong rows.
    const KeyFiles keyFiles = keyFilesOf(session, found->text1, found->text3);
    std::vector<std::string> keys;
    keys.reserve(found->numbers.size());
    for (std::int32_t record : found->numbers) {
        const auto key = keyFiles.keyOf(record);
        if (!key)
            return failed();
        keys.emplace_back(*key);
    }

    const TableEntry& table = *session.app.currentTable;
    auto connection = connectTable(session, table);
    if (!connection)
        return false;
    const auto columns = listTableColumns(session, *connection, session.app.mainWindow);
    if (!columns)
        return false;
    const ColumnInfo* key = findColumn(*columns, table.key);
    TableResultWriter result(session.workFile(tableResultFileName(number)));
    OdbcStatement statement(*connection);
    for (std::size_t first = 0; first < keys.size(); first += keysPerQuery) {
        const std::size_t size = std::min(keysPerQuery, keys.size() - first);
        const auto sql = key ? keySelectionSql(table.table, *key,
                                               std::span(keys).subspan(first, size))
                             : std::nullopt;
        if (!sql || statement.execute(*sql) == SQL_ERROR)
            return failed();
        if (first == 0)
            result.writeHeader(*columns);
        {
            RowCursor rows(statement, *columns);
            std::vector<std::string> values;
            for (RowCursor::Step step; (step = rows.next(values)) != RowCursor::Step::End;) {
                if (step == RowCursor::Step::Failed)
                    return failed();
                result.writeRow(values);
            }
        }
        statement.closeCursor();
    }
    if (Written written = result.close(); !written) {
        tellWriteFailure(session, written.failure());
        abandonSearch(session, number);
        return false;
    }
    return true;
}

}  // namespace tavu
