#include "display/qt_result_window_manager.h"

#include "display/document_window.h"
#include "display/result_windows.h"
#include "display/table_window.h"
#include "platform/qt_controls.h"
#include "platform/qt_dialog.h"
#include "session/session.h"

#include <QMainWindow>
#include <QPlainTextEdit>

namespace tavu {

namespace {

// The main window's client area, below its menu bar, in screen coordinates:
// the frames of result windows go there.
ScreenRect mainClientRect(const QMainWindow* main)
{
    const QRect client = clientAreaBelowMenu(main);
    return {client.x(), client.y(), client.width(), client.height()};
}

void openDocumentWindow(Session& session, const SearchResult& result, const ScreenRect& rect,
                        QWidget* owner)
{
    auto* window = new DocumentWindow(session, owner, result.number);
    ownByWindow(window, owner);
    placeFrame(window, {rect.x, rect.y, rect.width, rect.height});
    registerDocumentWindow(session.app, handleOf(window), handleOf(window->textControl()), result);
    window->show();
    const std::int32_t number = result.number;
    QMetaObject::invokeMethod(
        window, [window, number] { window->showPosition(number, 1); }, Qt::QueuedConnection);
    postShowSearch(session, 'T', number);
}

void openTableWindow(Session& session, const SearchResult& result, const ScreenRect& rect,
                     QWidget* owner)
{
    auto* window =
        new TableWindow(session, owner, result, readTableColumns(session, result.number));
    ownByWindow(window, owner);
    placeFrame(window, {rect.x, rect.y, rect.width, rect.height});
    window->show();
    postShowSearch(session, 'R', result.number);
}

}  // namespace

void QtResultWindowManager::showResultPosition(std::int32_t searchNumber, std::int32_t position)
{
    for (const ResultWindowSlot& slot : session_.app.resultWindows) {
        QWidget* widget = widgetOf(slot.window);
        if (slot.kind == 'T' && slot.document.searchNumber == searchNumber) {
            if (auto* window = qobject_cast<DocumentWindow*>(widget))
                QMetaObject::invokeMethod(
                    window, [window, searchNumber, position] {
                        window->showPosition(searchNumber, position);
                    }, Qt::QueuedConnection);
            return;
        }
        if (slot.kind == 'R' && slot.table.searchNumber == searchNumber) {
            if (auto* window = qobject_cast<TableWindow*>(widget))
                QMetaObject::invokeMethod(
                    window, [window, position] { window->showRow(position); },
                    Qt::QueuedConnection);
            return;
        }
    }
}

void QtResultWindowManager::openResultWindow(std::int32_t searchNumber)
{
    auto result = resultToShow(session_, searchNumber);
    if (!result)
        return;
    auto* main = qobject_cast<QMainWindow*>(widgetOf(session_.app.mainWindow));
    const ScreenRect rect = resultWindowRect(session_.app, mainClientRect(main));
    if (result->kind == 'T')
        openDocumentWindow(session_, *result, rect, main);
    else if (result->kind == 'R')
        openTableWindow(session_, *result, rect, main);
}

}  // namespace tavu
