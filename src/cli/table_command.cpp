#include "cli/table_command.h"

#include "carto/coordinate_files.h"
#include "cli/batch_place.h"
#include "cli/catalogue_check.h"
#include "cli/console_ui.h"
#include "cli/locale_text.h"
#include "cli/search_command.h"
#include "results/search_protocol.h"
#include "session/base_entry.h"
#include "session/session.h"
#include "session/table_catalogue.h"
#include "shell/start_stop.h"
#include "tables/odbc_connection.h"
#include "tables/table_query.h"
#include "tables/table_sql.h"
#include "textsearch/command_items.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace tavu {

namespace {

int usageError(std::ostream& err, std::string_view problem)
{
    err << "tavu-cli: " << problem
        << "\nusage: tavu-cli [--drive L=DIR]... table --table L:POSITION LINE [LINE]...\n";
    return 2;
}

}  // namespace

bool runTableSearchLine(Session& session, const std::string& line, std::ostream& out)
{
    const TableEntry& table = *session.app.currentTable;
    const std::int32_t number = beginSearch(session.app);
    auto connection = connectTable(session, table);
    if (!connection) {
        cancelSearch(session.app);
        return false;
    }
    const auto columns = listTableColumns(session, *connection, session.app.mainWindow);
    if (!columns) {
        cancelSearch(session.app);
        return false;
    }
    clearSearchFiles(session);
    const std::string directory = tableFile(table.path, table.database, "");
    if (Written recorded = recordCommandLine(session, directory, line); !recorded) {
        tellWriteFailure(session, recorded.failure());
        abandonSearch(session, number);
        return false;
    }
    const auto count = runTableQuery(session, *connection, *columns);
    if (!count)
        return false;
    printSearch(session, number, *count, out);
    printTableRows(session, number, out);
    session.removeWorkFile(workfile::partials);
    return true;
}

std::optional<TableSpec> parseTableSpec(std::string_view text)
{
    if (text.size() < 3 || text[1] != ':' || !std::isalpha(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    int position = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data() + 2, end, position);
    if (ec != std::errc{} || ptr != end || position < 0)
        return std::nullopt;
    return TableSpec{static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))),
                     position};
}

int chooseTable(Session& session, const TableSpec& wanted, std::ostream& err)
{
    if (auto problem = catalogueProblem(session.drives, wanted.drive,
                                         catalogueDirectory(wanted.drive) + "tabelas.inf")) {
        err << "tavu-cli: " << problem->text << "\n";
        return problem->status;
    }
    if (!readTableLine(session.drives, wanted.position, wanted.drive)) {
        err << "tavu-cli: no table at line " << wanted.position << " of the catalogue of drive "
            << wanted.drive << "\n";
        return 1;
    }
    return loadTableEntry(session, wanted.position, wanted.drive, session.app.mainWindow) ? 0 : 1;
}

void printTableRows(const Session& session, std::int32_t number, std::ostream& out)
{
    std::ifstream rows(session.workFile(tableResultFileName(number)), std::ios::binary);
    // Inserting a buffer that gives nothing fails the stream: a search
    // without rows prints none, and that is no output error.
    if (rows.peek() != std::ifstream::traits_type::eof())
        out << rows.rdbuf();
}

int runTableCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                    std::ostream& err)
{
    if (args.size() < 3 || args[0] != "--table")
        return usageError(err, "a table search needs --table L:POSITION and at least one line");
    auto wanted = parseTableSpec(args[1]);
    if (!wanted)
        return usageError(err, "a table is given as L:POSITION, not " + args[1]);
    const std::vector<std::string> lines(args.begin() + 2, args.end());
    for (const std::string& line : lines) {
        if (!isSearchLine(line))
            return usageError(err, "a search line is one line of 1 to 999 characters");
        if (auto connector = unknownConnector(line))
            return usageError(err, "conditions are joined by E or OU, not " + *connector);
    }

    clearWorkFilesAtStart(session);
    int status = chooseTable(session, *wanted, err);
    for (std::size_t i = 0; status == 0 && i < lines.size(); ++i)
        if (!runTableSearchLine(session, lines[i], out))
            status = 1;
    return finishRun(session, status, out, err);
}

int runTableSearchCommand(const std::vector<std::string>& args, const BatchPlace& place)
{
    ConsoleUi ui(std::cerr);
    Session session = place.session(ui);
    return runTableCommand(args, session, std::cout, std::cerr);
}

}  // namespace tavu
