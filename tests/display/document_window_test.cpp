#include "display/document_window.h"

#include "display/display_bases.h"
#include "medium/base_builder.h"
#include "results/search_protocol.h"
#include "support/qt_shell_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextLayout>
#include <utility>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;
using test::rows;

// GEOL: AGUA stands in documents 1, 2 and 4; document 2 has two images, of
// which only one is on the medium.
medium::BaseInput waterBase()
{
    medium::BaseInput input;
    input.code = "GEOL";
    input.description = "Geologia";
    input.layout.fields = {{"ANO:", 1, 4, 'N'}};
    input.layout.recordLength = 4;
    input.layout.paragraphs = {"RESUMO", "TEXTO"};
    auto doc = [](const char* year, const char* text) {
        medium::InputDocument d;
        d.values = {year};
        d.paragraphs = {{"TEXTO", text}};
        return d;
    };
    input.documents = {doc("1990", "Agua do rio"), doc("1991", "Agua doce"),
                       doc("1992", "Nada aqui"), doc("1993", "Agua salgada")};
    input.documents[1].images = {"MAPA.BMP", "FALTA.BMP"};
    return input;
}

class DocumentWindowTest : public test::ShellFixture {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(medium::buildBase(d.path(), waterBase(), error)) << error;
        test::writeFile(baseDir() / "imagem" / "MAPA.BMP", "BM");
        chooseBase();
        ASSERT_TRUE(session.app.currentBase);
    }

    std::filesystem::path baseDir() const { return medium::baseDirectoryPath(d.path(), "GEOL"); }

    // Paragraph search AGUA, shown from its summary.
    void searchWater()
    {
        ui.onDialog("Pesquisa em Paragrafos", [](ModalDialog& dialog) {
            test::typeKeys(control<QLineEdit>(dialog, "Operando"), "AGUA");
            control<QPushButton>(dialog, "Adicionar")->click();
            control<QPushButton>(dialog, "OK")->click();
        });
        ui.onDialog("Resultado da Pesquisa", [](ModalDialog& dialog) {
            control<QPushButton>(dialog, "Exibe")->click();
        });
        trigger({"&Base Textual", "Pesquisa", "Paragrafo"});
        QCoreApplication::sendPostedEvents();  // the window's request to show position 1
    }

    QList<DocumentWindow*> windows() const
    {
        return shell.findChildren<DocumentWindow*>("Classe2");
    }

    void command(DocumentWindow* window, std::initializer_list<const char*> path)
    {
        QAction* action = test::findMenuAction(window->menuBar(), path);
        ASSERT_NE(action, nullptr) << *std::prev(path.end());
        action->trigger();
    }

    static std::string title(const DocumentWindow* window)
    {
        return window->windowTitle().toStdString();
    }
};

TEST_F(DocumentWindowTest, IsOwnedByTheMainWindowWithItsFrameBelowTheMenu)
{
    shell.setGeometry(60, 50, 900, 640);
    shell.show();
    searchWater();
    ASSERT_EQ(windows().size(), 1);
    DocumentWindow* window = windows().front();
    EXPECT_TRUE(test::ownedBy(window, &shell));
    const int menu = shell.menuBar()->height();
    ASSERT_GT(menu, 0);
    // The frame, title bar included, starts below the menu: the menu stays free.
    // The status bar stays in sight too.
    const int status = shell.statusBar()->height();
    EXPECT_EQ(window->frameGeometry(),
              QRect(shell.mapToGlobal(QPoint(0, menu)), QSize(900, 640 - menu - status)));
    EXPECT_GT(window->geometry().top(), window->frameGeometry().top());

    // Activating the main window leaves it shown and owned.
    shell.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(test::ownedBy(window, &shell));
}

TEST_F(DocumentWindowTest, StepsThroughTheFoundDocumentsWithinTheResult)
{
    searchWater();
    ASSERT_EQ(windows().size(), 1);
    DocumentWindow* window = windows().front();
    EXPECT_EQ(window->menuBar()->objectName(), "MenuExibe");
    EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 1 de 3 ");
    EXPECT_EQ(window->textControl()->toPlainText(), "ANO:      1990\n TEXTO\n   Agua do rio\n");
    EXPECT_TRUE(window->textControl()->isReadOnly());
    ASSERT_EQ(session.app.resultWindows.size(), 1u);
    EXPECT_EQ(session.app.resultWindows[0].window, handleOf(window));

    command(window, {"- Doc"});  // already at the first
    EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 1 de 3 ");
    command(window, {"+ Doc"});
    command(window, {"+ Doc"});
    EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 3 de 3 ");
    EXPECT_EQ(window->textControl()->toPlainText(), "ANO:      1993\n TEXTO\n   Agua salgada\n");
    command(window, {"+ Doc"});  // already at the last
    EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 3 de 3 ");
    EXPECT_EQ(session.app.resultWindows[0].document.currentDocument, 3);
    EXPECT_TRUE(ui.messages().empty());

    command(window, {"Volta"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows().isEmpty());
    EXPECT_TRUE(session.app.resultWindows.empty());
}

TEST_F(DocumentWindowTest, KeysWalkTheDocumentsWithModifiersAndScrollWithout)
{
    searchWater();
    ASSERT_EQ(windows().size(), 1);
    DocumentWindow* window = windows().front();
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int document;
    } steps[] = {
        {Qt::Key_End, Qt::ControlModifier, 3},      {Qt::Key_Home, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2}, {Qt::Key_Right, Qt::AltModifier, 3},
        {Qt::Key_Right, Qt::AltModifier, 3},        {Qt::Key_PageUp, Qt::ControlModifier, 2},
        {Qt::Key_Left, Qt::AltModifier, 1},         {Qt::Key_PageDown, Qt::NoModifier, 1},
        {Qt::Key_End, Qt::NoModifier, 1},           {Qt::Key_Right, Qt::NoModifier, 1},
    };
    // The text has the focus, so its keys pass the window's filter first.
    for (const Step& step : steps) {
        QKeyEvent press(QEvent::KeyPress, step.key, step.modifiers);
        QApplication::sendEvent(window->textControl(), &press);
        EXPECT_EQ(session.app.resultWindows[0].document.currentDocument, step.document)
            << step.key << " " << step.modifiers.toInt();
    }
    EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 1 de 3 ");
    QKeyEvent last(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(window, &last);
    EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 3 de 3 ");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DocumentWindowTest, QualAcceptsOnlyAPositionOfTheResult)
{
    searchWater();
    DocumentWindow* window = windows().front();
    QString shown;
    WindowHandle dialogHandle;
    ui.onDialog("Qual ?", [&](ModalDialog& dialog) {
        dialogHandle = test::dialogWidget(dialog).handle();
        auto* field = control<QLineEdit>(dialog, "Informe o documento a ser mostrado:");
        shown = field->text();
        for (const char* typed : {"0", "4", "3a", ""}) {
            field->setText(typed);
            control<QPushButton>(dialog, "Ok")->click();
        }
        EXPECT_EQ(dialog.outcome(), QDialog::Rejected) << "still open after the warnings";
        field->setText("2");
        control<QPushButton>(dialog, "Ok")->click();
    });
    command(window, {"Qual?"});
    EXPECT_EQ(shown, "1");
    const std::string range = "Rotina Qual: O numero deve estar entre 1 e 3 !";
    const std::string invalid = "Rotina Qual: Entre um numero valido!";
    EXPECT_EQ(warnings(), (std::vector<std::string>{range, range, invalid, invalid}));
    for (const auto& m : ui.messages())
        EXPECT_EQ(m.owner, dialogHandle);
    EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 2 de 3 ");
    EXPECT_EQ(window->textControl()->toPlainText(), "ANO:      1991\n TEXTO\n   Agua doce\n");

    ui.onDialog("Qual ?", [](ModalDialog& dialog) {
        control<QLineEdit>(dialog, "Informe o documento a ser mostrado:")->setText("3");
        control<QPushButton>(dialog, "Cancela")->click();
    });
    command(window, {"Qual?"});
    EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 2 de 3 ");
}

TEST_F(DocumentWindowTest, EveryCommandFirstAsksForAMissingBase)
{
    searchWater();
    DocumentWindow* window = windows().front();
    std::filesystem::rename(baseDir(), d / "elsewhere");
    command(window, {"+ Doc"});  // the message is cancelled
    ASSERT_EQ(ui.messages().size(), 1u);
    const auto& m = ui.messages()[0];
    EXPECT_EQ(m.text, "Base inexistente nesta MIDIA.\nColoque a Base : GEOL");
    EXPECT_EQ(m.caption, "Base Textual");
    EXPECT_EQ(m.buttons, Buttons::OkCancel);
    EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 1 de 3 ");

    ui.clear();
    ui.answerNext(Answer::Ok);  // checks again: still missing, asked again, cancelled
    command(window, {"Qual?"});
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(ui.dialogsRun().empty());

    std::filesystem::rename(d / "elsewhere", baseDir());
    ui.clear();
    command(window, {"+ Doc"});
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 2 de 3 ");
}

TEST_F(DocumentWindowTest, ExibeOfTheMainMenuOpensAnotherWindowForAnEarlierSearch)
{
    searchWater();
    ui.onDialog("Exibir", [](ModalDialog& dialog) {
        control<QListWidget>(dialog, "Informe qual a pesquisa :")->setCurrentRow(0);
        control<QPushButton>(dialog, "OK")->click();
    });
    trigger({"&Base Textual", "Exibe"});
    ASSERT_EQ(windows().size(), 2);
    EXPECT_EQ(title(windows().back()), "nada") << "until its request to show position 1 arrives";
    QCoreApplication::sendPostedEvents();
    for (DocumentWindow* window : windows())
        EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 1 de 3 ");
    EXPECT_EQ(session.app.resultWindows.size(), 2u);
}

TEST_F(DocumentWindowTest, ImagemListsTheDocumentsImagesThatAreOnTheMedium)
{
    searchWater();
    DocumentWindow* window = windows().front();
    command(window, {"Imagem"});  // document 1 has none
    EXPECT_EQ(warnings(), std::vector<std::string>{
                              "Imagens: Nenhuma imagem foi encontrada para este documento !"});
    EXPECT_EQ(ui.messages()[0].icon, Icon::Stop);

    ui.clear();
    command(window, {"+ Doc"});
    QStringList listed;
    ui.onDialog("Escolha a Imagem", [&listed](ModalDialog& dialog) {
        listed = rows(control<QListWidget>(dialog, "Imagem"));
        control<QPushButton>(dialog, "Cancela")->click();
    });
    command(window, {"Imagem"});
    EXPECT_EQ(listed, QStringList{"MAPA.BMP"});

    std::filesystem::remove_all(baseDir() / "imagem");
    command(window, {"Imagem"});
    EXPECT_EQ(warnings(),
              std::vector<std::string>{"Imagem: Nao existem imagens para esta base!"});
    EXPECT_EQ(ui.messages()[0].owner, session.app.mainWindow);
}

// Marks over the text: the search's words in yellow, F3 and Shift+F3 step
// through them across the lines, the status line counts them.
TEST_F(DocumentWindowTest, MarksTheSearchsWordsAndF3StepsThroughThem)
{
    test::writeDocumentText(d.path(), "GEOL",
                            {{{2, "TEXTO"}, {4, "Agua do rio"}, {4, "mais \xc1GUA"}}, {}, {}, {}});
    ASSERT_TRUE(appendHistory(session, 1, "D:\\tavu\\lorno\\GEOL", "AGUA OU RIO"));
    ASSERT_TRUE(appendResult(session, 1, 'T', "D:\\tavu\\lorno\\GEOL", "", "",
                             std::vector<std::int32_t>{1}));
    session.app.searchCount = 1;
    session.openResultWindow(1);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(windows().size(), 1);
    DocumentWindow* window = windows().front();
    QPlainTextEdit* text = window->textControl();

    // The text is the one shown without marks; the marks lie over it.
    EXPECT_EQ(text->toPlainText(), "ANO:      1990\n TEXTO\n   Agua do rio\n   mais \u00c1GUA\n");
    EXPECT_EQ(title(window), "Pesquisa: 1     Base: GEOL      Doc.: 1 de 1 ");
    EXPECT_EQ(window->statusBar()->currentMessage(), "3 lugares marcados neste documento");
    // The marked words, as the lines' formats lay them over the text, with their grounds.
    auto marked = [text] {
        QStringList words;
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
            for (const auto& range : block.layout()->formats())
                words << block.text().mid(range.start, range.length) + ":" +
                             range.format.background().color().name();
        return words;
    };
    EXPECT_EQ(marked(), QStringList({"Agua:#ffe600", "rio:#ffe600", "\u00c1GUA:#ffe600"}));

    // Where each key press leaves the cursor: line and column.
    auto press = [&](Qt::KeyboardModifiers modifiers) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F3, modifiers);
        QApplication::sendEvent(text, &key);
        const QTextCursor cursor = text->textCursor();
        return std::pair{cursor.blockNumber(), cursor.positionInBlock()};
    };
    using Place = std::pair<int, int>;
    EXPECT_EQ(press(Qt::NoModifier), Place(2, 3));
    EXPECT_EQ(marked(), QStringList({"Agua:#ff8c00", "rio:#ffe600", "\u00c1GUA:#ffe600"}));
    EXPECT_EQ(press(Qt::NoModifier), Place(2, 11));
    EXPECT_EQ(press(Qt::NoModifier), Place(3, 8));
    EXPECT_EQ(press(Qt::NoModifier), Place(3, 8));  // the last one stays
    EXPECT_EQ(window->currentMark(), 2);
    EXPECT_EQ(press(Qt::ShiftModifier), Place(2, 11));
    EXPECT_EQ(press(Qt::ShiftModifier), Place(2, 3));
    EXPECT_EQ(press(Qt::ShiftModifier), Place(2, 3));  // the first one stays
    EXPECT_EQ(text->toPlainText(), "ANO:      1990\n TEXTO\n   Agua do rio\n   mais \u00c1GUA\n");
}

}  // namespace
}  // namespace tavu
