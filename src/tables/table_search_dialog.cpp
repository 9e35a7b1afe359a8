#include "tables/table_search_dialog.h"

#include "carto/coordinate_files.h"
#include "platform/qt_controls.h"
#include "results/search_protocol.h"
#include "shell/session.h"
#include "tables/odbc_statement.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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
    operators_ = new QButtonGroup(this);
    auto* operatorRow = new QHBoxLayout;
    const auto& texts = tableOperators();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto* button = makeLabelled<QRadioButton>(itemGroup, texts[i].button);
        operators_->addButton(button, static_cast<int>(i));
        operatorRow->addWidget(button);
    }
    operand_ = new QLineEdit(itemGroup);
    operand_->setObjectName("Operando");
    operand_->setMaxLength(operandLimit);

    QGroupBox* lineGroup = makeGroup("Linha de Comando");
    commandLine_ = makeList(lineGroup, "Linha de Comando");
    auto* add = makeButton(lineGroup, "Adicionar");
    auto* remove = makeButton(lineGroup, "Remover");
    auto* andButton = makeButton(lineGroup, "E");
    auto* orButton = makeButton(lineGroup, "OU");

    auto* ok = makeButton(this, "OK");
    auto* cancel = makeButton(this, "Cancela");

    auto* itemLayout = new QVBoxLayout(itemGroup);
    itemLayout->addWidget(columnList_);
    itemLayout->addWidget(new QLabel("Operadores", itemGroup));
    itemLayout->addLayout(operatorRow);
    itemLayout->addWidget(new QLabel("Operando", itemGroup));
    itemLayout->addWidget(operand_);

    auto* lineLayout = new QGridLayout(lineGroup);
    lineLayout->addWidget(commandLine_, 0, 0, 4, 1);
    lineLayout->addWidget(add, 0, 1);
    lineLayout->addWidget(remove, 1, 1);
    lineLayout->addWidget(andButton, 2, 1);
    lineLayout->addWidget(orButton, 3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(itemGroup);
    layout->addWidget(lineGroup);
    layout->addLayout(buttonRow({ok, cancel}));
    setMinimumWidth(560);

    if (auto listed = listColumns(connection, session_.app.currentTable->table)) {
        columns_ = std::move(*listed);
        for (const ColumnInfo& column : columns_)
            columnList_->addItem(toQt(column.name));
    } else {
        session_.ui.warn(handle(), "Nao foi possivel ler a tabela! Confira o nome!",
                         "Listando colunas");
    }
    operators_->button(0)->setChecked(true);
    operand_->setFocus();
    clearSearchFiles(session_);

    connect(add, &QPushButton::clicked, this, &TableSearchDialog::add);
    connect(remove, &QPushButton::clicked, this, [this] { removeItem(items_, commandLine_); });
    connect(andButton, &QPushButton::clicked, this, [this] { addConnective(Connective::And); });
    connect(orButton, &QPushButton::clicked, this, [this] { addConnective(Connective::Or); });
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

void TableSearchDialog::addConnective(Connective connective)
{
    showItems(commandLine_, items_, items_.addConnective(connective));
}

}  // namespace tavu
