#pragma once

#include "textsearch/command_items.h"
#include "textsearch/text_search_window.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace tavu {

// "Campo Formatado": builds a command line of field conditions and earlier
// searches joined by E and OU.
class FieldSearchDialog : public SearchDialogBase {
    Q_OBJECT
public:
    FieldSearchDialog(Session& session, QWidget* owner);

private:
    void listFields();
    void operandChanged(const QString& typed);
    void newModeChosen();
    void earlierModeChosen();
    void add();

    FieldCommandLine items_;

    QRadioButton* newMode_;
    QRadioButton* earlierMode_;
    QListWidget* fields_;
    QButtonGroup* operators_;
    QLineEdit* operand_;
    QListWidget* earlier_;
    QListWidget* commandLine_;
};

}  // namespace tavu
