#include "app/app_options.h"
#include "app/escaped_exceptions.h"
#include "app/qt_app_icon.h"
#include "app/qt_guarded_application.h"
#include "platform/qt_ui.h"
#include "session/session.h"
#include "shell/shell_window.h"
#include "shell/start_stop.h"

#include <QScreen>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    return tavu::runCatchingEscapes("tavu", std::cerr, [&] {
        auto options = tavu::parseAppOptions(argc, argv, "tavu");
        if (options.exitCode)
            return *options.exitCode;

        tavu::QtUi ui;  // outlives the application, which reports through it
        tavu::GuardedApplication app(argc, argv, ui);
        app.setWindowIcon(tavu::tavuIcon());
        tavu::Session session(ui, options.drives, std::filesystem::current_path());
        tavu::clearWorkFilesAtStart(session);

        tavu::ShellWindow shell(session);
        // Without a window manager nothing would maximise the window.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            shell.setGeometry(screen->availableGeometry());
        shell.showMaximized();
        return app.exec();
    });
}
