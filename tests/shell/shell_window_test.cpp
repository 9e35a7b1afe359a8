#include "platform/qt_dialog.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "shell/shell_window.h"
#include "support/qt_menu.h"
#include "support/qt_shell_fixture.h"
#include "support/temp_dir.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::findMenuAction;
using test::TempDir;
namespace fs = std::filesystem;

using ShellWindowTest = test::ShellFixture;

TEST_F(ShellWindowTest, IsTheMainWindowWithTheWholeMenu)
{
    EXPECT_EQ(shell.objectName(), "shell");
    EXPECT_EQ(shell.windowTitle(), "Tavu V1.2.1");
    EXPECT_EQ(shell.menuBar()->objectName(), "MenuShell");
    EXPECT_EQ(session.app.mainWindow, handleOf(&shell));
    std::initializer_list<const char*> paths[] = {
        {"&Base Textual", "Escolhe Base"},
        {"&Base Textual", "Base Corrente"},
        {"&Base Textual", "Pesquisa", "Paragrafo"},
        {"&Base Textual", "Pesquisa", "Formatado"},
        {"&Base Textual", "Pesquisa", "Espacial", "Cod.Mapa"},
        {"&Base Textual", "Pesquisa", "Espacial", "Coorden."},
        {"&Base Textual", "Pesquisa", "Espacial", "Mapa"},
        {"&Base Textual", "Exibe"},
        {"&Base Textual", "Pesquisas..."},
        {"Tabela", "Escolhe "},
        {"Tabela", "Tabela Corrente"},
        {"Tabela", "Pesquisa", "Na Tabela"},
        {"Tabela", "Pesquisa", "Espacial", "Cod.Mapa"},
        {"Tabela", "Pesquisa", "Espacial", "Coorden."},
        {"Tabela", "Pesquisa", "Espacial", "Mapa"},
        {"Tabela", "Exibe"},
        {"Tabela", "Pesquisas..."},
        {"A.Estudo", "Ativar Existente"},
        {"A.Estudo", "Temporaria", "Criar"},
        {"A.Estudo", "Temporaria", "Incorporar Temas"},
        {"A.Estudo", "Temporaria", "Salvar"},
        {"&Fim"},
        {"Ajuda", "Manual"},
        {"Ajuda", "Unidades..."},
        {"Ajuda", "Sobre o Tavu"},
    };
    for (const auto& path : paths)
        EXPECT_NE(findMenuAction(shell.menuBar(), path), nullptr) << *std::prev(path.end());
    const auto bar = shell.menuBar()->actions();
    ASSERT_EQ(bar.size(), 5);
    EXPECT_EQ(bar[3]->text(), "&Fim");
    EXPECT_EQ(bar[4]->text(), "Ajuda");
}

TEST_F(ShellWindowTest, RefusedCommandsWarnOwnedByTheMainWindow)
{
    struct Case {
        std::initializer_list<const char*> path;
        const char* text;
    } cases[] = {
        {{"&Base Textual", "Base Corrente"}, "Nenhuma Base Textual foi escolhida !"},
        {{"&Base Textual", "Pesquisa", "Formatado"}, "Voce antes deve escolher uma base!"},
        {{"&Base Textual", "Pesquisa", "Espacial", "Mapa"},
         "Voce antes deve escolher uma base ou\na base escolhida nao tem arquivo de coordenadas!"},
        {{"&Base Textual", "Exibe"}, "Faca uma pesquisa primeiro !"},
        {{"Tabela", "Tabela Corrente"}, "Nenhuma Tabela foi escolhida !"},
        {{"Tabela", "Pesquisa", "Espacial", "Coorden."}, "Voce antes deve escolher uma tabela!"},
    };
    for (const auto& c : cases) {
        ui.clear();
        trigger(c.path);
        ASSERT_EQ(ui.messages().size(), 1u) << c.text;
        const auto& m = ui.messages().front();
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.caption, "Tavu");
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_EQ(m.buttons, Buttons::Ok);
        EXPECT_EQ(m.owner, session.app.mainWindow);
        EXPECT_TRUE(ui.dialogsRun().empty()) << c.text;
    }
}

TEST_F(ShellWindowTest, StudyAreaCommandsAreRefusedWhileOneIsOpen)
{
    session.app.studyAreaOpen = 1;
    trigger({"A.Estudo", "Ativar Existente"});
    trigger({"A.Estudo", "Temporaria", "Criar"});
    trigger({"A.Estudo", "Temporaria", "Salvar"});
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, "Voce deve sai da area de estudo corrente !");
    EXPECT_EQ(ui.messages()[1].text, "Voce deve desativar a area de estudo corrente !");
}

TEST_F(ShellWindowTest, ExibeWithoutABaseOpensAnEmptyListAndShowsNothing)
{
    session.app.searchCount = 2;
    ASSERT_TRUE(appendHistory(session, 1, "D:\\tavu\\lorno\\GEOL", "AGUA"));
    int rows = -1;
    ui.onDialog("Exibir", [&rows](ModalDialog& dialog) {
        auto* list = dynamic_cast<QDialog&>(dialog).findChild<QListWidget*>("Informe qual a pesquisa :");
        ASSERT_NE(list, nullptr);
        rows = list->count();
        dynamic_cast<QDialog&>(dialog).findChild<QPushButton*>("OK")->click();
    });
    trigger({"&Base Textual", "Exibe"});
    EXPECT_EQ(ui.dialogsRun(), std::vector<std::string>{"Exibir"});
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ShellWindowTest, FimClosesTheWindowAndDeletesTheRunsResults)
{
    shell.show();
    session.app.searchCount = 2;
    test::writeFile(work / "restot.tmp", "x");
    test::writeFile(work / "T2.tmp", "x");
    test::writeFile(work / "pesq.arq", "x");
    trigger({"&Fim"});
    EXPECT_FALSE(shell.isVisible());
    for (const char* gone : {"restot.tmp", "T2.tmp", "pesq.arq"})
        EXPECT_FALSE(fs::exists(work / gone)) << gone;
}

}  // namespace
}  // namespace tavu
