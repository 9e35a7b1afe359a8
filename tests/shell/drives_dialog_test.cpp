#include "platform/qt_saved_drives.h"
#include "shell/manual_window.h"
#include "support/qt_shell_fixture.h"
#include "support/scoped_env.h"

#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;
using test::TempDir;
namespace fs = std::filesystem;

// The main window with its settings in a directory of the test's own.
class DrivesDialogTest : public test::ShellFixture {
protected:
    fs::path settingsFile() const { return config.path() / "tavu" / "tavu.conf"; }

    // Runs "Unidades" with `edit` applied to its table, then "OK"; whether it
    // closed accepted.
    bool runDrives(const std::function<void(QTableWidget*, ModalDialog&)>& edit)
    {
        bool accepted = false;
        ui.onDialog("Unidades", [&](ModalDialog& dialog) {
            auto* table = control<QTableWidget>(dialog, "Unidades");
            edit(table, dialog);
            control<QPushButton>(dialog, "OK")->click();
            accepted = dialog.outcome() == QDialog::Accepted;
        });
        trigger({"Ajuda", "Unidades..."});
        return accepted;
    }

    TempDir config;
    test::ScopedEnv xdg{"XDG_CONFIG_HOME", config.path().c_str()};
};

TEST_F(DrivesDialogTest, RefusesBadLinesWithAMessageAndSavesNothing)
{
    TempDir unreadableParent;
    const std::string gone = (d.path() / "gone").string();
    struct Case {
        int row, column;
        std::string text;
        std::string message;
    } cases[] = {
        {1, 0, "1", "A unidade '1' nao e uma letra de A a Z !"},
        {1, 0, "EF", "A unidade 'EF' nao e uma letra de A a Z !"},
        {1, 0, "", "A unidade '' nao e uma letra de A a Z !"},
        {1, 0, "d", "A unidade D aparece mais de uma vez !"},
        {1, 1, "", "Informe a pasta da unidade E !"},
        {1, 1, gone, "A pasta " + gone + " da unidade E nao existe ou nao pode ser lida !"},
    };
    for (const Case& c : cases) {
        ui.clear();
        const bool accepted = runDrives([&](QTableWidget* table, ModalDialog&) {
            ASSERT_EQ(table->rowCount(), 2);
            table->item(c.row, c.column)->setText(QString::fromStdString(c.text));
        });
        EXPECT_FALSE(accepted) << c.message;
        ASSERT_EQ(ui.messages().size(), 1u) << c.message;
        EXPECT_EQ(ui.messages()[0].caption, "Unidades");
        EXPECT_EQ(ui.messages()[0].text, c.message);
        EXPECT_FALSE(fs::exists(settingsFile())) << c.message;
        EXPECT_EQ(session.drives.letters(), (std::vector<char>{'D', 'E'})) << c.message;
    }
    ui.clear();
    EXPECT_FALSE(runDrives([](QTableWidget* table, ModalDialog& dialog) {
        table->selectRow(0);
        control<QPushButton>(dialog, "Remover")->click();
        table->selectRow(0);
        control<QPushButton>(dialog, "Remover")->click();
    }));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Informe ao menos uma unidade !");
}

TEST_F(DrivesDialogTest, OkSavesTheMapAndEveryChooserOffersItAtOnce)
{
    TempDir other, added;
    ui.chooseNext(other.path().string());  // "Alterar..." on E
    ui.chooseNext(added.path().string());  // "Adicionar"
    ASSERT_TRUE(runDrives([](QTableWidget* table, ModalDialog& dialog) {
        table->selectRow(1);
        control<QPushButton>(dialog, "Alterar...")->click();
        control<QPushButton>(dialog, "Adicionar")->click();
        ASSERT_EQ(table->rowCount(), 3);
        EXPECT_EQ(table->item(2, 0)->text(), "F");  // the first free letter from D
        table->selectRow(0);
        control<QPushButton>(dialog, "Remover")->click();
    }));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(session.drives.letters(), (std::vector<char>{'E', 'F'}));
    EXPECT_EQ(*session.drives.directoryOf('E'), other.path());
    EXPECT_EQ(session.baseChooserDrives.letters, (std::vector<char>{'E', 'F'}));
    EXPECT_EQ(session.tableChooserDrives.letters, (std::vector<char>{'E', 'F'}));
    EXPECT_EQ(session.studyAreaChooserDrives.letters, (std::vector<char>{'E', 'F'}));
    const auto* status = shell.statusBar()->findChild<QLabel*>("Drives");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QString::fromStdString("Drives: E=" + other.path().string() +
                                                     " F=" + added.path().string()));
    EXPECT_FALSE(shell.statusBar()->findChild<QLabel*>("UnidadesAusentes")->isVisibleTo(&shell));

    // The next start, tavu's or tavu-cli's, reads the same mapping.
    const auto saved = readSavedDrives(userSettingsFile());
    ASSERT_EQ(userSettingsFile(), settingsFile());
    const StartingDrives start = startingDrives({}, nullptr, saved, d.path());
    EXPECT_EQ(start.source, DriveSource::Saved);
    EXPECT_EQ(start.map.letters(), (std::vector<char>{'E', 'F'}));
    EXPECT_EQ(*start.map.directoryOf('F'), added.path());
}

TEST_F(DrivesDialogTest, TheStatusBarSaysWhenTheDemoWasMappedAndWhichSavedDrivesWereLeftOut)
{
    session.driveSource = DriveSource::Demo;
    session.drivesLeftOut = {"E=/media/gone"};
    ShellWindow started(session);
    const auto* drives = started.statusBar()->findChild<QLabel*>("Drives");
    const auto* gone = started.statusBar()->findChild<QLabel*>("UnidadesAusentes");
    ASSERT_NE(drives, nullptr);
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(drives->text().endsWith(" (o demo, por nenhuma unidade ter sido informada)"))
        << drives->text().toStdString();
    EXPECT_TRUE(gone->isVisibleTo(&started));
    EXPECT_EQ(gone->text(), "Unidades salvas deixadas de fora (a pasta nao existe): E=/media/gone");
}

TEST_F(DrivesDialogTest, AboutNamesTheVersionAndTheDemosSourcesAndManualShowsTheGuide)
{
    TempDir installed;
    test::writeFile(installed / "demo/tavu/aest/BRASIL/notas.txt",
                    "BRASIL: area.\r\n\r\nFontes dos dados:\r\n- Litoral: GSHHG; licenca LGPL-3.\r\n"
                    "\r\nFim das notas.\r\n");
    test::writeFile(installed / "README.md", "# Tavu\n\nO guia do usuario.\n");
    session.installation.demoMedium = installed / "demo";
    session.installation.guide = installed / "README.md";

    trigger({"Ajuda", "Sobre o Tavu"});
    ASSERT_EQ(ui.messages().size(), 1u);
    const auto& about = ui.messages()[0];
    EXPECT_EQ(about.caption, "Sobre o Tavu");
    EXPECT_EQ(about.icon, Icon::Information);
    EXPECT_NE(about.text.find("Tavu V1.2.1"), std::string::npos);
    EXPECT_NE(about.text.find("fortunes-br; licenca\n  GPL-2 ou posterior."), std::string::npos);
    EXPECT_NE(about.text.find("- Litoral: GSHHG; licenca LGPL-3.\n"), std::string::npos);
    EXPECT_EQ(about.text.find("Fim das notas"), std::string::npos);

    trigger({"Ajuda", "Manual"});
    auto* manual = shell.findChild<ManualWindow*>("Manual");
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    EXPECT_TRUE(manual->toPlainText().contains("O guia do usuario."));
    manual->close();

    ui.clear();
    session.installation.guide = installed / "none.md";
    trigger({"Ajuda", "Manual"});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "O manual nao foi encontrado: " + (installed / "none.md").string() + " !");
}

}  // namespace
}  // namespace tavu
