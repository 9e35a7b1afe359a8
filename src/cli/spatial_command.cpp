#include "cli/spatial_command.h"

#include "carto/sheet_code.h"
#include "carto/spatial_search.h"
#include "cli/batch_place.h"
#include "cli/console_ui.h"
#include "cli/locale_text.h"
#include "cli/search_command.h"
#include "cli/table_command.h"
#include "platform/number_text.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "shell/start_stop.h"
#include "tables/table_query.h"

#include <array>
#include <cctype>
#include <iostream>
#include <optional>
#include <string_view>

namespace tavu {

namespace {

int usageError(std::ostream& err, std::string_view problem)
{
    err << "tavu-cli: " << problem
        << "\nusage: tavu-cli [--drive L=DIR]... spatial --base L:CODE WEST SOUTH EAST NORTH\n"
           "       tavu-cli [--drive L=DIR]... spatial --base L:CODE --sheet CODE\n"
           "       (--table L:POSITION in place of --base searches a table)\n";
    return 2;
}

// The search as a confirmed dialog would have it run, on a rectangle it writes.
int runSearch(Session& session, char kind, const GeoBox& box, std::ostream& out)
{
    if (!writeSearchBox(session, box))
        return 1;  // the failure is told
    return runSearchOnWrittenBox(session, kind, out);
}

}  // namespace

int runSearchOnWrittenBox(Session& session, char kind, std::ostream& out)
{
    const std::int32_t number = beginSearch(session.app);
    const auto total = runSpatialSearch(session, kind);
    if (!total)
        return 1;  // the message says why
    if (kind == 'R' && !selectRowsForSearch(session, number))
        return 1;  // its message says why
    printSearch(session, number, *total, out);
    if (kind == 'R')
        printTableRows(session, number, out);
    session.removeWorkFile(workfile::partials);
    return 0;
}

int runSpatialCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                      std::ostream& err)
{
    const bool bySheet = args.size() == 4 && args[2] == "--sheet";
    const bool ofTable = !args.empty() && args[0] == "--table";
    if (args.size() < 2 || (args[0] != "--base" && !ofTable) || (!bySheet && args.size() != 6))
        return usageError(err, "a spatial search needs --base L:CODE or --table L:POSITION and "
                               "four coordinates or --sheet CODE");
    const auto base = ofTable ? std::nullopt : parseBaseSpec(args[1]);
    const auto table = ofTable ? parseTableSpec(args[1]) : std::nullopt;
    if (!base && !table)
        return usageError(err, ofTable ? "a table is given as L:POSITION, not " + args[1]
                                       : "a base is given as L:CODE, not " + args[1]);

    GeoBox box;
    if (bySheet) {
        auto decoded = decodeSheetCode(sheetCodeAsTyped(args[3]));
        if (!decoded) {
            session.ui.warn(session.app.mainWindow, "Codigo invalido!",
                            "Pesquisa Por Codigo de Mapa");
            return 1;
        }
        box = *decoded;
    } else {
        const std::array<double*, 4> values{&box.west, &box.south, &box.east, &box.north};
        for (std::size_t i = 0; i < values.size(); ++i) {
            auto value = wholeNumber(args[2 + i]);
            if (!value)
                return usageError(err, "a coordinate is a decimal number of degrees, not " +
                                           args[2 + i]);
            *values[i] = *value;
        }
    }

    clearWorkFilesAtStart(session);
    int status = table ? chooseTable(session, *table, err) : chooseBase(session, *base, err);
    if (status == 0)
        status = runSearch(session, table ? 'R' : 'T', box, out);
    session.removeWorkFile(workfile::searchBox);
    return finishRun(session, status, out, err);
}

int runSpatialSearchCommand(const std::vector<std::string>& args, const BatchPlace& place)
{
    ConsoleUi ui(std::cerr);
    Session session = place.session(ui);
    return runSpatialCommand(args, session, std::cout, std::cerr);
}

}  // namespace tavu
