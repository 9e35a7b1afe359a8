#pragma once

#include "platform/qt_dialog.h"
#include "studyarea/theme_priority.h"

#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace tavu {

// "Prioriza Temas": a priority for each chosen theme, stored by "Aplique";
// "OK" closes with 1 when one changed (the themes are then in drawing order
// again), else 0. There is no cancel: the close box confirms as "OK" does,
// so that what "Aplique" stored is sorted too.
class ThemePriorityDialog : public DialogBase {
    Q_OBJECT
public:
    ThemePriorityDialog(std::vector<ChosenTheme>& themes, QWidget* owner);

    void reject() override;

private:
    void confirm();
    void arrow(int action);
    // The controls as the form has them; the list keeps its selection.
    void showForm();

    PriorityForm form_;
    QListWidget* themes_;
    QLineEdit* name_;
    QLineEdit* priority_;
    QScrollBar* arrows_;
    QPushButton* apply_;
};

}  // namespace tavu
