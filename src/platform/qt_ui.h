#pragma once

#include "platform/ui.h"

namespace tavu {

// Message boxes, cursors and dialogs on the screen. Whatever owns them, the
// window the user was in is active again when they close.
class QtUi : public Ui {
public:
    Answer message(WindowHandle owner, std::string_view text, std::string_view caption, Icon icon,
                   Buttons buttons) override;
    void busy(bool on) override;
    int runDialog(ModalDialog& dialog) override;
    // Both file dialogs start in the folder of the last file chosen, else in
    // the user's documents; the save dialog remembers the encoding chosen.
    std::optional<std::string> chooseFile(WindowHandle owner, const std::vector<FileFilter>& filters,
                                          std::string_view defaultExtension) override;
    std::optional<std::string> chooseDirectory(WindowHandle owner, std::string_view title,
                                               const std::string& start) override;
    std::optional<SaveChoice> chooseSaveFile(WindowHandle owner, std::string_view title,
                                             const std::vector<FileFilter>& filters,
                                             std::string_view defaultExtension) override;
};

}  // namespace tavu
