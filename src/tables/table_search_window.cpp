#include "tables/table_search_window.h"

#include "results/search_protocol.h"
#include "results/search_summary_dialog.h"
#include "session/session.h"
#include "tables/odbc_connection.h"
#include "tables/table_query.h"
#include "tables/table_search_dialog.h"

namespace tavu {

void runTableSearch(Session& session, QWidget* owner)
{
    const std::int32_t number = beginSearch(session.app);
    auto connection = connectTable(session, *session.app.currentTable);
    if (!connection) {
        cancelSearch(session.app);
        return;
    }
    std::optional<std::int32_t> count;
    {
        TableSearchDialog dialog(session, owner, *connection);
        if (session.ui.runDialog(dialog) != QDialog::Accepted) {
            cancelSearch(session.app);
            return;
        }
        count = runTableQuery(session, *connection, dialog.columns());
    }
    connection.reset();
    if (count && showSummary(session, *count))
        session.openResultWindow(number);
}

}  // namespace tavu
