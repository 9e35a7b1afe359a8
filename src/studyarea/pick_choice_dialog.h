#pragma once

#include "platform/qt_dialog.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

class QListWidget;

namespace tavu {

// "Escolhe Doc Corrente": the documents a pick hit in one search, one line
// each (its position from 1). "OK" with a line selected chooses it; "OK"
// without one, or closing the dialog, chooses nothing.
class PickChoiceDialog : public DialogBase {
    Q_OBJECT
public:
    PickChoiceDialog(std::span<const std::int32_t> positions, QWidget* owner);

    // The place in the list of the line chosen.
    std::optional<std::size_t> chosen() const { return chosen_; }

private:
    void confirm();

    QListWidget* list_;
    std::optional<std::size_t> chosen_;
};

}  // namespace tavu
