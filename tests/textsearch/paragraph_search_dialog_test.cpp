#include "medium/base_builder.h"
#include "platform/qt_dialog.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "shell/shell_window.h"
#include "support/qt_menu.h"
#include "support/file_size_limit.h"
#include "support/qt_shell_fixture.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace tavu {
namespace {

using test::readFile;
using test::control;
using test::rows;
using test::TempDir;

// Where each word stands in base GEOL (paragraphs RESUMO, TEXTO):
//   AGUA 1, 3    AGUAS 1    AGUAPE 2    AGUAMARINHA 3 (long part)
//   RIO 1 RESUMO, 2 RESUMO and TEXTO    DOCE 2, 3    document 4 has none of them
medium::BaseInput wordBase()
{
    medium::BaseInput input;
    input.code = "GEOL";
    input.description = "Geologia";
    input.layout.fields = {{"ANO:", 1, 4, 'N'}};
    input.layout.recordLength = 4;
    input.layout.paragraphs = {"RESUMO", "TEXTO"};
    auto doc = [](std::vector<medium::InputParagraph> paragraphs) {
        medium::InputDocument d;
        d.paragraphs = std::move(paragraphs);
        return d;
    };
    input.documents = {
        doc({{"RESUMO", "\xC3\x81gua do rio"}, {"TEXTO", "\xC3\x81guas claras"}}),
        doc({{"RESUMO", "Rio doce"}, {"TEXTO", "Aguap\xC3\xA9 no rio"}}),
        doc({{"RESUMO", "Aguamarinha"}, {"TEXTO", "\xC3\x81gua doce"}}),
        doc({{"TEXTO", "Nada aqui"}}),
    };
    return input;
}

class ParagraphSearchDialogTest : public test::ShellFixture {
protected:
    void SetUp() override { buildAndChooseBase(wordBase()); }

    void search() { trigger({"&Base Textual", "Pesquisa", "Paragrafo"}); }
};

TEST_F(ParagraphSearchDialogTest, TheOperandIsOneFoldedWordAndTheDictionaryFollowsIt)
{
    WindowHandle owner;
    ui.onDialog("Pesquisa em Paragrafos", [&](ModalDialog& dialog) {
        owner = test::dialogWidget(dialog).handle();
        auto* operand = control<QLineEdit>(dialog, "Operando");
        auto* words = control<QListWidget>(dialog, "Palavras do Dicionario");

        test::typeKeys(operand, "AG");
        EXPECT_EQ(rows(words), (QStringList{"AGUA", "AGUAMARINHA", "AGUAPE", "AGUAS"}));
        test::typeKeys(operand, "UA");
        operand->insert(" DOCE");  // a blank and more in one change, as a paste brings them
        EXPECT_EQ(operand->text(), "AGUA");
        EXPECT_EQ(rows(words), (QStringList{"AGUA", "AGUAMARINHA", "AGUAPE", "AGUAS"}));
        test::typeKeys(operand, " ");
        EXPECT_EQ(operand->text(), "AGUA");
        test::typeKeys(operand, "s");
        EXPECT_EQ(rows(words), QStringList{"AGUAS"});

        operand->clear();
        EXPECT_EQ(words->count(), 0);
        test::typeKeys(operand, QString::fromUtf8("\xC3\xA1gua"));
        EXPECT_EQ(operand->text(), "AGUA");

        // A double click takes the word into the field, which lists after it.
        words->setCurrentRow(2);
        emit words->itemDoubleClicked(words->item(2));
        EXPECT_EQ(operand->text(), "AGUAPE");
        EXPECT_EQ(rows(words), QStringList{"AGUAPE"});

        control<QCheckBox>(dialog, "Lista Dicionarios")->setChecked(false);
        operand->clear();
        test::typeKeys(operand, "AG");
        EXPECT_EQ(words->count(), 0);
        control<QPushButton>(dialog, "Cancelar")->click();
    });
    search();
    const std::string blank = "Operandos: Nao sao permitidos brancos no campo de operando!";
    EXPECT_EQ(warnings(), (std::vector<std::string>{blank, blank}));
    for (const auto& m : ui.messages()) {
        EXPECT_EQ(m.owner, owner);
        EXPECT_EQ(m.icon, Icon::Exclamation);
    }
}

TEST_F(ParagraphSearchDialogTest, AConfirmedLineIsWrittenEvaluatedAndSummed)
{
    // Left over by an earlier search: the dialog starts without them.
    test::writeFile(session.workFile(workfile::partials), "         9 STALE");
    test::writeFile(session.workFile(workfile::commandLine), "5 STALE");
    ui.onDialog("Pesquisa em Paragrafos", [this](ModalDialog& dialog) {
        EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::partials)));
        EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::commandLine)));
        auto* operand = control<QLineEdit>(dialog, "Operando");
        auto* add = control<QPushButton>(dialog, "Adicionar");
        auto* negated = control<QCheckBox>(dialog, "Negativa");
        test::typeKeys(operand, "AGUA");
        add->click();
        EXPECT_EQ(operand->text(), "");
        EXPECT_EQ(control<QListWidget>(dialog, "Palavras do Dicionario")->count(), 0);
        test::typeKeys(operand, "RIO");
        negated->setChecked(true);
        auto* op = control<QComboBox>(dialog, "Operador");
        EXPECT_EQ(op->currentText(), " E ");
        op->setCurrentIndex(op->findText(" OU "));
        add->click();
        EXPECT_FALSE(negated->isChecked());
        EXPECT_EQ(rows(control<QListWidget>(dialog, "Linha de Comando")),
                  (QStringList{"AGUA", " OU ", "NAO RIO"}));
        control<QPushButton>(dialog, "OK")->click();
        EXPECT_EQ(dialog.outcome(), QDialog::Accepted);
        EXPECT_EQ(workText(workfile::commandLine), "15 AGUA OU NAO RIO");
    });
    QStringList summary;
    QString total;
    ui.onDialog("Resultado da Pesquisa", [&](ModalDialog& dialog) {
        summary = rows(control<QListWidget>(dialog, "Resultado"));
        total = control<QLineEdit>(dialog, "Documentos Recuperados:")->text();
        control<QPushButton>(dialog, "Volta")->click();
    });
    search();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(session.app.searchCount, 1);
    EXPECT_EQ(workText(workfile::history), "1 D:\\tavu\\lorno\\GEOL 15 AGUA OU NAO RIO\n");
    // AGUA {1, 3}, NAO RIO {3, 4}, their union {1, 3, 4}.
    EXPECT_EQ(summary, (QStringList{"         2   AGUA", "         2   NAO_RIO",
                                    "         3   Operador_OU"}));
    EXPECT_EQ(total, "         3");
    auto stored = readResult(session, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->numbers, (std::vector<std::int32_t>{1, 3, 4}));
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::partials)));
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::commandLine)));
}

// A disk too full for the result (writes past 100 bytes a file fail): the
// window says which file could not be written and why, shows no summary,
// and the search is kept neither as a result nor in the history; the next
// search takes its number.
TEST_F(ParagraphSearchDialogTest, ASearchWhoseResultCannotBeWrittenIsNotKept)
{
    ui.onDialog("Pesquisa em Paragrafos", [](ModalDialog& dialog) {
        test::typeKeys(control<QLineEdit>(dialog, "Operando"), "AGUA");
        control<QPushButton>(dialog, "Adicionar")->click();
        control<QPushButton>(dialog, "OK")->click();
    });
    bool summarised = false;
    ui.onDialog("Resultado da Pesquisa", [&](ModalDialog& dialog) {
        summarised = true;
        control<QPushButton>(dialog, "Volta")->click();
    });
    {
        test::FileSizeLimit full(100);
        search();
    }
    EXPECT_FALSE(summarised);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              std::string("Nao foi possivel gravar o arquivo de trabalho restot.tmp: ") +
                  std::strerror(EFBIG));
    EXPECT_EQ(ui.messages()[0].caption, "Tavu");
    EXPECT_EQ(session.app.searchCount, 0);
    EXPECT_EQ(workText(workfile::history), "");
    EXPECT_FALSE(readResult(session, 1));
    EXPECT_EQ(workText(workfile::results), "");
}

TEST_F(ParagraphSearchDialogTest, ARefusedParagraphLeavesTheOperatorAndCancelLeavesNoTrace)
{
    ui.onDialog("Pesquisa em Paragrafos", [this](ModalDialog& dialog) {
        auto* operand = control<QLineEdit>(dialog, "Operando");
        auto* add = control<QPushButton>(dialog, "Adicionar");
        auto* limited = control<QCheckBox>(dialog, "Limita Por Paragrafo");
        auto* substring = control<QCheckBox>(dialog, "Substring");
        auto* paragraphs = control<QListWidget>(dialog, "Paragrafos");
        auto* items = control<QListWidget>(dialog, "Linha de Comando");
        auto* ok = control<QPushButton>(dialog, "OK");
        EXPECT_EQ(rows(paragraphs), (QStringList{"RESUMO", "TEXTO"}));

        ok->click();
        control<QPushButton>(dialog, "Remover")->click();
        add->click();  // nothing typed
        test::typeKeys(operand, "AGUA");
        add->click();
        test::typeKeys(operand, "RIO");
        substring->setChecked(true);
        limited->setChecked(true);
        add->click();
        EXPECT_EQ(rows(items), (QStringList{"AGUA", " E "}));
        EXPECT_EQ(operand->text(), "RIO") << "a refused word stays";
        ok->click();

        paragraphs->setCurrentRow(0);
        add->click();
        EXPECT_EQ(rows(items), (QStringList{"AGUA", " E ", "RIO$ #RESUMO#"}));
        EXPECT_FALSE(substring->isChecked());
        EXPECT_FALSE(limited->isChecked());
        EXPECT_EQ(operand->text(), "");
        EXPECT_EQ(dialog.outcome(), QDialog::Rejected) << "no refusal closes the dialog";
        control<QPushButton>(dialog, "Cancelar")->click();
    });
    search();
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{
                  "Comando Incompleto: A sua linha de comando esta vazia!\nUtilize o botao "
                  "ADICIONAR para que o seu item seja\ncolocado na linha de comando.\nCaso "
                  "deseje cancelar a pesquisa pressione o botao CANCELA.",
                  "Retirar: Nao existe nenhum item na linha de comando !",
                  "Adicionando: O campo operando deve estar preenchido !",
                  "Adicionando Paragrafos: Voce deve selecionar o paragrafo de interesse "
                  "posicionando o cursor do mouse no item correspondente da janela  "
                  "'PARAGRAFOS' e pressionando o seu botao 1!",
                  "Comando Incompleto: 'E' e 'OU' nao podem aparecer no fim !",
              }));
    EXPECT_EQ(session.app.searchCount, 0);
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::history)));
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::commandLine)));
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::results)));
    EXPECT_EQ(ui.dialogsRun().back(), "Pesquisa em Paragrafos") << "no summary";
}

TEST_F(ParagraphSearchDialogTest, EarlierSearchesOfTheBaseBecomeOperands)
{
    // The first search of the run has nothing earlier: back to "Palavra".
    ui.onDialog("Pesquisa em Paragrafos", [](ModalDialog& dialog) {
        auto* earlier = control<QRadioButton>(dialog, "Pesquisa Anterior");
        earlier->click();
        EXPECT_FALSE(earlier->isChecked());
        EXPECT_TRUE(control<QRadioButton>(dialog, "Palavra")->isChecked());
        EXPECT_FALSE(control<QListWidget>(dialog, "Pesquisas Anteriores")->isEnabled());
        EXPECT_TRUE(control<QLineEdit>(dialog, "Operando")->isEnabled());
        test::typeKeys(control<QLineEdit>(dialog, "Operando"), "DOCE");
        control<QPushButton>(dialog, "Adicionar")->click();
        control<QPushButton>(dialog, "OK")->click();
    });
    search();
    ASSERT_EQ(session.app.searchCount, 1);
    ASSERT_EQ(warnings(),
              std::vector<std::string>{"Pesquisa Anterior: Esta e' a primeira pesquisa !"});
    ui.clear();

    ui.onDialog("Pesquisa em Paragrafos", [](ModalDialog& dialog) {
        auto* operand = control<QLineEdit>(dialog, "Operando");
        auto* list = control<QListWidget>(dialog, "Pesquisas Anteriores");
        auto* add = control<QPushButton>(dialog, "Adicionar");
        test::typeKeys(operand, "AGUA");
        control<QCheckBox>(dialog, "Negativa")->setChecked(true);
        control<QRadioButton>(dialog, "Pesquisa Anterior")->click();
        EXPECT_EQ(operand->text(), "");
        EXPECT_FALSE(operand->isEnabled());
        EXPECT_FALSE(control<QCheckBox>(dialog, "Lista Dicionarios")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(dialog, "Negativa")->isChecked());
        EXPECT_FALSE(control<QListWidget>(dialog, "Paragrafos")->isEnabled());
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(rows(list), QStringList{"D:\\tavu\\lorno\\GEOL   DOCE"});
        add->click();  // nothing selected
        list->setCurrentRow(0);
        add->click();

        control<QRadioButton>(dialog, "Palavra")->click();
        EXPECT_FALSE(list->isEnabled());
        EXPECT_TRUE(operand->isEnabled());
        test::typeKeys(operand, "AGUAS");
        control<QComboBox>(dialog, "Operador")->setCurrentIndex(1);
        add->click();
        EXPECT_EQ(rows(control<QListWidget>(dialog, "Linha de Comando")),
                  (QStringList{"[1]", " OU ", "AGUAS"}));
        control<QPushButton>(dialog, "OK")->click();
    });
    QStringList summary;
    ui.onDialog("Resultado da Pesquisa", [&summary](ModalDialog& dialog) {
        summary = rows(control<QListWidget>(dialog, "Resultado"));
    });
    search();
    EXPECT_EQ(warnings(),
              std::vector<std::string>{
                  "Pesquisa Anterior: Voce deve selecionar a pesquisa de interesse posicionando "
                  "o cursor do mouse no item correspondente da janela  'PESQUISA ANTERIOR' e "
                  "pressionando o seu botao 1!"});
    // DOCE {2, 3} was search 1; AGUAS {1}.
    EXPECT_EQ(summary, (QStringList{"         2   [1]", "         1   AGUAS",
                                    "         3   Operador_OU"}));
    EXPECT_EQ(session.app.searchCount, 2);
}

TEST_F(ParagraphSearchDialogTest, ABaseWithoutEarlierSearchesSaysSo)
{
    session.app.searchCount = 1;  // a search that left no line for this base
    ui.onDialog("Pesquisa em Paragrafos", [](ModalDialog& dialog) {
        control<QRadioButton>(dialog, "Pesquisa Anterior")->click();
        EXPECT_EQ(control<QListWidget>(dialog, "Pesquisas Anteriores")->count(), 0);
    });
    search();
    EXPECT_EQ(warnings(),
              std::vector<std::string>{
                  "Tavu: Nao existe nenhuma pesquisa anterior para essa base !"});
    EXPECT_EQ(session.app.searchCount, 1);
}

}  // namespace
}  // namespace tavu
