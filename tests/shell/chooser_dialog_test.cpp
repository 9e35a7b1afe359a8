/*
 * Drives the dialogs for choosing and showing bases, tables and past searches through the shell's
 * menus, as a user would. A test first registers a script under a dialog's title, then triggers a
 * menu entry; the script works the controls and closes the dialog before the trigger returns. The
 * outcome is read from the session, the recorded messages, the list of dialogs run and the status
 * bar. Scripts have to be registered before the trigger, and several for one title are used up in
 * order.
 */
#include "medium/base_writer.h"
#include "medium/catalogue_writer.h"
#include "platform/qt_dialog.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "shell/shell_window.h"
#include "support/qt_menu.h"
#include "support/qt_shell_fixture.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;
using test::dialogWidget;
using test::doubleClickRow;
using test::pressKey;
using test::rows;
using test::TempDir;

// Setting the index from code does not emit activated, which Qt sends only for a choice by the
// user, so the signal is emitted by hand.
void chooseDrive(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Drive D holds two bases (GEOL with coordinates) and a table; drive E holds nothing.
class ChooserDialogTest : public test::ShellFixture {
protected:
    void SetUp() override
    {
        medium::BaseLayout geol;
        // The last field ends in column 24, which is exactly the record length set below.
        geol.fields = {{"ANO:", 1, 4, 'N'}, {"MUNICIPIO", 5, 24, 'C'}};
        geol.recordLength = 24;
        geol.paragraphs = {"RESUMO", "TEXTO"};
        // HIDR copies the fields and the record length and differs only in its paragraphs, so
        // lists left over from GEOL would be noticed there.
        medium::BaseLayout hidr = geol;
        hidr.paragraphs = {"TEXTO"};
        ASSERT_TRUE(medium::writeBaseCatalogue(
            d.path(), {{"Geologia do Brasil", "GEOL"}, {"Hidrografia", "HIDR"}}));
        ASSERT_TRUE(medium::writeDescriptor(d.path(), "GEOL", geol));
        ASSERT_TRUE(medium::writeDescriptor(d.path(), "HIDR", hidr));
        // This empty file is what gives GEOL its coordinates; HIDR gets none.
        test::writeFile(medium::baseDirectoryPath(d.path(), "GEOL") / "GEOL.pnt", "");
        // The path is stored with the letter E although the catalogue lies on drive D, so the
        // tests can see the letter being replaced by the chosen drive.
        ASSERT_TRUE(medium::writeTableCatalogue(
            d.path(), {{"CADASTRO.DBF", "CADASTRO", "CODIGO", "E:\\tavu\\lorno\\CAD",
                        "Cadastro de pocos"}}));
    }
};

TEST_F(ChooserDialogTest, BaseChooserListsDrivesBasesAndContentsAndLoadsTheChoice)
{
    // The checks inside a script run only when the dialog opens, not at this point.
    ui.onDialog("Escolha a Base", [](ModalDialog& dialog) {
        auto* drive = control<QComboBox>(dialog, "Drive");
        auto* bases = control<QListWidget>(dialog, "Base");
        auto* fields = control<QListWidget>(dialog, "Campos Formatados");
        auto* paragraphs = control<QListWidget>(dialog, "Paragrafos");
        auto* coordinates = control<QCheckBox>(dialog, "Possui Coordenadas");
        ASSERT_EQ(drive->count(), 2);
        EXPECT_EQ(drive->itemText(1), "E");
        EXPECT_EQ(drive->currentText(), "D");
        // Each row is the code, a blank and the description padded to 29 columns: "Geologia do
        // Brasil" has 18 letters and 11 blanks after it.
        EXPECT_EQ(rows(bases), (QStringList{"GEOL Geologia do Brasil           ",
                                            "HIDR Hidrografia                  "}));

        bases->setCurrentRow(0);
        // Selecting a row fills the two lists at once. Field names show nine columns, so "ANO:" is
        // followed by five blanks.
        EXPECT_EQ(rows(fields), (QStringList{"ANO:     ", "MUNICIPIO"}));
        EXPECT_EQ(rows(paragraphs), (QStringList{"RESUMO", "TEXTO"}));
        EXPECT_TRUE(coordinates->isChecked());
        // A click would normally toggle the box; here it must leave the mark as the medium has it.
        coordinates->click();
        EXPECT_TRUE(coordinates->isChecked()) << "the flag only shows";

        // Drive E has no catalogue, so the list of bases is emptied and disabled, and whatever the
        // earlier selection had filled in is cleared too.
        chooseDrive(drive, 1);
        EXPECT_FALSE(bases->isEnabled());
        EXPECT_EQ(bases->count(), 0);
        EXPECT_EQ(fields->count() + paragraphs->count(), 0);
        EXPECT_FALSE(coordinates->isChecked());

        // Typing in the box puts it back on the current drive.
        drive->lineEdit()->setText("Q");
        // setText emits textChanged but not textEdited, which stands for typing, so that signal is
        // sent by hand.
        emit drive->lineEdit()->textEdited("Q");
        EXPECT_EQ(drive->currentIndex(), 1);
        EXPECT_EQ(drive->currentText(), "E");

        chooseDrive(drive, 0);
        EXPECT_TRUE(bases->isEnabled());
        // HIDR is selected after GEOL has been shown with its mark, so a flag that was not
        // refreshed would be caught.
        bases->setCurrentRow(1);
        EXPECT_FALSE(coordinates->isChecked());
        control<QPushButton>(dialog, "OK")->click();
    });
    trigger({"&Base Textual", "Escolhe Base"});
    ASSERT_TRUE(session.app.currentBase);
    EXPECT_EQ(session.app.currentBase->code, "HIDR");
    EXPECT_EQ(session.app.currentBase->drive, 'D');
    // 'N' follows from the missing .pnt file and decides which searches the menu allows further
    // down.
    EXPECT_EQ(session.app.currentBase->hasCoordinates, 'N');

    ui.onDialog("Base Textual Corrente", [](ModalDialog& dialog) {
        EXPECT_EQ(control<QLineEdit>(dialog, "Drive :")->text(), "D");
        EXPECT_EQ(control<QLineEdit>(dialog, "Base :")->text(), "HIDR");
        EXPECT_EQ(control<QLineEdit>(dialog, "Caminho :")->text(), "D:\\tavu\\lorno\\HIDR");
        EXPECT_TRUE(control<QLineEdit>(dialog, "Caminho :")->isReadOnly());
        EXPECT_FALSE(control<QCheckBox>(dialog, "Tem Coordenada")->isChecked());
        control<QPushButton>(dialog, "OK")->click();
    });
    trigger({"&Base Textual", "Base Corrente"});
    // Proves that the dialog did open; otherwise the expectations in its script would have been
    // skipped without a failure.
    EXPECT_EQ(ui.dialogsRun().back(), "Base Textual Corrente");

    // Without coordinates the spatial entries are refused, the others run.
    trigger({"&Base Textual", "Pesquisa", "Espacial", "Cod.Mapa"});
    trigger({"&Base Textual", "Pesquisa", "Paragrafo"});
    // Two entries were triggered and one message came, so the paragraph search ran without
    // complaint.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "Tavu");
}

TEST_F(ChooserDialogTest, OkWithNothingSelectedDropsTheBaseAndCancelaKeepsIt)
{
    // Builds a script that selects a row and presses a button. A negative row selects nothing,
    // which leaves the list as the dialog opened it.
    auto select = [](int row, const char* button) {
        return [row, button](ModalDialog& dialog) {
            if (row >= 0)
                control<QListWidget>(dialog, "Base")->setCurrentRow(row);
            control<QPushButton>(dialog, button)->click();
        };
    };
    // Three scripts under one title are used in this order, one for each time the dialog opens.
    ui.onDialog("Escolha a Base", select(0, "OK"));
    ui.onDialog("Escolha a Base", select(1, "Cancela"));
    ui.onDialog("Escolha a Base", select(-1, "OK"));
    trigger({"&Base Textual", "Escolhe Base"});
    ASSERT_TRUE(session.app.currentBase);
    // Row 0 is GEOL, the base with the .pnt file.
    EXPECT_EQ(session.app.currentBase->hasCoordinates, 'S');
    // The second script selects HIDR before it cancels, so the selection alone must not change the
    // session.
    trigger({"&Base Textual", "Escolhe Base"});
    ASSERT_TRUE(session.app.currentBase);
    EXPECT_EQ(session.app.currentBase->code, "GEOL");
    // OK without a selected row means "no base": the dialog neither falls back on the first row
    // nor keeps the former choice.
    trigger({"&Base Textual", "Escolhe Base"});
    EXPECT_FALSE(session.app.currentBase);

    // With no base current the search is refused with a message that asks for one.
    trigger({"&Base Textual", "Pesquisa", "Paragrafo"});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Voce antes deve escolher uma base!");
}

TEST_F(ChooserDialogTest, TableChooserShowsTheLineOnTheChosenDriveAndLoadsIt)
{
    ui.onDialog("Escolha de Tabela", [](ModalDialog& dialog) {
        auto* tables = control<QListWidget>(dialog, "Tabelas");
        auto* drive = control<QComboBox>(dialog, "Drive :");
        EXPECT_EQ(rows(tables), QStringList{"Cadastro de pocos"});
        tables->setCurrentRow(0);
        EXPECT_EQ(control<QLineEdit>(dialog, "Banco :")->text(), "CADASTRO.DBF");
        EXPECT_EQ(control<QLineEdit>(dialog, "Tabela :")->text(), "CADASTRO");
        // The catalogue says E:, but the field shows the letter of the drive the catalogue was
        // read from.
        EXPECT_EQ(control<QLineEdit>(dialog, "Caminho :")->text(), "D:\\tavu\\lorno\\CAD");

        chooseDrive(drive, 1);
        EXPECT_EQ(tables->count(), 0);
        // A drive without tables resets the field to a single blank, not to an empty string.
        EXPECT_EQ(control<QLineEdit>(dialog, "Banco :")->text(), " ");
        chooseDrive(drive, 0);
        // Coming back to drive D does not bring the selection back, so the row is chosen again
        // before OK.
        tables->setCurrentRow(0);
        control<QPushButton>(dialog, "OK")->click();
    });
    trigger({"Tabela", "Escolhe "});
    ASSERT_TRUE(session.app.currentTable);

    // Shows the entry held by the session, including the key and the description, which the
    // chooser's script above did not check.
    ui.onDialog("Tabela Corrente", [](ModalDialog& dialog) {
        EXPECT_EQ(control<QLineEdit>(dialog, "Decsricao")->text(), "Cadastro de pocos");
        EXPECT_EQ(control<QLineEdit>(dialog, "Caminho")->text(), "D:\\tavu\\lorno\\CAD");
        EXPECT_EQ(control<QLineEdit>(dialog, "Banco")->text(), "CADASTRO.DBF");
        EXPECT_EQ(control<QLineEdit>(dialog, "Tabela")->text(), "CADASTRO");
        EXPECT_EQ(control<QLineEdit>(dialog, "Chave")->text(), "CODIGO");
        control<QPushButton>(dialog, "OK")->click();
    });
    trigger({"Tabela", "Tabela Corrente"});
    EXPECT_EQ(ui.dialogsRun().back(), "Tabela Corrente");

    // As with bases, OK with nothing selected drops the current table, and the search triggered
    // next is refused.
    ui.onDialog("Escolha de Tabela",
                [](ModalDialog& dialog) { control<QPushButton>(dialog, "OK")->click(); });
    trigger({"Tabela", "Escolhe "});
    EXPECT_FALSE(session.app.currentTable);
    trigger({"Tabela", "Pesquisa", "Na Tabela"});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Voce antes deve escolher uma tabela!");
}

TEST_F(ChooserDialogTest, ExibeListsTheCurrentBasesSearchesAndChecksTheChosenOne)
{
    chooseBase(0);
    // The searches are written straight to the session's files, so the counter is set by hand to
    // match the three added below.
    session.app.searchCount = 3;
    const std::int32_t found[] = {4, 9};
    ASSERT_TRUE(appendHistory(session, 1, "D:\\tavu\\lorno\\GEOL", "AGUA"));
    // Search 1 found two documents; 2 belongs to the other base, and 3 belongs to GEOL but found
    // nothing.
    ASSERT_TRUE(appendResult(session, 1, 'T', "D:\\tavu\\lorno\\GEOL", "", "", found));
    ASSERT_TRUE(appendHistory(session, 2, "D:\\tavu\\lorno\\HIDR", "RIO"));
    ASSERT_TRUE(appendResult(session, 2, 'T', "D:\\tavu\\lorno\\HIDR", "", "", {}));
    ASSERT_TRUE(appendHistory(session, 3, "D:\\tavu\\lorno\\GEOL", "NAO AGUA"));
    ASSERT_TRUE(appendResult(session, 3, 'T', "D:\\tavu\\lorno\\GEOL", "", "", {}));

    QStringList listed;
    // The rows are copied out by reference and compared after the dialog has closed, so listed
    // must live until the trigger returns.
    ui.onDialog("Exibir", [&listed](ModalDialog& dialog) {
        auto* list = control<QListWidget>(dialog, "Informe qual a pesquisa :");
        listed = rows(list);
        // Row 1 is search 3, because the search of HIDR is left out of the list.
        list->setCurrentRow(1);
        control<QPushButton>(dialog, "OK")->click();
    });
    trigger({"Tabela", "Exibe"});
    // A row is the base's directory, three blanks and the search expression.
    EXPECT_EQ(listed, (QStringList{"D:\\tavu\\lorno\\GEOL   AGUA", "D:\\tavu\\lorno\\GEOL   NAO AGUA"}));
    // The position counts within the filtered list, from 0: search 3 is 1 here, though it comes
    // third among all searches.
    EXPECT_EQ(session.app.shownSearchPosition, 1);
    // The chosen search has no documents, which is reported under the caption of the display and
    // not of the chooser.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Nao existem documentos a serem mostrados ! ");
    EXPECT_EQ(ui.messages()[0].caption, "Exibe Pesquisa");
}

TEST_F(ChooserDialogTest, TheStatusBarShowsTheCurrentBaseTableAndDrivesAsTheyChange)
{
    // Finds the label by its object name. EXPECT is used because ASSERT cannot leave a function
    // that returns a value, so a missing label gives an empty text instead of a null dereference.
    auto status = [this](const char* name) {
        auto* label = shell.statusBar()->findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text().toStdString() : std::string();
    };
    EXPECT_EQ(status("Base"), "Base: nenhuma");
    EXPECT_EQ(status("Tabela"), "Tabela: nenhuma");
    // Each drive letter is shown with the real directory behind it, here the two temporary ones.
    EXPECT_EQ(status("Drives"), "Drives: D=" + d.path().string() + " E=" + e.path().string());

    chooseBase(1);
    EXPECT_EQ(status("Base"), "Base: HIDR (D:\\tavu\\lorno\\HIDR)");
    ui.onDialog("Escolha de Tabela", [](ModalDialog& dialog) {
        control<QListWidget>(dialog, "Tabelas")->setCurrentRow(0);
        control<QPushButton>(dialog, "OK")->click();
    });
    trigger({"Tabela", "Escolhe "});
    EXPECT_EQ(status("Tabela"), "Tabela: CADASTRO (CADASTRO.DBF, D:\\tavu\\lorno\\CAD)");
    // OK without a selection drops the base; the table label must stay as it was, since the two
    // choices are independent.
    ui.onDialog("Escolha a Base", [](ModalDialog& dialog) {
        control<QPushButton>(dialog, "OK")->click();
    });
    trigger({"&Base Textual", "Escolhe Base"});
    EXPECT_EQ(status("Base"), "Base: nenhuma");
    EXPECT_EQ(status("Tabela"), "Tabela: CADASTRO (CADASTRO.DBF, D:\\tavu\\lorno\\CAD)");
}

// What the user does in a chooser: with a line selected first, or none.
enum class Gesture { Enter, Escape, DoubleClick };

struct ChooserCase {
    const char* title;
    const char* list;  // nullptr for a dialog without a list
    // Has no effect when there is no list.
    int row;
    Gesture gesture;
};

// Turns a case into a script that makes the gesture and then checks that the dialog closed with
// the matching outcome: rejected for Escape, accepted for the others.
ScriptedUi::DialogScript perform(const ChooserCase& c)
{
    // Captures the case by value, since the script runs later, when the dialog opens.
    return [c](ModalDialog& dialog) {
        QDialog& shown = dialogWidget(dialog);
        // The dialog has to be visible first, or the check below that it is no longer visible
        // would pass without any gesture.
        shown.show();
        QListWidget* list = c.list ? control<QListWidget>(dialog, c.list) : nullptr;
        // Keys go to the list where there is one, as they would for a user who has just picked a
        // row; Enter and Escape must still reach the dialog from there.
        QWidget* focus = list ? static_cast<QWidget*>(list) : &shown;
        // For a double click no row is selected beforehand, so the gesture itself has to select
        // the one it hits.
        if (list && c.gesture != Gesture::DoubleClick)
            list->setCurrentRow(c.row);
        switch (c.gesture) {
        case Gesture::Enter:
            pressKey(focus, Qt::Key_Return);
            break;
        case Gesture::Escape:
            pressKey(focus, Qt::Key_Escape);
            break;
        case Gesture::DoubleClick:
            doubleClickRow(list, c.row);
            break;
        }
        EXPECT_FALSE(shown.isVisible()) << "the gesture closes the dialog";
        EXPECT_EQ(dialog.outcome(),
                  c.gesture == Gesture::Escape ? QDialog::Rejected : QDialog::Accepted);
    };
}

TEST_F(ChooserDialogTest, EnterConfirmsEscapeCancelsAndADoubleClickChoosesTheLine)
{
    struct Step {
        ChooserCase gesture;
        // An initializer_list does not own its words. They live as long as the steps array they
        // are written in, so a copied Step must not outlive it.
        std::initializer_list<const char*> menu;
        std::string base;  // the current base after it, "" for none
        bool table;        // whether a table is current after it
    };
    // Each step starts from the state the one before it left, so the order matters. Escape on row
    // 0 comes while HIDR is current and must leave it so; the double click on the same row then
    // changes it to GEOL. The two dialogs that only show the current choice change nothing,
    // whichever key closes them.
    const Step steps[] = {
        {{"Escolha a Base", "Base", 1, Gesture::Enter}, {"&Base Textual", "Escolhe Base"}, "HIDR", false},
        {{"Escolha a Base", "Base", 0, Gesture::Escape}, {"&Base Textual", "Escolhe Base"}, "HIDR", false},
        {{"Escolha a Base", "Base", 0, Gesture::DoubleClick}, {"&Base Textual", "Escolhe Base"}, "GEOL", false},
        {{"Base Textual Corrente", nullptr, 0, Gesture::Enter}, {"&Base Textual", "Base Corrente"}, "GEOL", false},
        {{"Escolha de Tabela", "Tabelas", 0, Gesture::Escape}, {"Tabela", "Escolhe "}, "GEOL", false},
        {{"Escolha de Tabela", "Tabelas", 0, Gesture::DoubleClick}, {"Tabela", "Escolhe "}, "GEOL", true},
        {{"Tabela Corrente", nullptr, 0, Gesture::Escape}, {"Tabela", "Tabela Corrente"}, "GEOL", true},
        {{"Escolha de Tabela", "Tabelas", 0, Gesture::Enter}, {"Tabela", "Escolhe "}, "GEOL", true},
    };
    for (const Step& step : steps) {
        // Labels a failure with the title and the gesture's number: 0 for Enter, 1 for Escape, 2
        // for a double click.
        SCOPED_TRACE(step.gesture.title + std::string(" ") +
                     std::to_string(static_cast<int>(step.gesture.gesture)));
        ui.onDialog(step.gesture.title, perform(step.gesture));
        trigger(step.menu);
        // Without this check a menu entry that opened nothing would go unnoticed in the steps that
        // expect no change.
        ASSERT_EQ(ui.dialogsRun().back(), step.gesture.title);
        EXPECT_EQ(session.app.currentBase ? session.app.currentBase->code : "", step.base);
        EXPECT_EQ(static_cast<bool>(session.app.currentTable), step.table);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ChooserDialogTest, ExibirShowsTheSearchOfTheLineEnteredOrDoubleClicked)
{
    chooseBase(0);
    // Must match the two searches added by hand below.
    session.app.searchCount = 2;
    ASSERT_TRUE(appendHistory(session, 1, "D:\\tavu\\lorno\\GEOL", "AGUA"));
    ASSERT_TRUE(appendResult(session, 1, 'T', "D:\\tavu\\lorno\\GEOL", "", "", {}));
    ASSERT_TRUE(appendHistory(session, 2, "D:\\tavu\\lorno\\GEOL", "RIO"));
    ASSERT_TRUE(appendResult(session, 2, 'T', "D:\\tavu\\lorno\\GEOL", "", "", {}));
    // The middle case selects row 0 and cancels, so the position must stay at 1; Enter on the same
    // row then sets it to 0.
    const ChooserCase cases[] = {
        {"Exibir", "Informe qual a pesquisa :", 1, Gesture::DoubleClick},
        {"Exibir", "Informe qual a pesquisa :", 0, Gesture::Escape},
        {"Exibir", "Informe qual a pesquisa :", 0, Gesture::Enter},
    };
    const int shownAfter[] = {1, 1, 0};
    // The messages add up over the loop, since nothing clears them: one after the double click,
    // still one after Escape, two after Enter.
    const std::size_t messagesAfter[] = {1, 1, 2};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ui.onDialog("Exibir", perform(cases[i]));
        trigger({"&Base Textual", "Exibe"});
        EXPECT_EQ(session.app.shownSearchPosition, shownAfter[i]);
        // Both searches found nothing: a chosen one says so, a cancelled one says nothing.
        EXPECT_EQ(ui.messages().size(), messagesAfter[i]);
    }
}

}  // namespace
}  // namespace tavu
