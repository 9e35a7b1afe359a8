#pragma once

#include "platform/qt_dialog.h"
#include "studyarea/line_fields.h"

#include <optional>
#include <vector>

class QCheckBox;
class QListView;

namespace tavu {

struct Session;
struct StudyArea;

// "Temas": the themes of the study area's dictionary, any number of them
// selected, and whether the map is drawn at once.
class ThemeChoiceDialog : public DialogBase {
    Q_OBJECT
public:
    ThemeChoiceDialog(LineNames names, QWidget* owner);

    // The selected lines' positions, in ascending order.
    std::vector<int> selectedPositions() const;
    bool drawAtOnce() const;

private:
    QListView* themes_;
    QCheckBox* drawAtOnce_;
};

struct ThemeSelection {
    std::vector<int> positions;
    bool drawAtOnce = false;
};

// Runs "Temas" over the study area's dictionary (owned by the main window);
// nothing when it was cancelled or the dictionary cannot be opened, in which
// case the dialog does not open at all.
std::optional<ThemeSelection> askForThemes(Session& session, const StudyArea& area);

}  // namespace tavu
