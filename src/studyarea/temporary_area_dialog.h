#pragma once

#include "platform/qt_dialog.h"
#include "studyarea/map_session.h"

#include <optional>

class QComboBox;
class QLineEdit;

namespace tavu {

struct Session;

// "Definindo uma Area de Estudos Temporaria": a map over typed limits.
// "OK" checks the fields step by step; a step that fails says why and the
// dialog stays open with everything typed.
class TemporaryAreaDialog : public DialogBase {
    Q_OBJECT
public:
    // `referenceScale` is the last study area's, which the typed one keeps.
    TemporaryAreaDialog(Session& session, double referenceScale, QWidget* owner);

    // The map of the area defined, once the dialog closed with OK.
    std::optional<MapSession> takeChoice() { return std::move(chosen_); }

private:
    void confirm();

    Session& session_;
    double referenceScale_;
    QLineEdit* name_;
    QLineEdit* description_;
    QComboBox* projection_;
    QComboBox* ellipsoid_;
    QLineEdit* centralMeridian_;
    QLineEdit* baseLatitude_;
    QLineEdit* southLatitude_;
    QLineEdit* westLongitude_;
    QLineEdit* northLatitude_;
    QLineEdit* eastLongitude_;
    std::optional<MapSession> chosen_;
};

}  // namespace tavu
