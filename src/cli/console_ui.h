#pragma once

#include "platform/ui.h"

#include <iosfwd>
#include <ostream>

namespace tavu {

// The Ui of tavu-cli: nobody is there to answer. Messages go to the error
// stream as "caption: text" and get the answer that declines; dialogs close
// at once as if cancelled.
class ConsoleUi : public Ui {
public:
    explicit ConsoleUi(std::ostream& err);

    Answer message(WindowHandle owner, std::string_view text, std::string_view caption, Icon icon,
                   Buttons buttons) override;
    void busy(bool) override {}
    int runDialog(ModalDialog&) override { return 0; }
    std::optional<std::string> chooseFile(WindowHandle, const std::vector<FileFilter>&,
                                          std::string_view) override
    {
        return std::nullopt;
    }
    std::optional<std::string> chooseDirectory(WindowHandle, std::string_view,
                                               const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<SaveChoice> chooseSaveFile(WindowHandle, std::string_view,
                                             const std::vector<FileFilter>&,
                                             std::string_view) override
    {
        return std::nullopt;
    }

private:
    std::ostream& err_;
};

// A console that says nothing, for a pass drawn again for another output.
struct NullStream {
    std::ostream stream{nullptr};
};
class QuietUi : private NullStream, public ConsoleUi {
public:
    QuietUi() : ConsoleUi(stream) {}
};

}  // namespace tavu
