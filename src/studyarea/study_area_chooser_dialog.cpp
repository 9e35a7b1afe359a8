#include "studyarea/study_area_chooser_dialog.h"

#include "platform/qt_controls.h"
#include "session/qt_drive_combo.h"
#include "session/session.h"
#include "studyarea/qt_line_names_model.h"
#include "studyarea/study_area_catalogue.h"

#include <QGridLayout>
#include <QLabel>

namespace tavu {

namespace {

constexpr const char* listLabel = "Escolha a Area de Estudo :";

}  // namespace

StudyAreaChooserDialog::StudyAreaChooserDialog(Session& session, QWidget* owner)
    : DialogBase(owner, "Area de Estudo"), session_(session)
{
    areas_ = makeList<QListView>(this, listLabel);
    names_ = new LineNamesModel(areas_);
    drive_ = makeDriveCombo(this, "Drive");
    auto* ok = makeButton(this, "OK");
    confirmWith(ok, areas_);
    auto* cancel = makeButton(this, "Cancela");

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromLatin1(listLabel), this), 0, 0);
    grid->addWidget(new QLabel("Drive", this), 0, 1);
    grid->addWidget(areas_, 1, 0, 2, 1);
    grid->addWidget(drive_, 1, 1);
    grid->addLayout(buttonRow({ok, cancel}), 3, 0, 1, 2);
    grid->setRowStretch(2, 1);
    areas_->setMinimumWidth(300);

    offerDrives(drive_, session_.studyAreaChooserDrives, session_);
    listCurrentDrive();

    connect(drive_, &QComboBox::activated, this, &StudyAreaChooserDialog::driveChosen);
    keepDriveOnEdit(drive_, session_.studyAreaChooserDrives);
    connect(ok, &QPushButton::clicked, this, &StudyAreaChooserDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void StudyAreaChooserDialog::listCurrentDrive()
{
    names_->show(listStudyAreas(session_.drives, session_.studyAreaChooserDrives.current));
}

void StudyAreaChooserDialog::driveChosen(int index)
{
    session_.studyAreaChooserDrives.current = session_.studyAreaChooserDrives.letters.at(index);
    listCurrentDrive();
}

void StudyAreaChooserDialog::confirm()
{
    const int row = selectedRow(areas_);
    if (row < 0) {
        reject();
        return;
    }
    auto area = readStudyArea(session_.ui, handle(), session_.drives, row,
                              session_.studyAreaChooserDrives.current);
    if (!area)
        return;
    chosen_ = openMapSession(std::move(*area), session_.ui, handle(), "Area de Estudo");
    if (chosen_)
        accept();
}

}  // namespace tavu
