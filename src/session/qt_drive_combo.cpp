#include "session/qt_drive_combo.h"

#include "session/drive_list.h"
#include "session/session.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace tavu {

namespace {

int indexOfCurrent(const DriveList& drives)
{
    auto it = std::find(drives.letters.begin(), drives.letters.end(), drives.current);
    return it == drives.letters.end() ? -1 : static_cast<int>(it - drives.letters.begin());
}

}  // namespace

void offerDrives(QComboBox* combo, DriveList& drives, const Session& session)
{
    drives = listDrives(session.drives, session.currentDirectory);
    combo->clear();
    for (char letter : drives.letters)
        combo->addItem(QString(QChar::fromLatin1(letter)));
    combo->setCurrentIndex(indexOfCurrent(drives));
    combo->setEditText(QString(QChar::fromLatin1(drives.current)));
}

void keepDriveOnEdit(QComboBox* combo, const DriveList& drives)
{
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo, &drives] {
        combo->setCurrentIndex(indexOfCurrent(drives));
        combo->setEditText(QString(QChar::fromLatin1(drives.current)));
    });
}

}  // namespace tavu
