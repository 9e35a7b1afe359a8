#pragma once

#include "platform/qt_dialog.h"
#include "studyarea/reference_grid.h"

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tavu {

// "Grid": the unit and the two spacings of the reference grid. "Ok" with a
// spacing that cannot be drawn tells so and stays open; with other
// characters than digits, blanks, signs and points it closes as cancelled.
class GridDialog : public DialogBase {
    Q_OBJECT
public:
    GridDialog(Ui& ui, const GridSettings& grid, const StudyArea& area,
               const AreaProjection& projection, const WorldWindow& fullView, QWidget* owner);

    // After "Ok": the grid as it is to be (on).
    const std::optional<GridSettings>& chosen() const { return chosen_; }

private:
    void showForm();
    void confirm();

    Ui& ui_;
    const StudyArea& area_;
    const AreaProjection& projection_;
    GridForm form_;
    QRadioButton* degrees_;
    QRadioButton* metres_;
    QLabel* unit_;
    QLineEdit* northSouth_;
    QLineEdit* eastWest_;
    std::optional<GridSettings> chosen_;
};

}  // namespace tavu
