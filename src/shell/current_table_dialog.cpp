#include "shell/current_table_dialog.h"

#include "platform/qt_controls.h"
#include "session/table_entry.h"

#include <QVBoxLayout>

namespace tavu {

CurrentTableDialog::CurrentTableDialog(const TableEntry& table, QWidget* owner)
    : DialogBase(owner, "Tabela Corrente")
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    addReadOnlyField(form, "Decsricao")->setText(toQt(table.description));
    addReadOnlyField(form, "Caminho")->setText(toQt(table.path));
    addReadOnlyField(form, "Banco")->setText(toQt(table.database));
    addReadOnlyField(form, "Tabela")->setText(toQt(table.table));
    addReadOnlyField(form, "Chave")->setText(toQt(table.key));
    auto* ok = makeButton(this, "OK");
    layout->addWidget(ok, 0, Qt::AlignRight);
    confirmWith(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(420);
}

}  // namespace tavu
