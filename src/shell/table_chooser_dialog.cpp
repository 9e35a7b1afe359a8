#include "shell/table_chooser_dialog.h"

#include "platform/qt_controls.h"
#include "session/qt_drive_combo.h"
#include "session/session.h"
#include "session/table_catalogue.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavu {

TableChooserDialog::TableChooserDialog(Session& session, QWidget* owner)
    : DialogBase(owner, "Escolha de Tabela"), session_(session)
{
    tables_ = makeList(this, "Tabelas");
    auto* info = new QGroupBox("Informacoes da Tabela", this);
    info->setObjectName("Informacoes da Tabela");
    auto* form = new QFormLayout(info);
    database_ = addReadOnlyField(form, "Banco :");
    table_ = addReadOnlyField(form, "Tabela :");
    path_ = addReadOnlyField(form, "Caminho :");
    drive_ = makeDriveCombo(this, "Drive :");
    auto* ok = makeButton(this, "OK");
    auto* cancel = makeButton(this, "Cancela");

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel("Drive :", this));
    side->addWidget(drive_);
    side->addStretch();
    side->addWidget(ok);
    side->addWidget(cancel);
    auto* top = new QHBoxLayout;
    top->addWidget(tables_, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(info);
    tables_->setMinimumWidth(360);

    offerDrives(drive_, session_.tableChooserDrives, session_);
    listCurrentDrive();

    connect(drive_, &QComboBox::activated, this, &TableChooserDialog::driveChosen);
    keepDriveOnEdit(drive_, session_.tableChooserDrives);
    // Only a selection shows a line; the focus alone moves the current row.
    connect(tables_, &QListWidget::itemSelectionChanged, this,
            [this] { tableSelected(selectedRow(tables_)); });
    confirmWith(ok, tables_);
    connect(ok, &QPushButton::clicked, this, &TableChooserDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TableChooserDialog::listCurrentDrive()
{
    std::vector<std::string> lines;
    listTables(lines, session_.drives, session_.tableChooserDrives.current);
    fillList(tables_, lines);
}

void TableChooserDialog::driveChosen(int index)
{
    tables_->clear();
    for (QLineEdit* field : {database_, table_, path_})
        field->setText(" ");
    session_.tableChooserDrives.current = session_.tableChooserDrives.letters.at(index);
    listCurrentDrive();
}

void TableChooserDialog::tableSelected(int row)
{
    if (row < 0)
        return;
    auto entry = readTableLine(session_.drives, row, session_.tableChooserDrives.current);
    if (!entry)
        return;
    database_->setText(toQt(entry->database));
    table_->setText(toQt(entry->table));
    path_->setText(toQt(entry->path));
}

void TableChooserDialog::confirm()
{
    int row = selectedRow(tables_);
    if (row >= 0)
        loadTableEntry(session_, row, session_.tableChooserDrives.current, handle());
    else
        session_.app.currentTable.reset();
    accept();
}

}  // namespace tavu
