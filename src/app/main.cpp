#include "app/app_options.h"
#include "app/qt_app_icon.h"
#include "platform/qt_ui.h"
#include "session/session.h"
#include "shell/shell_window.h"
#include "shell/start_stop.h"

#include <QApplication>
#include <QScreen>
#include <filesystem>

int main(int argc, char** argv)
{
    auto options = tavu::parseAppOptions(argc, argv, "tavu");
    if (options.exitCode)
        return *options.exitCode;

    QApplication app(argc, argv);
    app.setWindowIcon(tavu::tavuIcon());
    tavu::QtUi ui;
    tavu::Session session(ui, options.drives, std::filesystem::current_path());
    tavu::clearWorkFilesAtStart(session);

    tavu::ShellWindow shell(session);
    // Without a window manager nothing would maximise the window.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        shell.setGeometry(screen->availableGeometry());
    shell.showMaximized();
    return app.exec();
}
