/*
 * Runs the search summary dialog through a scripted user interface: a script registered under the
 * window title receives the dialog, copies what it shows and clicks a button, and the test then
 * compares the copy and the returned bool. The rows come from the partial counts file that the
 * fixture writes, the total from the caller. The script has to be registered before the dialog is
 * run, since without one it closes as cancelled. The width test builds the dialog directly and
 * measures it against the screen.
 */
#include "results/search_summary_dialog.h"

#include "platform/scripted_ui.h"
#include "session/session.h"
#include "support/temp_dir.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

// Copied while the dialog is open. ran tells a script that was reached from one that was not,
// where the defaults could pass for results.
struct Seen {
    bool ran = false;
    QStringList rows;
    QString total;
    bool totalReadOnly = false;
    bool labelShown = false;
    QWidget* owner = nullptr;
};

// Reads the dialog as the user sees it, then presses `buttonName`.
ScriptedUi::DialogScript readAndPress(Seen& seen, const char* buttonName)
{
    // seen is captured by reference and must outlive the dialog. A failed ASSERT leaves the script
    // at once, with no button pressed.
    return [&seen, buttonName](ModalDialog& modal) {
        auto* dialog = dynamic_cast<QDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        seen.ran = true;
        seen.owner = dialog->parentWidget();
        auto* list = dialog->findChild<QListWidget*>("Resultado");
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            seen.rows << list->item(i)->text();
        auto* field = dialog->findChild<QLineEdit*>("Documentos Recuperados:");
        ASSERT_NE(field, nullptr);
        seen.total = field->text();
        seen.totalReadOnly = field->isReadOnly();
        for (auto* label : dialog->findChildren<QLabel*>())
            seen.labelShown |= label->text() == "Documentos Recuperados:";
        auto* button = dialog->findChild<QPushButton*>(buttonName);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

class SearchSummaryDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Items run together, as the evaluators append them.
        test::writeFile(session.workFile("respar.tmp"),
                        "        12 AGUA         3 NAO_RIO         2 Operador_AND"
                        "         1 CONCEI\xC7\xC3O");
    }

    test::TempDir dir;
    ScriptedUi ui;
    Session session{ui, DriveMap{}, dir.path()};
};

TEST_F(SearchSummaryDialogTest, ListsEachPartialOnItsOwnRowAndExibeShows)
{
    QWidget mainWindow;
    session.app.mainWindow = handleOf(&mainWindow);
    Seen seen;
    ui.onDialog("Resultado da Pesquisa", readAndPress(seen, "Exibe"));

    EXPECT_TRUE(showSearchSummary(session, 2));

    ASSERT_TRUE(seen.ran);
    // The bytes C7 and C3 in the file are single-byte Latin letters, which must arrive in the row
    // as Ç and Ã.
    EXPECT_EQ(seen.rows, (QStringList{"        12   AGUA", "         3   NAO_RIO",
                                      "         2   Operador_AND",
                                      QString::fromUtf8("         1   CONCEIÇÃO")}));
    // The counts add up to 18; the total is the 2 passed in, formatted to ten columns.
    EXPECT_EQ(seen.total, "         2");
    EXPECT_TRUE(seen.totalReadOnly);
    EXPECT_TRUE(seen.labelShown);
    EXPECT_EQ(seen.owner, &mainWindow);
}

TEST_F(SearchSummaryDialogTest, VoltaAndClosingDoNotShow)
{
    Seen seen;
    ui.onDialog("Resultado da Pesquisa", readAndPress(seen, "Volta"));
    EXPECT_FALSE(showSearchSummary(session, 0));
    ASSERT_TRUE(seen.ran);
    EXPECT_EQ(seen.total, "         0");
    // No main window was set here, so the dialog has no parent.
    EXPECT_EQ(seen.owner, nullptr);

    // Without a script the dialog closes as if cancelled.
    EXPECT_FALSE(showSearchSummary(session, 0));
    EXPECT_EQ(ui.dialogsRun().size(), 2u);
}

TEST(SearchSummaryDialogWidthTest, AsWideAsTheLongestLabelUpToTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const std::string sql = "NOME_LIKE_'S%'_AND_POPULACAO_>_1000000_AND_REGIAO_=_'SUDESTE'";
    // A label of twice as many letters as the screen has pixels across cannot fit, as each letter
    // is at least one pixel wide.
    const struct {
        std::string label;
        bool whole;  // whether the screen has room for it
    } cases[] = {
        {"AGUA", true},
        {sql, true},
        {std::string(2 * static_cast<std::size_t>(screen.width()), 'X'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.size());
        SearchSummaryDialog dialog(nullptr, {{3, "RIO"}, {12, c.label}}, 12);
        // Shown first so that the layout has given the list its real size. Item 1 is the row with
        // the label under test.
        dialog.show();
        auto* list = dialog.findChild<QListWidget*>("Resultado");
        const int needed = QFontMetrics(list->font()).horizontalAdvance(list->item(1)->text());
        EXPECT_LE(dialog.frameGeometry().width(), screen.width());
        if (c.whole)
            EXPECT_GE(list->viewport()->width(), needed);
        else
            EXPECT_LT(list->viewport()->width(), needed);
    }
}

TEST_F(SearchSummaryDialogTest, EmptyPartialsLeaveTheListEmpty)
{
    // Removes the file that SetUp wrote; the dialog still opens, and Exibe still returns true.
    std::filesystem::remove(session.workFile("respar.tmp"));
    Seen seen;
    ui.onDialog("Resultado da Pesquisa", readAndPress(seen, "Exibe"));
    EXPECT_TRUE(showSearchSummary(session, 0));
    EXPECT_TRUE(seen.rows.isEmpty());
}

}  // namespace
}  // namespace tavu
