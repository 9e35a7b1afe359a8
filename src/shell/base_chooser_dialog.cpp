#include "shell/base_chooser_dialog.h"

#include "platform/qt_controls.h"
#include "session/base_catalogue.h"
#include "session/qt_drive_combo.h"
#include "session/session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavu {

BaseChooserDialog::BaseChooserDialog(Session& session, QWidget* owner)
    : DialogBase(owner, "Escolha a Base"), session_(session)
{
    bases_ = makeList(this, "Base");
    drive_ = makeDriveCombo(this, "Drive");
    fields_ = makeList(this, "Campos Formatados");
    paragraphs_ = makeList(this, "Paragrafos");
    coordinates_ = makeFlagBox(this, "Possui Coordenadas");
    auto* ok = makeButton(this, "OK");
    auto* cancel = makeButton(this, "Cancela");

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Base", this), 0, 0);
    grid->addWidget(new QLabel("Drive", this), 0, 1);
    grid->addWidget(bases_, 1, 0, 3, 1);
    grid->addWidget(drive_, 1, 1);
    grid->addWidget(coordinates_, 2, 1);
    grid->addWidget(new QLabel("Campos Formatados", this), 4, 0);
    grid->addWidget(new QLabel("Paragrafos", this), 4, 1);
    grid->addWidget(fields_, 5, 0);
    grid->addWidget(paragraphs_, 5, 1);
    auto* buttons = buttonRow({ok, cancel});
    grid->addLayout(buttons, 6, 0, 1, 2);
    bases_->setMinimumWidth(360);

    offerDrives(drive_, session_.baseChooserDrives, session_);
    listCurrentDrive();

    connect(drive_, &QComboBox::activated, this, &BaseChooserDialog::driveChosen);
    keepDriveOnEdit(drive_, session_.baseChooserDrives);
    // Only a selection shows a line; the focus alone moves the current row.
    connect(bases_, &QListWidget::itemSelectionChanged, this,
            [this] { baseSelected(selectedRow(bases_)); });
    confirmWith(ok, bases_);
    connect(ok, &QPushButton::clicked, this, &BaseChooserDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BaseChooserDialog::listCurrentDrive()
{
    bases_->clear();
    auto lines = listBases(session_.drives, session_.baseChooserDrives.current);
    bases_->setEnabled(lines.has_value());
    if (lines)
        fillList(bases_, *lines);
}

void BaseChooserDialog::driveChosen(int index)
{
    fields_->clear();
    paragraphs_->clear();
    showFlag(coordinates_, false);
    session_.baseChooserDrives.current = session_.baseChooserDrives.letters.at(index);
    listCurrentDrive();
}

void BaseChooserDialog::baseSelected(int row)
{
    fields_->clear();
    paragraphs_->clear();
    if (row < 0)
        return;
    auto contents = showBaseContents(session_.drives, row, session_.baseChooserDrives.current);
    fillList(fields_, contents.fields);
    fillList(paragraphs_, contents.paragraphs);
    showFlag(coordinates_, contents.hasCoordinates);
}

void BaseChooserDialog::confirm()
{
    int row = selectedRow(bases_);
    if (row >= 0)
        loadBaseEntry(session_, row, session_.baseChooserDrives.current, handle());
    else
        clearCurrentBase(session_.app);
    accept();
}

}  // namespace tavu
