#include "cli/export_command.h"

#include "cli/batch_place.h"
#include "cli/console_ui.h"
#include "cli/locale_text.h"
#include "cli/result_searches.h"
#include "display/exports.h"
#include "display/result_windows.h"
#include "display/table_rows.h"
#include "display/table_view.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "shell/start_stop.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <utility>

namespace tavu {

namespace {

// After the line that names the problem.
int usageError(std::ostream& err)
{
    err << "usage: tavu-cli [--drive L=DIR]... export --base L:CODE | --table L:POSITION "
           "LINE [LINE]... --as text|table|coordinates|csv OUT\n";
    return 2;
}

constexpr std::array<std::pair<std::string_view, ExportForm>, 4> formNames{{
    {"text", ExportForm::Text},
    {"table", ExportForm::Table},
    {"coordinates", ExportForm::Coordinates},
    {"csv", ExportForm::Csv},
}};

std::optional<ExportForm> formNamed(std::string_view name)
{
    for (const auto& [text, form] : formNames)
        if (name == text)
            return form;
    return std::nullopt;
}

bool writeExport(Session& session, ExportForm form, const SaveChoice& target)
{
    const std::int32_t number = session.app.searchCount;
    auto result = readResult(session, number);
    if (!result)
        return false;
    if (result->kind == 'T')
        return writeDocumentExport(session, number, form, target);
    const TableView view = tableViewOf(*result, readTableColumns(session, number));
    TableRows rows(session.workFile(tableResultFileName(number)), view.rowCount);
    return writeTableExport(session, view, rows, form, target, session.app.mainWindow);
}

}  // namespace

int runExportCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                     std::ostream& err)
{
    const auto as = std::find(args.begin(), args.end(), "--as");
    if (as == args.end() || args.end() - as != 3) {
        err << "tavu-cli: an export ends with --as FORM OUT\n";
        return usageError(err);
    }
    const auto form = formNamed(*(as + 1));
    if (!form) {
        err << "tavu-cli: no form " << *(as + 1) << " (text, table, coordinates or csv)\n";
        return usageError(err);
    }
    auto searches = parseResultSearches({args.begin(), as}, true, err);
    if (!searches)
        return usageError(err);
    const std::string target = *(as + 2);

    clearWorkFilesAtStart(session);
    int status = runResultSearches(session, *searches, err);
    if (status == 0 && !writeExport(session, *form, {target})) {
        // A missing coordinates file has been told; anything else is the file's.
        err << "tavu-cli: " << shownPath(target) << " was not written\n";
        status = 1;
    }
    return finishRun(session, status, out, err);
}

int runExportInPlace(const std::vector<std::string>& args, const BatchPlace& place)
{
    std::vector<std::string> words = args;
    const auto as = std::find(words.begin(), words.end(), "--as");
    for (auto word = words.begin(); word != as; ++word)
        *word = typedText(*word);
    ConsoleUi ui(std::cerr);
    Session session = place.session(ui);
    return runExportCommand(words, session, std::cout, std::cerr);
}

}  // namespace tavu
