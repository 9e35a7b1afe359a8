#include "session/open_results.h"

namespace tavu {

void announceOpenResults(const AppState& app, MapLink& map)
{
    for (const ResultWindowSlot& slot : app.resultWindows) {
        const bool table = slot.kind == 'R';
        const std::int32_t search = table ? slot.table.searchNumber : slot.document.searchNumber;
        map.showSearch(table ? message::showTableSearch : message::showTextSearch, search);
        map.setCurrentDocument(search,
                               table ? slot.table.selectedRow : slot.document.currentDocument);
    }
}

}  // namespace tavu
