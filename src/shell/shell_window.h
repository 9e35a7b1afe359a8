#pragma once

#include "display/qt_result_window_manager.h"
#include "plot/qt_map_printer.h"
#include "shell/commands.h"

#include <QMainWindow>
#include <QPointer>

class QLabel;

namespace tavu {

class ManualWindow;
class MapWindow;
struct MapSession;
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
    // The status bar: the current base, the current table and the drive map.
    void buildStatusBar();
    void showCurrentEntries();
    void showDrives();
    void showManual();
    void showSearch();
    void showSearchList();
    void openStudyArea();
    void createTemporaryArea();
    void openMap(MapSession map);

    Session& session_;
    QLabel* baseStatus_ = nullptr;
    QLabel* tableStatus_ = nullptr;
    QLabel* driveStatus_ = nullptr;
    QLabel* leftOutStatus_ = nullptr;  // saved drives whose folder had gone at start
    QtResultWindowManager resultWindows_;
    QPointer<MapWindow> map_;
    QPointer<ManualWindow> manual_;
    QtMapPrinter printer_;
    // A temporary study area keeps the reference scale of the one before.
    double lastReferenceScale_ = 0;
};

}  // namespace tavu
