#pragma once

#include "medium/base_builder.h"
#include "platform/qt_dialog.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "shell/shell_window.h"
#include "support/qt_menu.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace tavu::test {

inline DialogBase& dialogWidget(ModalDialog& dialog)
{
    return dynamic_cast<DialogBase&>(dialog);
}

// The control of a dialog named by its label.
template <typename T>
T* control(ModalDialog& dialog, const char* name)
{
    T* found = dialogWidget(dialog).findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline QStringList rows(const QAbstractItemView* list)
{
    QStringList out;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        out << list->model()->index(i, 0).data().toString();
    return out;
}

// Line `row` of a list, as a click on it chooses it.
inline void chooseRow(QAbstractItemView* list, int row)
{
    list->setCurrentIndex(list->model()->index(row, 0));
}

// Key presses, one per character, as the keyboard sends them.
inline void typeKeys(QLineEdit* field, const QString& text)
{
    for (QChar c : text) {
        const int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode()
                        : c == QLatin1Char(' ')                   ? int(Qt::Key_Space)
                                                                  : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

// One key as the keyboard sends it to the widget that has the focus; what
// the widget leaves goes on to its dialog.
inline void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// A double-click with the left button on line `row` of a shown list.
inline void doubleClickRow(QListWidget* list, int row)
{
    const QPointF at = list->visualItemRect(list->item(row)).center();
    QWidget* view = list->viewport();
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
}

// Whether `window` is a top-level window that the window system keeps with
// `owner`: above it, shown and found with it.
inline ::testing::AssertionResult ownedBy(const QWidget* window, const QWidget* owner)
{
    if (!window->isWindow())
        return ::testing::AssertionFailure() << "not a top-level window";
    // X11 window managers hear of the owner only for this type.
    if (window->windowType() != Qt::Dialog)
        return ::testing::AssertionFailure() << "not of the type whose owner is told";
    if (!(window->windowFlags() & Qt::WindowMinMaxButtonsHint))
        return ::testing::AssertionFailure() << "no minimise and maximise buttons";
    if (window->parentWidget() != owner)
        return ::testing::AssertionFailure() << "another parent";
    const QWindow* handle = window->windowHandle();
    if (!handle || !owner->windowHandle() || handle->transientParent() != owner->windowHandle())
        return ::testing::AssertionFailure() << "no transient parent";
    return ::testing::AssertionSuccess();
}

// The main window of a fresh run, with drive D and drive E mapped to empty
// media and a work directory of its own; dialogs are driven through `ui`.
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() : session(ui, drives(), work.path()), shell(session) {}

    void trigger(std::initializer_list<const char*> path)
    {
        QAction* action = findMenuAction(shell.menuBar(), path);
        ASSERT_NE(action, nullptr) << *std::prev(path.end());
        action->trigger();
    }

    // Chooses line `row` of drive D's catalogue as the current base.
    void chooseBase(int row = 0)
    {
        ui.onDialog("Escolha a Base", [row](ModalDialog& dialog) {
            control<QListWidget>(dialog, "Base")->setCurrentRow(row);
            control<QPushButton>(dialog, "OK")->click();
        });
        trigger({"&Base Textual", "Escolhe Base"});
    }

    // Builds the base on drive D and chooses it.
    void buildAndChooseBase(const medium::BaseInput& input)
    {
        std::string error;
        ASSERT_TRUE(medium::buildBase(d.path(), input, error)) << error;
        chooseBase();
        ASSERT_TRUE(session.app.currentBase);
    }

    std::string workText(const char* name) const { return readFile(session.workFile(name)); }

    // The messages shown so far, as "caption: text".
    std::vector<std::string> warnings() const
    {
        std::vector<std::string> out;
        for (const auto& m : ui.messages())
            out.push_back(m.caption + ": " + m.text);
        return out;
    }

    TempDir work, d, e;
    ScriptedUi ui;
    Session session;
    ShellWindow shell;

private:
    DriveMap drives()
    {
        DriveMap map;
        map.add('D', d.path());
        map.add('E', e.path());
        return map;
    }
};

}  // namespace tavu::test
