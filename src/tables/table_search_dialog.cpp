#include "tables/table_search_dialog.h"

#include "platform/qt_controls.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "session/table_entry.h"
#include "tables/table_query.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavu {

namespace {

constexpr int operandLimit = 79;

}  // namespace

TableSearchDialog::TableSearchDialog(Session& session, QWidget* owner,
                                     const OdbcConnection& connection)
    : SearchDialogBase(session, owner, "Pesquisa em Tabela")
{
    QGroupBox* itemGroup = makeGroup("Item de Pesquisa");
    columnList_ = makeList(itemGroup, "Colunas");
    std::vector<const char*> labels;
    for (const auto& text : tableOperators())
        labels.push_back(text.button);
    const ConditionControls controls = makeConditionControls(itemGroup, columnList_, labels, items_);
    operators_ = controls.operators;
    operand_ = controls.operand;
    operand_->setMaxLength(operandLimit);
    commandLine_ = controls.commandLine;

    auto* ok = makeButton(this, "OK");
    auto* cancel = makeButton(this, "Cancela");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(itemGroup);
    layout->addWidget(controls.lineGroup);
    layout->addLayout(buttonRow({ok, cancel}));
    setMinimumWidth(560);

    if (auto listed = listTableColumns(session_, connection, handle())) {
        columns_ = std::move(*listed);
        for (const ColumnInfo& column : columns_)
            columnList_->addItem(toQt(column.name));
    }
    operand_->setFocus();
    clearSearchFiles(session_);

    connect(controls.add, &QPushButton::clicked, this, &TableSearchDialog::add);
    connect(ok, &QPushButton::clicked, this, [this] {
        const TableEntry& table = *session_.app.currentTable;
        confirmItems(items_, tableFile(table.path, table.database, ""));
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TableSearchDialog::add()
{
    std::optional<std::string> column;
    if (int row = selectedRow(columnList_); row >= 0)
        column = columns_.at(static_cast<std::size_t>(row)).name;
    const auto op = static_cast<std::size_t>(operators_->checkedId());
    Refusal refusal = items_.addCondition(column, op, fromQt(operand_->text()));
    if (!refusal) {
        operand_->clear();
        operand_->setFocus();
    }
    showItems(commandLine_, items_, refusal);
}

}  // namespace tavu
