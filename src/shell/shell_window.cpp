#include "shell/shell_window.h"

#include "display/qt_result_window_manager.h"
#include "display/result_windows.h"
#include "platform/qt_dialog.h"
#include "platform/qt_menu.h"
#include "platform/qt_text.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "platform/cp1252.h"
#include "platform/qt_saved_drives.h"
#include "shell/about_text.h"
#include "shell/base_chooser_dialog.h"
#include "shell/current_base_dialog.h"
#include "shell/current_table_dialog.h"
#include "shell/drives_dialog.h"
#include "shell/manual_window.h"
#include "shell/search_list_dialog.h"
#include "shell/shell_menu.h"
#include "shell/show_search_dialog.h"
#include "shell/start_stop.h"
#include "shell/table_chooser_dialog.h"
#include "studyarea/map_window.h"
#include "studyarea/study_area_chooser_dialog.h"
#include "studyarea/temporary_area_dialog.h"
#include "tables/spatial_search_window.h"
#include "tables/table_search_window.h"
#include "textsearch/text_search_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>
#include <vector>

namespace tavu {

ShellWindow::ShellWindow(Session& session)
    : session_(session), resultWindows_(session), printer_(session)
{
    session_.resultWindowOpener = &resultWindows_;
    setObjectName("shell");
    setWindowTitle("Tavu V1.2.1");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    buildMenu();
    buildStatusBar();
    session_.app.mainWindow = handleOf(this);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        session_.app.colourDepth = screen->depth();
}

ShellWindow::~ShellWindow()
{
    session_.resultWindowOpener = nullptr;
}

void ShellWindow::buildMenu()
{
    fillMenuBar(menuBar(), "MenuShell", shellMenu(), this,
                [this](Command command) { runCommand(command); });
}

void ShellWindow::buildStatusBar()
{
    auto label = [this](const char* name) {
        auto* shown = new QLabel(statusBar());
        shown->setObjectName(QString::fromLatin1(name));
        statusBar()->addWidget(shown);
        return shown;
    };
    baseStatus_ = label("Base");
    tableStatus_ = label("Tabela");
    driveStatus_ = label("Drives");
    leftOutStatus_ = label("UnidadesAusentes");
    showDrives();
    showCurrentEntries();
}

void ShellWindow::showDrives()
{
    QStringList drives;
    for (char letter : session_.drives.letters()) {
        const auto directory = session_.drives.directoryOf(letter).value_or(std::filesystem::path());
        drives << QChar::fromLatin1(letter) + QStringLiteral("=") +
                      QString::fromStdString(directory.string());
    }
    QString text = QStringLiteral("Drives: ") + drives.join(QLatin1Char(' '));
    if (session_.driveSource == DriveSource::Demo)
        text += QStringLiteral(" (o demo, por nenhuma unidade ter sido informada)");
    driveStatus_->setText(text);
    QStringList gone;
    for (const std::string& drive : session_.drivesLeftOut)
        gone << QString::fromStdString(drive);
    leftOutStatus_->setText(
        QStringLiteral("Unidades salvas deixadas de fora (a pasta nao existe): ") +
        gone.join(QLatin1Char(' ')));
    leftOutStatus_->setVisible(!gone.isEmpty());
}

void ShellWindow::showCurrentEntries()
{
    const AppState& app = session_.app;
    baseStatus_->setText(app.currentBase ? toQt("Base: " + app.currentBase->code + " (" +
                                                app.currentBase->directory() + ")")
                                         : QStringLiteral("Base: nenhuma"));
    tableStatus_->setText(app.currentTable
                              ? toQt("Tabela: " + app.currentTable->table + " (" +
                                     app.currentTable->database + ", " + app.currentTable->path +
                                     ")")
                              : QStringLiteral("Tabela: nenhuma"));
}

void ShellWindow::runCommand(Command command)
{
    // The choosers change the current base and table: the status bar follows.
    struct AfterCommand {
        ShellWindow& window;
        ~AfterCommand() { window.showCurrentEntries(); }
    } after{*this};

    if (auto refusal = refusalOf(command, session_.app)) {
        session_.ui.warn(session_.app.mainWindow, *refusal, "Tavu");
        return;
    }
    switch (command) {
    case Command::ChooseBase: {
        BaseChooserDialog dialog(session_, this);
        session_.ui.runDialog(dialog);
        break;
    }
    case Command::CurrentBase: {
        CurrentBaseDialog dialog(*session_.app.currentBase, this);
        session_.ui.runDialog(dialog);
        break;
    }
    case Command::ChooseTable: {
        TableChooserDialog dialog(session_, this);
        session_.ui.runDialog(dialog);
        break;
    }
    case Command::CurrentTable: {
        CurrentTableDialog dialog(*session_.app.currentTable, this);
        session_.ui.runDialog(dialog);
        break;
    }
    case Command::ShowSearchFromBase:
    case Command::ShowSearchFromTable:
        showSearch();
        break;
    case Command::SearchList:
        showSearchList();
        break;
    case Command::Quit:
        close();
        break;
    // The rectangle is dragged on the map window; without one nothing starts.
    case Command::BaseMapSearch:
        if (map_)
            map_->baseRectangle();
        break;
    case Command::TableMapSearch:
        if (map_)
            map_->tableRectangle();
        break;
    case Command::ParagraphSearch:
        runParagraphSearch(session_, this);
        break;
    case Command::FieldSearch:
        runFieldSearch(session_, this);
        break;
    case Command::BaseSheetSearch:
        searchBySheetCode(session_, this, 'T');
        break;
    case Command::BaseCoordinateSearch:
        searchByCoordinates(session_, this, 'T');
        break;
    case Command::TableSearch:
        runTableSearch(session_, this);
        break;
    case Command::TableSheetSearch:
        searchBySheetCode(session_, this, 'R');
        break;
    case Command::TableCoordinateSearch:
        searchByCoordinates(session_, this, 'R');
        break;
    case Command::OpenStudyArea:
        openStudyArea();
        break;
    case Command::CreateTemporaryArea:
        createTemporaryArea();
        break;
    case Command::AddThemes:
    case Command::SaveTemporaryArea:
        break;
    case Command::Manual:
        showManual();
        break;
    case Command::Drives: {
        DrivesDialog dialog(session_, userSettingsFile(), this);
        if (session_.ui.runDialog(dialog) == QDialog::Accepted)
            showDrives();
        break;
    }
    case Command::About:
        session_.ui.message(session_.app.mainWindow, aboutText(session_.installation.demoMedium),
                            "Sobre o Tavu", Icon::Information, Buttons::Ok);
        break;
    }
}

void ShellWindow::showManual()
{
    const std::filesystem::path& guide = session_.installation.guide;
    std::error_code ec;
    if (guide.empty() || !std::filesystem::is_regular_file(guide, ec)) {
        session_.ui.warn(session_.app.mainWindow,
                         "O manual nao foi encontrado" +
                             (guide.empty() ? std::string() : ": " + utf8ToCp1252(guide.string())) +
                             " !",
                         "Manual");
        return;
    }
    if (!manual_)
        manual_ = new ManualWindow(guide, this);
    manual_->show();
    manual_->raise();
    manual_->activateWindow();
}

void ShellWindow::showSearch()
{
    ShowSearchDialog dialog(session_, this);
    if (session_.ui.runDialog(dialog) != QDialog::Accepted)
        return;
    session_.openResultWindow(historySearchNumber(session_, session_.app.shownSearchPosition + 1));
}

void ShellWindow::showSearchList()
{
    SearchListDialog dialog(session_, this);
    if (session_.ui.runDialog(dialog) == QDialog::Accepted && dialog.chosen())
        showStoredSearch(session_, *dialog.chosen(), session_.app.mainWindow);
}

void ShellWindow::openStudyArea()
{
    StudyAreaChooserDialog dialog(session_, this);
    if (session_.ui.runDialog(dialog) != QDialog::Accepted)
        return;
    if (auto map = dialog.takeChoice())
        openMap(std::move(*map));
}

void ShellWindow::createTemporaryArea()
{
    TemporaryAreaDialog dialog(session_, lastReferenceScale_, this);
    if (session_.ui.runDialog(dialog) != QDialog::Accepted)
        return;
    if (auto map = dialog.takeChoice())
        openMap(std::move(*map));
}

void ShellWindow::openMap(MapSession map)
{
    lastReferenceScale_ = map.area.referenceScale;
    map_ = openMapWindow(session_, this, std::move(map));
    if (map_)
        map_->setPrinter(&printer_);
}

void ShellWindow::closeEvent(QCloseEvent* event)
{
    shutdownSession(session_);
    event->accept();
}

}  // namespace tavu
