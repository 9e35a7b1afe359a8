#pragma once

#include "platform/qt_dialog.h"

#include <string>

class QLineEdit;

namespace tavu {

// "Informa Escala": a new scale denominator for the map's current view.
// "OK" with anything but digits in the field (or an empty field, or 0)
// closes as "Cancela" does, without a message.
class ScaleEntryDialog : public DialogBase {
    Q_OBJECT
public:
    ScaleEntryDialog(const std::string& denominator, QWidget* owner);

    // After "OK": the denominator typed.
    double denominator() const { return denominator_; }

private:
    void confirm();

    QLineEdit* field_;
    double denominator_ = 0;
};

}  // namespace tavu
