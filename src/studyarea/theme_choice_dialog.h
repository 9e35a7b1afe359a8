#pragma once

#include "platform/qt_dialog.h"

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;

namespace tavu {

struct Session;
struct StudyArea;

// "Temas": the themes of the study area's dictionary, any number of them
// selected, and whether the map is drawn at once.
class ThemeChoiceDialog : public DialogBase {
    Q_OBJECT
public:
    ThemeChoiceDialog(const std::vector<std::string>& names, QWidget* owner);

    // The selected lines' positions, in ascending order.
    std::vector<int> selectedPositions() const;
    bool drawAtOnce() const;

private:
    QListWidget* themes_;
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
