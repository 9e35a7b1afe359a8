#include "display/result_windows.h"

#include "display/document_text.h"
#include "display/table_view.h"
#include "platform/text_reader.h"
#include "session/map_link.h"
#include "session/session.h"

#include <algorithm>

namespace tavu {

namespace {

MapLink* openMap(Session& session)
{
    return session.app.studyAreaOpen ? session.mapLink : nullptr;
}

}  // namespace

std::optional<SearchResult> resultToShow(Session& session, std::int32_t number)
{
    if (session.app.resultWindows.size() >= AppState::maxResultWindows) {
        session.ui.warn(session.app.mainWindow, "Limite de pesquisas exibidas ja atingido!",
                        "Exibir");
        return std::nullopt;
    }
    return findResult(session, number);
}

void showStoredSearch(Session& session, std::int32_t number, WindowHandle owner)
{
    auto result = findResult(session, number);
    if (!result)
        return;
    const bool present = result->kind == 'R' ? confirmTableMedium(session, number, owner)
                                             : confirmSearchMedium(session, number, owner);
    if (present)
        session.openResultWindow(number);
}

ScreenRect resultWindowRect(const AppState& app, const ScreenRect& mainClient)
{
    ScreenRect rect = mainClient;
    if (app.studyAreaOpen)
        rect.width /= 2;
    return rect;
}

TableColumns readTableColumns(const Session& session, std::int32_t searchNumber)
{
    TableColumns out;
    auto file = TextReader::open(session.workFile(tableResultFileName(searchNumber)));
    std::string line;
    if (!file || !file->readLine(line, tableHeadingLineLimit))
        return out;
    std::size_t open = line.find('"');
    while (open != std::string::npos) {
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string::npos)
            break;
        TableColumn column;
        column.name = line.substr(open + 1, std::min(close - open - 1, tableColumnNameLimit));
        out.columns.push_back(std::move(column));
        out.totalWidth += tableColumnWidth;
        open = line.find('"', close + 1);
    }
    return out;
}

DocumentWindowState& registerDocumentWindow(AppState& app, WindowHandle window,
                                            WindowHandle textControl, const SearchResult& result)
{
    ResultWindowSlot& slot = app.resultWindows.emplace_back();
    slot.kind = 'T';
    slot.window = window;
    DocumentWindowState& state = slot.document;
    state.searchNumber = result.number;
    state.documentCount = static_cast<std::int32_t>(result.numbers.size());
    state.currentDocument = 1;
    state.textControl = textControl;
    state.kind = 'T';
    state.directory = result.text1;
    return state;
}

TableView& registerTableWindow(AppState& app, WindowHandle window, const SearchResult& result,
                               TableColumns columns)
{
    ResultWindowSlot& slot = app.resultWindows.emplace_back();
    slot.kind = 'R';
    slot.window = window;
    slot.table = tableViewOf(result, std::move(columns));
    return slot.table;
}

TableView tableViewOf(const SearchResult& result, TableColumns columns)
{
    TableView view;
    view.searchNumber = result.number;
    view.rowCount = static_cast<std::int32_t>(result.numbers.size());
    view.columns = std::move(columns.columns);
    view.totalWidth = columns.totalWidth;
    view.directory = result.text1;
    view.tableName = result.text3;
    return view;
}

ResultWindowSlot* findResultWindow(AppState& app, WindowHandle window)
{
    auto slot = std::find_if(app.resultWindows.begin(), app.resultWindows.end(),
                             [window](const ResultWindowSlot& s) { return s.window == window; });
    return slot == app.resultWindows.end() ? nullptr : &*slot;
}

void closeResultWindow(AppState& app, WindowHandle window)
{
    std::erase_if(app.resultWindows,
                  [window](const ResultWindowSlot& s) { return s.window == window; });
}

void postShowSearch(Session& session, char kind, std::int32_t searchNumber)
{
    if (MapLink* map = openMap(session))
        map->showSearch(kind == 'R' ? message::showTableSearch : message::showTextSearch,
                        searchNumber);
}

void postHideSearch(Session& session, std::int32_t searchNumber)
{
    if (MapLink* map = openMap(session))
        map->hideSearch(searchNumber);
}

void postCurrentDocument(Session& session, std::int32_t searchNumber, std::int32_t position)
{
    if (MapLink* map = openMap(session))
        map->setCurrentDocument(searchNumber, position);
}

}  // namespace tavu
