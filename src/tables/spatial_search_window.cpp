#include "tables/spatial_search_window.h"

#include "carto/coordinate_search_dialog.h"
#include "carto/sheet_code_dialog.h"
#include "carto/spatial_search.h"
#include "results/search_protocol.h"
#include "results/search_summary_dialog.h"
#include "session/session.h"
#include "tables/table_query.h"


namespace tavu {

namespace {

int runCoordinateDialog(Session& session, QWidget* owner)
{
    CoordinateSearchDialog dialog(session, owner);
    return session.ui.runDialog(dialog);
}

// The engine on fcoord.tmp, then the summary and, asked for, the result window.
void searchAndShow(Session& session, char kind)
{
    auto count = runSpatialSearch(session, kind);
    if (!count)
        return;
    // A table's rows come from a query: the found records' rows are selected now.
    if (kind == 'R')
        selectRowsForSearch(session, session.app.searchCount);
    if (showSummary(session, *count))
        session.openResultWindow(session.app.searchCount);
}

// Each typed source of the rectangle the same way: number, dialog, engine, summary.
void search(Session& session, QWidget* owner, char kind,
            int (*runDialog)(Session&, QWidget*))
{
    beginSearch(session.app);
    session.removeWorkFile(workfile::searchBox);  // none left from before is no error
    if (runDialog(session, owner) != 1) {
        cancelSearch(session.app);
        return;
    }
    searchAndShow(session, kind);
}

}  // namespace

void searchBySheetCode(Session& session, QWidget* owner, char kind)
{
    search(session, owner, kind, runSheetCodeDialog);
}

void searchByCoordinates(Session& session, QWidget* owner, char kind)
{
    search(session, owner, kind, runCoordinateDialog);
}

void searchByMapRectangle(Session& session, char kind)
{
    beginSearch(session.app);
    searchAndShow(session, kind);
}

}  // namespace tavu
