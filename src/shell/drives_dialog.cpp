#include "shell/drives_dialog.h"

#include "platform/cp1252.h"
#include "platform/qt_controls.h"
#include "platform/qt_saved_drives.h"
#include "session/drive_list.h"
#include "session/session.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavu {

namespace {

constexpr const char* caption = "Unidades";

}  // namespace

DrivesDialog::DrivesDialog(Session& session, std::filesystem::path settingsFile, QWidget* owner)
    : DialogBase(owner, caption), session_(session), settingsFile_(std::move(settingsFile))
{
    table_ = new QTableWidget(0, 2, this);
    table_->setObjectName("Unidades");
    table_->setHorizontalHeaderLabels({QStringLiteral("Unidade"), QStringLiteral("Pasta")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setMinimumWidth(520);
    for (const DriveRow& row : rowsOf(session_.drives))
        addRow(row);

    auto* add = makeButton(this, "Adicionar");
    auto* change = makeButton(this, "Alterar...");
    auto* remove = makeButton(this, "Remover");
    auto* ok = makeButton(this, "OK");
    auto* cancel = makeButton(this, "Cancela");
    confirmWith(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    auto* edits = new QHBoxLayout;
    edits->addWidget(add);
    edits->addWidget(change);
    edits->addWidget(remove);
    edits->addStretch();
    layout->addLayout(edits);
    layout->addLayout(buttonRow({ok, cancel}));

    connect(add, &QPushButton::clicked, this, &DrivesDialog::add);
    connect(change, &QPushButton::clicked, this, &DrivesDialog::change);
    connect(remove, &QPushButton::clicked, this, &DrivesDialog::remove);
    connect(ok, &QPushButton::clicked, this, &DrivesDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<DriveRow> DrivesDialog::rows() const
{
    std::vector<DriveRow> rows;
    auto text = [this](int row, int column) {
        const QTableWidgetItem* item = table_->item(row, column);
        return item ? item->text().trimmed().toStdString() : std::string();
    };
    for (int row = 0; row < table_->rowCount(); ++row)
        rows.push_back({text(row, 0), text(row, 1)});
    return rows;
}

void DrivesDialog::addRow(const DriveRow& row)
{
    const int at = table_->rowCount();
    table_->insertRow(at);
    table_->setItem(at, 0, new QTableWidgetItem(QString::fromStdString(row.letter)));
    table_->setItem(at, 1, new QTableWidgetItem(QString::fromStdString(row.folder)));
    table_->selectRow(at);
}

void DrivesDialog::add()
{
    const char letter = freeDriveLetter(rows());
    if (!letter) {
        session_.ui.warn(handle(), "Todas as letras ja estao em uso !", caption);
        return;
    }
    if (auto folder = session_.ui.chooseDirectory(handle(), "Pasta da unidade", ""))
        addRow({std::string(1, letter), *folder});
}

void DrivesDialog::change()
{
    const int row = table_->currentRow();
    if (row < 0)
        return;
    if (auto folder = session_.ui.chooseDirectory(handle(), "Pasta da unidade", rows()[row].folder))
        table_->item(row, 1)->setText(QString::fromStdString(*folder));
}

void DrivesDialog::remove()
{
    if (table_->currentRow() >= 0)
        table_->removeRow(table_->currentRow());
}

void DrivesDialog::confirm()
{
    auto made = driveMapOfRows(rows());
    if (auto* refusal = std::get_if<std::string>(&made)) {
        session_.ui.warn(handle(), *refusal, caption);
        return;
    }
    DriveMap& drives = std::get<DriveMap>(made);
    if (!saveDrives(settingsFile_, drives))
        session_.ui.warn(handle(),
                         "Nao foi possivel salvar as unidades em " +
                             utf8ToCp1252(settingsFile_.string()) +
                             " !\nElas valem ate o Tavu ser fechado.",
                         caption);
    session_.drives = std::move(drives);
    session_.driveSource = DriveSource::Saved;
    session_.drivesLeftOut.clear();
    for (DriveList* list : {&session_.baseChooserDrives, &session_.tableChooserDrives,
                            &session_.studyAreaChooserDrives})
        *list = listDrives(session_.drives, session_.currentDirectory);
    accept();
}

}  // namespace tavu
