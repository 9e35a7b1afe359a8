#include "platform/scripted_ui.h"

namespace tavu {

Answer declineAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        break;
    }
    return Answer::Cancel;
}

void ScriptedUi::onDialog(const std::string& title, DialogScript script)
{
    scripts_[title].push_back(std::move(script));
}

void ScriptedUi::clear()
{
    messages_.clear();
    dialogsRun_.clear();
}

Answer ScriptedUi::message(WindowHandle owner, std::string_view text, std::string_view caption,
                           Icon icon, Buttons buttons)
{
    Answer answer = declineAnswer(buttons);
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    messages_.push_back({owner, std::string(text), std::string(caption), icon, buttons, answer});
    return answer;
}

int ScriptedUi::runDialog(ModalDialog& dialog)
{
    std::string title = dialog.title();
    dialogsRun_.push_back(title);
    auto found = scripts_.find(title);
    if (found != scripts_.end() && !found->second.empty()) {
        DialogScript script = std::move(found->second.front());
        found->second.pop_front();
        script(dialog);
    }
    return dialog.outcome();
}

std::optional<SaveChoice> ScriptedUi::nextFile()
{
    if (files_.empty())
        return std::nullopt;
    auto answer = std::move(files_.front());
    files_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedUi::chooseFile(WindowHandle owner,
                                                 const std::vector<FileFilter>& filters,
                                                 std::string_view defaultExtension)
{
    fileRequests_.push_back({owner, filters, std::string(defaultExtension), false, {}});
    auto answer = nextFile();
    if (!answer)
        return std::nullopt;
    return answer->path;
}

std::optional<std::string> ScriptedUi::chooseDirectory(WindowHandle owner, std::string_view title,
                                                      const std::string&)
{
    fileRequests_.push_back({owner, {}, {}, false, std::string(title)});
    auto answer = nextFile();
    if (!answer)
        return std::nullopt;
    return answer->path;
}

std::optional<SaveChoice> ScriptedUi::chooseSaveFile(WindowHandle owner, std::string_view title,
                                                    const std::vector<FileFilter>& filters,
                                                    std::string_view defaultExtension)
{
    fileRequests_.push_back(
        {owner, filters, std::string(defaultExtension), true, std::string(title)});
    return nextFile();
}

}  // namespace tavu
