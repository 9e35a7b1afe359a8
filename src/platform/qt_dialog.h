#pragma once

#include "platform/qt_text.h"
#include "platform/ui.h"

#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace tavu {

// A window handle for a widget; always taken through QWidget* so it converts back.
inline WindowHandle handleOf(const QWidget* widget)
{
    return WindowHandle{static_cast<const void*>(widget)};
}

inline QWidget* widgetOf(WindowHandle handle)
{
    return const_cast<QWidget*>(static_cast<const QWidget*>(handle.id));
}

// The width at which a window's title bar shows its whole title: the title in
// the application's font, with room for the window system's icon and buttons,
// never wider than the screen.
int widthShowingTitle(const QWidget* window);

// Base of every dialog: run through Ui::runDialog, so tests can drive it.
class DialogBase : public QDialog, public ModalDialog {
public:
    DialogBase(QWidget* owner, const char* title) : QDialog(owner)
    {
        setWindowTitle(QString::fromLatin1(title));
        setObjectName(windowTitle());
    }

    std::string title() const override { return fromQt(windowTitle()); }
    int runModal() override { return exec(); }
    int outcome() const override { return result(); }
    WindowHandle handle() const { return handleOf(this); }

protected:
    // Polished just before the first show, when every derived part has set
    // its own minimum: only then can the title widen it.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            setMinimumWidth(std::max(minimumWidth(), widthShowingTitle(this)));
        return QDialog::event(event);
    }
};

}  // namespace tavu
