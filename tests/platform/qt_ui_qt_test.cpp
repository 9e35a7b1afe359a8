#include "platform/qt_dialog.h"
#include "platform/qt_ui.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::TempDir;

// Runs `answer` on the modal window that opens next, once it is up.
template <typename Modal>
void whenOpen(std::function<void(Modal&)> answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget* open = QApplication::activeModalWidget();
        auto* modal = qobject_cast<Modal*>(open);
        if (!modal) {
            ADD_FAILURE() << "not the modal window expected";
            if (open)
                open->close();  // so that the test ends
            return;
        }
        answer(*modal);
    });
}

class QtUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings and the documents of the tests, not the user's.
        home_ = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(home.path().string()));
        std::filesystem::create_directory(home.path() / "Documents");
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QStringLiteral("tavu"), QStringLiteral("tavu")).clear();
    }
    void TearDown() override
    {
        QSettings(QStringLiteral("tavu"), QStringLiteral("tavu")).clear();
        QStandardPaths::setTestModeEnabled(false);
        qputenv("HOME", home_);
    }

    static QString native(const std::filesystem::path& path)
    {
        return QString::fromStdString(path.string());
    }

    QtUi ui;
    TempDir home, folder;

private:
    QByteArray home_;
};

TEST_F(QtUiTest, TheSaveDialogTellsWhichFilterWasChosenAndTakesItsExtension)
{
    const std::vector<FileFilter> filters{{"Qualquer Arquivo (*.txt) ", "*.txt"},
                                          {"Arquivo CSV (*.csv)", "*.csv"}};
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.defaultSuffix(), "txt");
        // What choosing the second line of "Arquivos do tipo" does.
        dialog.selectNameFilter(dialog.nameFilters().at(1));
        emit dialog.filterSelected(dialog.nameFilters().at(1));
        EXPECT_EQ(dialog.defaultSuffix(), "csv");
        dialog.selectFile(native(folder.path() / "saida.csv"));
        static_cast<QDialog&>(dialog).accept();
    });
    const auto choice = ui.chooseSaveFile({}, "Salva Dados - Tabela", filters, "txt");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->filter, 1u);
    EXPECT_EQ(choice->path, (folder.path() / "saida.csv").string());
}

TEST_F(QtUiTest, TheSaveDialogSavesAsksBeforeReplacingAndRemembersFolderAndEncoding)
{
    const std::vector<FileFilter> filters{{"Qualquer Arquivo (*.txt) ", "*.txt"}};
    const QString documents = native(home.path() / "Documents");
    const std::filesystem::path chosen = folder.path() / "saida.txt";

    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Salva Dados - Arquivo");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(documents).absolutePath());
        auto* encoding = dialog.findChild<QComboBox*>("Codificacao");
        ASSERT_NE(encoding, nullptr);
        EXPECT_EQ(encoding->currentText(), "Windows-1252") << "the default";
        encoding->setCurrentText("UTF-8");
        dialog.selectFile(native(chosen));
        static_cast<QDialog&>(dialog).accept();  // as the dialog's own button does
    });
    EXPECT_EQ(ui.chooseSaveFile({}, "Salva Dados - Arquivo", filters, "txt"),
              (SaveChoice{chosen.string(), TextEncoding::Utf8}));

    // The file exists now: replacing it is asked first; "No" keeps the dialog open.
    test::writeFile(chosen, "antes");
    bool asked = false;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(QDir(dialog.directory()).absolutePath(), native(folder.path()));
        EXPECT_EQ(dialog.findChild<QComboBox*>("Codificacao")->currentText(), "UTF-8");
        dialog.selectFile(native(chosen));
        whenOpen<QMessageBox>([&](QMessageBox& box) {
            asked = true;
            box.button(QMessageBox::No)->click();
        });
        static_cast<QDialog&>(dialog).accept();  // as the dialog's own button does
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    EXPECT_EQ(ui.chooseSaveFile({}, "Salva Coordenadas", filters, "txt"), std::nullopt);
    EXPECT_TRUE(asked);

    // The open dialog starts in the same last folder and wants an existing file.
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(QDir(dialog.directory()).absolutePath(), native(folder.path()));
        dialog.reject();
    });
    EXPECT_EQ(ui.chooseFile({}, {{"Bitmap (*.bmp)", "*.bmp"}}, "bmp"), std::nullopt);
}

TEST_F(QtUiTest, TheWindowTheUserWasInIsActiveAgainAfterAMessageOwnedByAnother)
{
    QMainWindow main, user;
    main.show();
    user.show();
    user.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &user);

    whenOpen<QMessageBox>([](QMessageBox& box) {
        box.activateWindow();
        QCoreApplication::processEvents();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(ui.message(handleOf(&main), "Nada", "Tavu", Icon::Exclamation, Buttons::Ok),
              Answer::Ok);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &user);
}

}  // namespace
}  // namespace tavu
