#pragma once

#include "platform/qt_dialog.h"
#include "textsearch/command_items.h"

#include <cstdint>
#include <optional>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavu {

struct Session;

// The text-base searches as the main menu runs them: the search number is
// taken, the dialog builds the command line, the evaluator runs it and the
// summary shows its counts. A cancelled dialog gives the number back.
void runParagraphSearch(Session& session, QWidget* owner);
void runFieldSearch(Session& session, QWidget* owner);

// What the two search dialogs share: their warnings, the item list, the
// earlier searches of the current base.
class SearchDialogBase : public DialogBase {
protected:
    SearchDialogBase(Session& session, QWidget* owner, const char* title);

    void warn(const Refusal& refusal);
    // Shows the items after a change, then the refusal of the change, if any.
    void showItems(QListWidget* list, const CommandItems& items, const Refusal& refusal);
    void removeItem(CommandItems& items, QListWidget* list);
    // "OK": a complete line is recorded, its history line under `directory`,
    // and closes the dialog.
    void confirmItems(const CommandItems& items, std::string_view directory);
    // The run's first search has no earlier one: true, after the warning.
    bool refuseFirstSearch();
    // Fills the list with the current base's earlier searches, warning when
    // there is none.
    void listEarlierSearches(QListWidget* list);
    // The search number of the entry selected in the list, if any.
    std::optional<std::int32_t> selectedSearch(const QListWidget* list) const;

    // What the two condition dialogs share: in `itemGroup`, the list of
    // what conditions name, a row of operator buttons (the first checked)
    // and the operand field; the "Linha de Comando" group, whose "Remover",
    // "E" and "OU" work on `items`. "Adicionar" is the dialog's own.
    struct ConditionControls {
        QButtonGroup* operators;
        QLineEdit* operand;
        QGroupBox* lineGroup;
        QListWidget* commandLine;
        QPushButton* add;
    };
    ConditionControls makeConditionControls(QWidget* itemGroup, QListWidget* names,
                                            const std::vector<const char*>& operatorLabels,
                                            ConditionCommandLine& items);

    // Controls named by their labels.
    QGroupBox* makeGroup(const char* title);
    template <typename Button>
    Button* makeLabelled(QWidget* parent, const char* text)
    {
        auto* button = new Button(QString::fromLatin1(text), parent);
        button->setObjectName(button->text());
        return button;
    }

    Session& session_;
};

}  // namespace tavu
