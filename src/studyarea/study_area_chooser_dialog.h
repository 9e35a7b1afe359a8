#pragma once

#include "platform/qt_dialog.h"
#include "studyarea/map_session.h"

#include <optional>

class QComboBox;
class QListView;

namespace tavu {

struct Session;
class LineNamesModel;

// "Area de Estudo": a drive and a study area of its catalogue. "OK" reads the
// chosen line and sets up its map; a line that cannot be opened is refused
// with its message and the dialog stays open for another choice.
class StudyAreaChooserDialog : public DialogBase {
    Q_OBJECT
public:
    StudyAreaChooserDialog(Session& session, QWidget* owner);

    // The map of the study area chosen, once the dialog closed with OK.
    std::optional<MapSession> takeChoice() { return std::move(chosen_); }

private:
    void listCurrentDrive();
    void driveChosen(int index);
    void confirm();

    Session& session_;
    QListView* areas_;
    LineNamesModel* names_;
    QComboBox* drive_;
    std::optional<MapSession> chosen_;
};

}  // namespace tavu
