#include "textsearch/text_search_window.h"

#include "display/qt_result_window_manager.h"
#include "platform/qt_controls.h"
#include "results/search_protocol.h"
#include "results/search_summary_dialog.h"
#include "shell/session.h"
#include "textsearch/field_search.h"
#include "textsearch/field_search_dialog.h"
#include "textsearch/paragraph_search.h"
#include "textsearch/paragraph_search_dialog.h"

#include <QGroupBox>
#include <QListWidget>
#include <filesystem>
#include <system_error>

namespace tavu {

namespace {

// Takes the search number and runs the dialog; a cancelled dialog gives the
// number back. The dialog, and the files it keeps open, are gone on return.
template <typename Dialog>
bool confirmSearch(Session& session, QWidget* owner)
{
    beginSearch(session.app);
    Dialog dialog(session, owner);
    if (session.ui.runDialog(dialog) == QDialog::Accepted)
        return true;
    cancelSearch(session.app);
    return false;
}

}  // namespace

bool showSummary(Session& session, std::int32_t count)
{
    const bool show = showSearchSummary(session, count);
    std::error_code ec;
    std::filesystem::remove(session.workFile(workfile::partials), ec);
    return show;
}

void runParagraphSearch(Session& session, QWidget* owner)
{
    if (confirmSearch<ParagraphSearchDialog>(session, owner) &&
        showSummary(session, evaluateParagraphSearch(session)))
        openResultWindow(session, session.app.searchCount);
}

void runFieldSearch(Session& session, QWidget* owner)
{
    if (confirmSearch<FieldSearchDialog>(session, owner) &&
        showSummary(session, evaluateFieldSearch(session)))
        openResultWindow(session, session.app.searchCount);
}

SearchDialogBase::SearchDialogBase(Session& session, QWidget* owner, const char* title)
    : DialogBase(owner, title), session_(session)
{
}

void SearchDialogBase::warn(const Refusal& refusal)
{
    if (refusal)
        session_.ui.warn(handle(), refusal->text, refusal->caption);
}

void SearchDialogBase::showItems(QListWidget* list, const CommandItems& items,
                                 const Refusal& refusal)
{
    list->clear();
    fillList(list, items.items());
    warn(refusal);
}

void SearchDialogBase::removeItem(CommandItems& items, QListWidget* list)
{
    showItems(list, items, items.removeLast());
}

void SearchDialogBase::confirmItems(const CommandItems& items, std::string_view directory)
{
    if (Refusal refusal = items.checkComplete()) {
        warn(refusal);
        return;
    }
    recordCommandLine(session_, directory, items.line());
    accept();
}

bool SearchDialogBase::refuseFirstSearch()
{
    Refusal refusal = firstSearchRefusal(session_.app.searchCount);
    warn(refusal);
    return refusal.has_value();
}

void SearchDialogBase::listEarlierSearches(QListWidget* list)
{
    list->clear();
    const auto searches = loadHistory(session_, handle());
    fillList(list, searches);
    warn(emptyHistoryWarning(searches.size()));
}

std::optional<std::int32_t> SearchDialogBase::selectedSearch(const QListWidget* list) const
{
    const int row = selectedRow(list);
    if (row < 0)
        return std::nullopt;
    return historySearchNumber(session_, row + 1);
}

QGroupBox* SearchDialogBase::makeGroup(const char* title)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), this);
    box->setObjectName(box->title());
    return box;
}

}  // namespace tavu
