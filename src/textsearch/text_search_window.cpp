#include "textsearch/text_search_window.h"

#include "platform/qt_controls.h"
#include "results/search_protocol.h"
#include "results/search_summary_dialog.h"
#include "session/session.h"
#include "textsearch/field_search.h"
#include "textsearch/field_search_dialog.h"
#include "textsearch/paragraph_search.h"
#include "textsearch/paragraph_search_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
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

// The summary of a search run, and its result window when asked for; a
// search that could not store its result leaves nothing behind.
void finishSearch(Session& session, std::optional<std::int32_t> count)
{
    if (!count)
        abandonSearch(session, session.app.searchCount);
    else if (showSummary(session, *count))
        session.openResultWindow(session.app.searchCount);
}

}  // namespace

void runParagraphSearch(Session& session, QWidget* owner)
{
    if (confirmSearch<ParagraphSearchDialog>(session, owner))
        finishSearch(session, evaluateParagraphSearch(session));
}

void runFieldSearch(Session& session, QWidget* owner)
{
    if (confirmSearch<FieldSearchDialog>(session, owner))
        finishSearch(session, evaluateFieldSearch(session));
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
    if (Written recorded = recordCommandLine(session_, directory, items.line()); !recorded) {
        tellWriteFailure(session_, recorded.failure());
        reject();
        return;
    }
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

SearchDialogBase::ConditionControls
SearchDialogBase::makeConditionControls(QWidget* itemGroup, QListWidget* names,
                                        const std::vector<const char*>& operatorLabels,
                                        ConditionCommandLine& items)
{
    ConditionControls c{};
    c.operators = new QButtonGroup(this);
    auto* operatorRow = new QHBoxLayout;
    for (std::size_t i = 0; i < operatorLabels.size(); ++i) {
        auto* button = makeLabelled<QRadioButton>(itemGroup, operatorLabels[i]);
        c.operators->addButton(button, static_cast<int>(i));
        operatorRow->addWidget(button);
    }
    c.operators->button(0)->setChecked(true);
    c.operand = new QLineEdit(itemGroup);
    c.operand->setObjectName("Operando");
    auto* itemLayout = new QVBoxLayout(itemGroup);
    itemLayout->addWidget(names);
    itemLayout->addWidget(new QLabel("Operadores", itemGroup));
    itemLayout->addLayout(operatorRow);
    itemLayout->addWidget(new QLabel("Operando", itemGroup));
    itemLayout->addWidget(c.operand);

    c.lineGroup = makeGroup("Linha de Comando");
    c.commandLine = makeList(c.lineGroup, "Linha de Comando");
    c.add = makeButton(c.lineGroup, "Adicionar");
    auto* remove = makeButton(c.lineGroup, "Remover");
    auto* andButton = makeButton(c.lineGroup, "E");
    auto* orButton = makeButton(c.lineGroup, "OU");
    auto* lineLayout = new QGridLayout(c.lineGroup);
    lineLayout->addWidget(c.commandLine, 0, 0, 4, 1);
    lineLayout->addWidget(c.add, 0, 1);
    lineLayout->addWidget(remove, 1, 1);
    lineLayout->addWidget(andButton, 2, 1);
    lineLayout->addWidget(orButton, 3, 1);

    QListWidget* list = c.commandLine;
    connect(remove, &QPushButton::clicked, this, [this, &items, list] { removeItem(items, list); });
    for (auto [button, connective] : {std::pair{andButton, Connective::And},
                                      std::pair{orButton, Connective::Or}})
        connect(button, &QPushButton::clicked, this, [this, &items, list, connective] {
            showItems(list, items, items.addConnective(connective));
        });
    return c;
}

QGroupBox* SearchDialogBase::makeGroup(const char* title)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), this);
    box->setObjectName(box->title());
    return box;
}

}  // namespace tavu
