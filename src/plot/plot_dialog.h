#pragma once

#include "platform/qt_dialog.h"
#include "plot/plot_form.h"

#include <filesystem>

class QCheckBox;
class QLineEdit;

namespace tavu {

// "Plotagem": the smallest denominator of the page data, which the user
// confirms or raises, an optional title and the identifiers of the results.
// "Ok" writes the answer over the scale file and closes with 1; a
// denominator of other characters than digits closes as "Cancela" does.
class PlotDialog : public DialogBase {
    Q_OBJECT
public:
    PlotDialog(const PageData& data, std::filesystem::path scaleFile, Ui& ui, QWidget* owner);

private:
    void titleClicked(bool on);
    void confirm();

    PlotForm form_;
    std::filesystem::path scaleFile_;
    Ui& ui_;
    QLineEdit* denominator_;
    QCheckBox* titled_;
    QLineEdit* title_;
    QCheckBox* identifiers_;
};

}  // namespace tavu
