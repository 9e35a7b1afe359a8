#include "display/result_windows.h"

#include "platform/scripted_ui.h"
#include "session/session.h"
#include "support/recording_map.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavu {
namespace {

using test::RecordingMap;
using test::TempDir;

class ResultWindowsTest : public ::testing::Test {
protected:
    ResultWindowsTest() : session(ui, DriveMap{}, work.path())
    {
        session.app.mainWindow = WindowHandle{&session};
        const std::int32_t found[] = {3, 8};
        EXPECT_TRUE(appendResult(session, 1, 'T', "D:\\tavu\\lorno\\GEOL", "", "", found));
    }

    // A window handle that stands for window k.
    WindowHandle window(int k) const { return WindowHandle{handles + k}; }
    void open(int k)
    {
        auto result = resultToShow(session, 1);
        ASSERT_TRUE(result);
        registerDocumentWindow(session.app, window(k), window(100 + k), *result);
    }
    std::vector<WindowHandle> openWindows() const
    {
        std::vector<WindowHandle> out;
        for (const auto& slot : session.app.resultWindows)
            out.push_back(slot.window);
        return out;
    }

    TempDir work;
    ScriptedUi ui;
    Session session;
    char handles[200]{};
};

TEST_F(ResultWindowsTest, TheSixthWindowIsRefusedUntilOneCloses)
{
    for (int k = 1; k <= 5; ++k)
        open(k);
    EXPECT_FALSE(resultToShow(session, 1));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Limite de pesquisas exibidas ja atingido!");
    EXPECT_EQ(ui.messages()[0].caption, "Exibir");
    EXPECT_EQ(ui.messages()[0].owner, session.app.mainWindow);
    EXPECT_EQ(session.app.resultWindows.size(), 5u);

    closeResultWindow(session.app, window(4));
    open(6);
    EXPECT_EQ(openWindows(), (std::vector{window(1), window(2), window(3), window(5), window(6)}));
}

TEST_F(ResultWindowsTest, AnAbsentSearchOpensNothingAfterItsWarning)
{
    EXPECT_FALSE(resultToShow(session, 2));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Numero de pesquisa invalido ! ");
}

TEST_F(ResultWindowsTest, ASlotHoldsTheStateOfItsWindowAndClosingKeepsTheOthersInOrder)
{
    for (int k = 1; k <= 3; ++k)
        open(k);
    const DocumentWindowState& state = findResultWindow(session.app, window(2))->document;
    EXPECT_EQ(state.searchNumber, 1);
    EXPECT_EQ(state.documentCount, 2);
    EXPECT_EQ(state.currentDocument, 1);
    EXPECT_EQ(state.textControl, window(102));
    EXPECT_EQ(state.directory, "D:\\tavu\\lorno\\GEOL");

    closeResultWindow(session.app, window(2));
    EXPECT_EQ(openWindows(), (std::vector{window(1), window(3)}));
    EXPECT_EQ(findResultWindow(session.app, window(2)), nullptr);
    EXPECT_EQ(findResultWindow(session.app, window(3))->document.textControl, window(103));
}

TEST_F(ResultWindowsTest, AWindowTakesTheLeftHalfWhileAStudyAreaIsOpen)
{
    const ScreenRect client{10, 40, 1001, 700};
    EXPECT_EQ(resultWindowRect(session.app, client), client);
    session.app.studyAreaOpen = 1;
    EXPECT_EQ(resultWindowRect(session.app, client), (ScreenRect{10, 40, 500, 700}));
}

TEST_F(ResultWindowsTest, TableColumnsAreTheQuotedNamesOfTheFirstLine)
{
    test::writeFile(session.workFile("T1.tmp"),
                    "\"NOME\" , \"UF\",\"" + std::string(60, 'A') + "\",\"SEM FIM\n1,2,3\n");
    const TableColumns table = readTableColumns(session, 1);
    ASSERT_EQ(table.columns.size(), 3u);
    EXPECT_EQ(table.columns[0].name, "NOME");
    EXPECT_EQ(table.columns[1].name, "UF");
    EXPECT_EQ(table.columns[2].name, std::string(49, 'A'));
    for (const auto& column : table.columns)
        EXPECT_EQ(column.width, 100);
    EXPECT_EQ(table.totalWidth, 300);
    EXPECT_TRUE(readTableColumns(session, 2).columns.empty());
}

TEST_F(ResultWindowsTest, TheMapHearsOnlyWhileAStudyAreaIsOpen)
{
    RecordingMap map;
    postShowSearch(session, 'T', 1);  // no map window
    session.mapLink = &map;
    postShowSearch(session, 'T', 1);
    postCurrentDocument(session, 1, 2);
    postHideSearch(session, 1);
    EXPECT_TRUE(map.calls.empty());

    session.app.studyAreaOpen = 1;
    postShowSearch(session, 'T', 1);
    postShowSearch(session, 'R', 2);
    postCurrentDocument(session, 1, 2);
    postHideSearch(session, 1);
    EXPECT_EQ(map.calls, (std::vector<std::string>{"1018 1", "1023 2", "1022 1 2", "1021 1"}));
}

}  // namespace
}  // namespace tavu
