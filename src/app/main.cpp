#include "app/app_options.h"
#include "app/display_check.h"
#include "app/escaped_exceptions.h"
#include "app/qt_app_icon.h"
#include "app/qt_guarded_application.h"
#include "app/qt_program_place.h"
#include "app/qt_translations.h"
#include "platform/cp1252.h"
#include "platform/private_work_dir.h"
#include "platform/qt_ui.h"
#include "platform/user_dirs.h"
#include "platform/work_dir_lock.h"
#include "platform/work_directory.h"
#include "session/session.h"
#include "shell/shell_window.h"
#include "shell/start_stop.h"

#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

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
        std::error_code ec;
        if (options.workDir && !std::filesystem::is_directory(*options.workDir, ec)) {
            std::cerr << "tavu: no directory " << options.workDir->string() << " for --work-dir\n";
            return 2;
        }

        tavu::QtUi ui;  // outlives the application, which reports through it
        tavu::GuardedApplication app(argc, argv, ui);
        app.setWindowIcon(tavu::tavuIcon());
        tavu::loadQtTranslations();
        const tavu::ProgramPlace place = tavu::findProgramPlace(options);
        // One message at start for what cannot be written; the run goes on.
        std::string problems;
        tavu::WorkDirectory work =
            tavu::chooseWorkDirectory(options.workDir, place.installation, tavu::userStateDirectory());
        std::unique_ptr<tavu::PrivateWorkDir> privateDir;
        if (work.path.empty()) {
            privateDir = std::make_unique<tavu::PrivateWorkDir>("tavu");
            if (privateDir->path().empty()) {
                std::cerr << "tavu: cannot make a work directory in the temporary directory\n";
                return 1;
            }
            work.path = privateDir->path();
            problems = work.problem + ".\nAs pesquisas desta sessao ficam em " +
                       tavu::utf8ToCp1252(work.path.string()) + ", apagado ao sair.";
        }
        std::string configProblem;
        if (!tavu::usableDirectory(tavu::userConfigDirectory(), configProblem))
            problems += (problems.empty() ? "" : "\n\n") + configProblem +
                        ".\nAs unidades escolhidas em \"Unidades\" nao poderao ser salvas.";

        tavu::Session session(ui, place.drives.map, work.path);
        session.currentDirectory = std::filesystem::current_path(ec);
        session.configDirs = place.configDirs;
        session.installation = place.installation;
        session.driveSource = place.drives.source;
        session.drivesLeftOut = place.drives.leftOut;
        const tavu::WorkDirLock lock(session.workDir);
        if (!tavu::claimWorkDirectory(session, lock.state()))
            return 0;
        if (!problems.empty())
            ui.warn({}, problems, "Tavu");
        tavu::clearWorkFilesAtStart(session);

        tavu::ShellWindow shell(session);
        // Without a window manager nothing would maximise the window.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            shell.setGeometry(screen->availableGeometry());
        shell.showMaximized();
        return app.exec();
    });
}
