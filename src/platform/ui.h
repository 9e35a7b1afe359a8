#pragma once

#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace tavu {

// A window as the core knows it: only for naming the owner of a message or a
// dialog. The window layer gives it meaning.
struct WindowHandle {
    const void* id = nullptr;
    explicit operator bool() const { return id != nullptr; }
    bool operator==(const WindowHandle&) const = default;
};

enum class Icon { Exclamation, Stop, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// A modal dialog made by the window layer, run through `Ui::runDialog` so
// that tests can drive it.
class ModalDialog {
public:
    virtual ~ModalDialog() = default;
    virtual std::string title() const = 0;
    // Shows the dialog and waits until it closes; the dialog's result.
    virtual int runModal() = 0;
    // The result it closed with (0 when cancelled).
    virtual int outcome() const = 0;
};

// One filter of an open-file dialog: "Bitmap (*.bmp)" with the pattern "*.bmp".
struct FileFilter {
    std::string description;
    std::string pattern;
};

// The text encoding of a file the program writes for the user: Windows-1252,
// as the medium's text, or UTF-8 for today's editors.
enum class TextEncoding { Windows1252, Utf8 };

// A file chosen in a save dialog, with the encoding chosen for its text.
struct SaveChoice {
    std::string path;
    TextEncoding encoding = TextEncoding::Windows1252;
    std::size_t filter = 0;  // which of the dialog's filters was chosen
    bool operator==(const SaveChoice&) const = default;
};

// Everything the program asks of the user. Texts are Windows-1252.
class Ui {
public:
    virtual ~Ui() = default;
    virtual Answer message(WindowHandle owner, std::string_view text, std::string_view caption,
                           Icon icon, Buttons buttons) = 0;
    virtual void busy(bool on) = 0;
    virtual int runDialog(ModalDialog& dialog) = 0;
    // The open-file dialog: a native path, or nothing when cancelled. The
    // default extension is added to a name typed without one.
    virtual std::optional<std::string> chooseFile(WindowHandle owner,
                                                  const std::vector<FileFilter>& filters,
                                                  std::string_view defaultExtension) = 0;
    // The folder chooser (directory mode) titled `title`, starting in `start`
    // when that is a folder: a native path, or nothing when cancelled.
    virtual std::optional<std::string> chooseDirectory(WindowHandle owner, std::string_view title,
                                                       const std::string& start) = 0;
    // The save-file dialog titled `title`: it asks before an existing file is
    // replaced and offers the text encoding. Nothing when cancelled.
    virtual std::optional<SaveChoice> chooseSaveFile(WindowHandle owner, std::string_view title,
                                                     const std::vector<FileFilter>& filters,
                                                     std::string_view defaultExtension) = 0;

    // The common warning: exclamation icon, a single OK button.
    void warn(WindowHandle owner, std::string_view text, std::string_view caption)
    {
        message(owner, text, caption, Icon::Exclamation, Buttons::Ok);
    }
};

// Shows the busy cursor for one scope.
class BusyCursor {
public:
    explicit BusyCursor(Ui& ui) : ui_(ui) { ui_.busy(true); }
    ~BusyCursor() { ui_.busy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Ui& ui_;
};

}  // namespace tavu
