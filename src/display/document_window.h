#pragma once

#include "display/qt_mark_highlighter.h"
#include "display/search_marks.h"

#include <QMainWindow>
#include <cstdint>
#include <optional>
#include <vector>

class QPlainTextEdit;

namespace tavu {

struct Session;
struct DocumentWindowState;

// The document window: the documents found by one text-base search, one at
// a time, with their fields and text. Every command first checks that the
// search's base is on the medium. Its state lives in its result window slot.
class DocumentWindow : public QMainWindow {
    Q_OBJECT
public:
    DocumentWindow(Session& session, QWidget* owner, std::int32_t searchNumber);
    ~DocumentWindow() override;

    QPlainTextEdit* textControl() const { return text_; }
    // The places the search marks in the document shown, and the one F3 and
    // Shift+F3 moved to last (none when -1).
    const std::vector<TextMark>& marks() const;
    int currentMark() const;

    // The request to show the document at `position` (from 1) of the search:
    // posted when the window opens, and by the map window's pick.
    void showPosition(std::int32_t searchNumber, std::int32_t position);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // First and Last have no menu entry, only their keys.
    enum class Command {
        Next,
        Previous,
        First,
        Last,
        Which,
        SaveText,
        SaveTable,
        SaveCoordinates,
        Image,
        Back
    };

    void buildMenu();
    void run(Command command);
    DocumentWindowState* state();
    void showDocument(std::int32_t searchNumber, std::int32_t position);
    // Moves to another position and tells the map window.
    void moveTo(DocumentWindowState& state, std::int32_t position);
    void chooseDocument(DocumentWindowState& state);
    void chooseImage(const DocumentWindowState& state);
    bool scrollByKey(int key);
    // F3 and Shift+F3: the next or the previous mark; false for other keys.
    bool moveByMarkKey(const QKeyEvent& event);
    // Ctrl+Page Down and Alt+Right "+ Doc", Ctrl+Page Up and Alt+Left
    // "- Doc", Ctrl+Home and Ctrl+End the first and the last document.
    bool walkByKey(const QKeyEvent& event);

    Session& session_;
    std::int32_t searchNumber_;
    QPlainTextEdit* text_;
    MarkHighlighter* marks_;
};

}  // namespace tavu
