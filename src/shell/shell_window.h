#pragma once

#include "display/qt_result_window_manager.h"
#include "shell/commands.h"

#include <QMainWindow>

namespace tavu {

struct Session;

// The main window: its menu turns every command into a call of the subsystem
// that serves it, once the command's precondition holds.
class ShellWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ShellWindow(Session& session);
    ~ShellWindow() override;

    void runCommand(Command command);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void showSearch();

    Session& session_;
    QtResultWindowManager resultWindows_;
};

}  // namespace tavu
