#pragma once

#include "platform/ui.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tavu {

// The Ui of tests: records every message and answers from a script; runs each
// dialog through the script registered for its title.
class ScriptedUi : public Ui {
public:
    struct Message {
        WindowHandle owner;
        std::string text;
        std::string caption;
        Icon icon;
        Buttons buttons;
        Answer answer;
    };
    using DialogScript = std::function<void(ModalDialog&)>;

    // Answers for the next messages, in order. Without one a message gets
    // OK when that is its only button, else Cancel (or No).
    void answerNext(Answer answer) { answers_.push_back(answer); }
    // Scripts for the next dialogs with this title, in order. A dialog
    // without a script closes at once with result 0, as if cancelled.
    void onDialog(const std::string& title, DialogScript script);

    // Answers for the next open-file dialogs, in order; without one the
    // dialog is cancelled.
    // Save dialogs answer from the same list, with the encoding and the
    // filter given here.
    void chooseNext(std::optional<std::string> path,
                    TextEncoding encoding = TextEncoding::Windows1252, std::size_t filter = 0)
    {
        files_.push_back(path ? std::optional<SaveChoice>(SaveChoice{*path, encoding, filter})
                              : std::nullopt);
    }
    struct FileRequest {
        WindowHandle owner;
        std::vector<FileFilter> filters;
        std::string defaultExtension;
        bool save = false;
        std::string title;  // of a save dialog
    };
    const std::vector<FileRequest>& fileRequests() const { return fileRequests_; }

    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<std::string>& dialogsRun() const { return dialogsRun_; }
    int busyDepth() const { return busyDepth_; }
    void clear();

    Answer message(WindowHandle owner, std::string_view text, std::string_view caption, Icon icon,
                   Buttons buttons) override;
    void busy(bool on) override { busyDepth_ += on ? 1 : -1; }
    int runDialog(ModalDialog& dialog) override;
    std::optional<std::string> chooseFile(WindowHandle owner, const std::vector<FileFilter>& filters,
                                          std::string_view defaultExtension) override;
    // Answered from the list of chooseNext, as a file dialog is.
    std::optional<std::string> chooseDirectory(WindowHandle owner, std::string_view title,
                                               const std::string& start) override;
    std::optional<SaveChoice> chooseSaveFile(WindowHandle owner, std::string_view title,
                                             const std::vector<FileFilter>& filters,
                                             std::string_view defaultExtension) override;

private:
    std::optional<SaveChoice> nextFile();

    std::vector<Message> messages_;
    std::vector<std::string> dialogsRun_;
    std::deque<Answer> answers_;
    std::deque<std::optional<SaveChoice>> files_;
    std::vector<FileRequest> fileRequests_;
    std::map<std::string, std::deque<DialogScript>> scripts_;
    int busyDepth_ = 0;
};

// The answer a message gets when nobody is there to give one.
Answer declineAnswer(Buttons buttons);

}  // namespace tavu
