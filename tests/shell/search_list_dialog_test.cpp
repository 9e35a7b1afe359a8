/*
 * Opens the list of the run's searches from the shell's menus and works it as a user would,
 * reading its rows and then leaving by "Volta" or showing one with "Exibe". The fixture stores
 * five searches over two textual bases and one table before each test. The helper that runs the
 * dialog returns the rows it saw, and the tests then look at the result windows or warnings left
 * behind. The media must exist before a search can be shown, which the last test turns round by
 * removing them.
 */
#include "shell/search_list_dialog.h"

#include "display/display_bases.h"
#include "display/document_window.h"
#include "display/table_window.h"
#include "results/search_protocol.h"
#include "support/qt_shell_fixture.h"
#include "support/table_result.h"

#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;

// One search of each kind on GEOL, a table search, and a search of HIDR.
class SearchListTest : public test::ShellFixture {
protected:
    SearchListTest()
    {
        test::buildGeol(d.path());
        test::buildHidr(d.path());
        test::writeTableMedium(d.path());
        const std::string geol = "D:\\tavu\\lorno\\GEOL";
        store(1, geol, "AGUA E RIO", {1, 3});
        store(2, geol, "ANO:  >  1980", {1, 2, 3});
        store(3, geol, "-48.000000.4_<=_long_<=_-46.000000.4_E_-24.000000.4_<=_lat_-22.000000.4",
              {1});
        // Search 4 gets its history line apart from its result, and its directory is the table's
        // file, not a base: the list shows CAD for D:\tabs\CAD.db.
        test::storeTableResult(session, 4);
        EXPECT_TRUE(appendHistory(session, 4, "D:\\tabs\\CAD.db", "ANO >  1980"));
        store(5, "D:\\tavu\\lorno\\HIDR", "RIO", {1});
        // Opening the list depends on this count: at 0 the command warns instead.
        session.app.searchCount = 5;
    }

    void store(std::int32_t number, const std::string& directory, const std::string& line,
               std::vector<std::int32_t> documents)
    {
        // A row needs both records under the same number: the line goes to the history, the
        // documents to the result, where {1, 3} gives "2" in the last column.
        EXPECT_TRUE(appendHistory(session, number, directory, line));
        EXPECT_TRUE(appendResult(session, number, 'T', directory, "", "", documents));
    }

    // Opens "Pesquisas", takes its rows and chooses line `row` with "Exibe"
    // (none when -1: "Volta").
    std::vector<QStringList> chooseFromList(int row)
    {
        std::vector<QStringList> shown;
        // Set before the trigger, because the command runs the dialog and this handler plays the
        // user.
        ui.onDialog("Pesquisas", [&shown, row](ModalDialog& dialog) {
            auto* list = control<QTreeWidget>(dialog, "Pesquisas");
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int c = 0; c < list->columnCount(); ++c)
                    cells << list->topLevelItem(i)->text(c);
                shown.push_back(cells);
            }
            if (row < 0) {
                control<QPushButton>(dialog, "Volta")->click();
                return;
            }
            list->setCurrentItem(list->topLevelItem(row));
            control<QPushButton>(dialog, "Exibe")->click();
        });
        trigger({"Tabela", "Pesquisas..."});
        // Delivers what the choice posted, so a caller can look for the result window at once.
        QCoreApplication::sendPostedEvents();
        return shown;
    }
};

TEST_F(SearchListTest, ListsEverySearchOfTheRunWithItsKind)
{
    // The three GEOL searches are stored by the same calls, so the kind is told from the line:
    // plain words, a field with a colon, or a box of coordinates.
    const std::vector<QStringList> expected = {
        {"1", "Paragrafo", "GEOL", "AGUA E RIO", "2"},
        {"2", "Formatado", "GEOL", "ANO:  >  1980", "3"},
        {"3", "Espacial", "GEOL",
         "-48.000000.4_<=_long_<=_-46.000000.4_E_-24.000000.4_<=_lat_-22.000000.4", "1"},
        {"4", "Tabela", "CAD", "ANO >  1980", "3"},
        {"5", "Paragrafo", "HIDR", "RIO", "1"},
    };
    EXPECT_EQ(chooseFromList(-1), expected);
    EXPECT_TRUE(shell.findChildren<QWidget*>("Classe2").isEmpty());
    EXPECT_TRUE(shell.findChildren<QWidget*>("DispTab").isEmpty());

    // Reached from both menus, and refused before the first search.
    session.app.searchCount = 0;
    trigger({"&Base Textual", "Pesquisas..."});
    EXPECT_EQ(warnings(), std::vector<std::string>{"Tavu: Faca uma pesquisa primeiro !"});
}

TEST_F(SearchListTest, ExibeOpensATableSearchAndASearchOfAnotherBase)
{
    // Rows count from 0, so row 3 is search 4.
    chooseFromList(3);
    const auto tables = shell.findChildren<TableWindow*>("DispTab");
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables.front()->windowTitle(), "Pesquisa: 4 Tabela: CAD No.Linhas: 3");

    // HIDR is not the current base (none is): its window opens all the same.
    chooseFromList(4);
    const auto documents = shell.findChildren<DocumentWindow*>("Classe2");
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents.front()->windowTitle(), "Pesquisa: 5     Base: HIDR      Doc.: 1 de 1 ");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(session.app.resultWindows.size(), 2u);
}

TEST_F(SearchListTest, ASearchWhoseMediumIsGoneAsksForIt)
{
    // The searches stay in the list while their files are gone, so the failure comes at "Exibe",
    // once for each.
    std::filesystem::remove_all(medium::baseDirectoryPath(d.path(), "HIDR"));
    std::filesystem::remove(d / "tabs" / "CAD.db");
    chooseFromList(4);  // Cancel by default
    chooseFromList(3);
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{"Base Textual: Base inexistente nesta MIDIA.\nColoque a Base : HIDR",
                                        "Tabela: Banco inexistente nesta MIDIA.\nColoque a Banco : CAD.DB"}));
    EXPECT_TRUE(session.app.resultWindows.empty());
}

}  // namespace
}  // namespace tavu
