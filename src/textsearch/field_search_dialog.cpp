#include "textsearch/field_search_dialog.h"

#include "platform/qt_controls.h"
#include "results/search_protocol.h"
#include "session/session.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tavu {

FieldSearchDialog::FieldSearchDialog(Session& session, QWidget* owner)
    : SearchDialogBase(session, owner, "Campo Formatado")
{
    QGroupBox* kindGroup = makeGroup("Tipo da Pesquisa");
    newMode_ = makeLabelled<QRadioButton>(kindGroup, "Nova");
    earlierMode_ = makeLabelled<QRadioButton>(kindGroup, "Anterior");

    QGroupBox* newGroup = makeGroup("Pesquisa Nova");
    fields_ = makeList(newGroup, "Campos");
    std::vector<const char*> labels;
    for (const auto& text : fieldOperators())
        labels.push_back(text.button);
    const ConditionControls controls = makeConditionControls(newGroup, fields_, labels, items_);
    operators_ = controls.operators;
    operand_ = controls.operand;
    commandLine_ = controls.commandLine;

    QGroupBox* earlierGroup = makeGroup("Pesquisa Anterior");
    earlier_ = makeList(earlierGroup, "Pesquisas Anteriores");

    auto* ok = makeButton(this, "Ok");
    auto* cancel = makeButton(this, "Cancela");

    auto* kindLayout = new QHBoxLayout(kindGroup);
    kindLayout->addWidget(newMode_);
    kindLayout->addWidget(earlierMode_);

    auto* earlierLayout = new QVBoxLayout(earlierGroup);
    earlierLayout->addWidget(earlier_);

    auto* buttons = buttonRow({ok, cancel});

    auto* layout = new QGridLayout(this);
    layout->addWidget(kindGroup, 0, 0, 1, 2);
    layout->addWidget(newGroup, 1, 0);
    layout->addWidget(earlierGroup, 1, 1);
    layout->addWidget(controls.lineGroup, 2, 0, 1, 2);
    layout->addLayout(buttons, 3, 0, 1, 2);
    setMinimumWidth(520);

    newMode_->setChecked(true);
    listFields();
    operand_->setFocus();
    earlier_->setEnabled(false);
    clearSearchFiles(session_);

    connect(operand_, &QLineEdit::textChanged, this, &FieldSearchDialog::operandChanged);
    connect(newMode_, &QRadioButton::clicked, this, &FieldSearchDialog::newModeChosen);
    connect(earlierMode_, &QRadioButton::clicked, this, &FieldSearchDialog::earlierModeChosen);
    connect(controls.add, &QPushButton::clicked, this, &FieldSearchDialog::add);
    connect(ok, &QPushButton::clicked, this, [this] { confirmItems(items_, session_.app.currentBase->directory()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FieldSearchDialog::listFields()
{
    fields_->clear();
    for (const FormattedField& field : session_.app.currentBase->fields)
        fields_->addItem(toQt(fieldLabel(field.name)));
}

void FieldSearchDialog::operandChanged(const QString& typed)
{
    const QString capitals = toQt(fieldOperand(fromQt(typed)));
    if (capitals == typed)
        return;
    const int cursor = operand_->cursorPosition();
    operand_->setText(capitals);
    operand_->setCursorPosition(std::min(cursor, static_cast<int>(capitals.size())));
}

void FieldSearchDialog::newModeChosen()
{
    earlier_->clear();
    earlier_->setEnabled(false);
    fields_->setEnabled(true);
    operand_->setEnabled(true);
    operand_->setFocus();
    listFields();
}

void FieldSearchDialog::earlierModeChosen()
{
    if (refuseFirstSearch()) {
        newMode_->setChecked(true);
        operand_->setFocus();
        return;
    }
    operand_->clear();
    fields_->clear();
    fields_->setEnabled(false);
    operand_->setEnabled(false);
    earlier_->setEnabled(true);
    listEarlierSearches(earlier_);
}

void FieldSearchDialog::add()
{
    Refusal refusal;
    if (earlierMode_->isChecked()) {
        refusal = items_.addEarlierSearch(selectedSearch(earlier_));
    } else {
        std::optional<std::string> field;
        if (int row = selectedRow(fields_); row >= 0)
            field = session_.app.currentBase->fields.at(row).name;
        const FieldOperator op = fieldOperators().at(operators_->checkedId()).op;
        refusal = items_.addCondition(field, op, fromQt(operand_->text()));
        if (!refusal) {
            operand_->clear();
            operand_->setFocus();
        }
    }
    showItems(commandLine_, items_, refusal);
}

}  // namespace tavu
