#include "app/app_options.h"
#include "app/display_check.h"
#include "app/escaped_exceptions.h"
#include "app/qt_app_icon.h"
#include "app/qt_guarded_application.h"
#include "app/qt_translations.h"
#include "platform/qt_ui.h"
#include "platform/work_dir_lock.h"
#include "session/session.h"
#include "shell/shell_window.h"
#include "shell/start_stop.h"

#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    return tavu::runCatchingEscapes("tavu", std::cerr, [&] {
        auto options = tavu::parseAppOptions(argc, argv, "tavu");
        if (options.exitCode)
            return *options.exitCode;
        // Qt would abort with the list of its platform plugins.
        if (auto missing = tavu::missingDisplayMessage(std::getenv("QT_QPA_PLATFORM"),
                                                       std::getenv("DISPLAY"),
                                                       std::getenv("WAYLAND_DISPLAY"))) {
            std::cerr << *missing << '\n';
            return 1;
        }

        tavu::QtUi ui;  // outlives the application, which reports through it
        tavu::GuardedApplication app(argc, argv, ui);
        app.setWindowIcon(tavu::tavuIcon());
        tavu::loadQtTranslations();
        tavu::Session session(ui, options.drives, std::filesystem::current_path());
        const tavu::WorkDirLock lock(session.workDir);
        if (!tavu::claimWorkDirectory(session, lock.state()))
            return 0;
        tavu::clearWorkFilesAtStart(session);

        tavu::ShellWindow shell(session);
        // Without a window manager nothing would maximise the window.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            shell.setGeometry(screen->availableGeometry());
        shell.showMaximized();
        return app.exec();
    });
}
