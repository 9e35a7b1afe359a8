#pragma once

#include "platform/qt_dialog.h"

#include <string>

namespace tavu {

// "Escala Atual": the scale of the map's current view, "1 : N".
class CurrentScaleDialog : public DialogBase {
    Q_OBJECT
public:
    CurrentScaleDialog(const std::string& scaleText, QWidget* owner);
};

}  // namespace tavu
