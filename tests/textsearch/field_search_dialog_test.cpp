#include "medium/base_builder.h"
#include "platform/qt_dialog.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "shell/shell_window.h"
#include "support/qt_menu.h"
#include "support/qt_shell_fixture.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::readFile;
using test::control;
using test::rows;
using test::TempDir;

// Base GEOL's records: ANO (numeric) and MUNICIPIO (text).
//   1: 1985 SAO PAULO    2: 1992 RIO CLARO    3: 1990 SAO    4: 2001 SANTOS
medium::BaseInput fieldBase()
{
    medium::BaseInput input;
    input.code = "GEOL";
    input.description = "Geologia";
    input.layout.fields = {{"ANO:", 1, 4, 'N'}, {"MUNICIPIO", 5, 24, 'C'}};
    input.layout.recordLength = 24;
    input.layout.paragraphs = {"TEXTO"};
    for (const char* values : {"1985SAO PAULO", "1992RIO CLARO", "1990SAO", "2001SANTOS"}) {
        medium::InputDocument d;
        d.values = {std::string(values, 4), std::string(values + 4)};
        d.paragraphs = {{"TEXTO", "Texto"}};
        input.documents.push_back(d);
    }
    return input;
}

class FieldSearchDialogTest : public test::ShellFixture {
protected:
    void SetUp() override { buildAndChooseBase(fieldBase()); }

    void search() { trigger({"&Base Textual", "Pesquisa", "Formatado"}); }
};

TEST_F(FieldSearchDialogTest, ConditionsAndOperatorsAlternateIntoTheLine)
{
    test::writeFile(session.workFile(workfile::partials), "         9 STALE");
    test::writeFile(session.workFile(workfile::commandLine), "5 STALE");
    WindowHandle owner;
    ui.onDialog("Campo Formatado", [&](ModalDialog& dialog) {
        owner = test::dialogWidget(dialog).handle();
        EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::partials)));
        EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::commandLine)));
        auto* fields = control<QListWidget>(dialog, "Campos");
        auto* operand = control<QLineEdit>(dialog, "Operando");
        auto* add = control<QPushButton>(dialog, "Adicionar");
        auto* items = control<QListWidget>(dialog, "Linha de Comando");
        EXPECT_EQ(rows(fields), (QStringList{"ANO ", "MUNICIPIO "}));
        EXPECT_TRUE(control<QRadioButton>(dialog, ">")->isChecked());
        EXPECT_TRUE(control<QRadioButton>(dialog, "Nova")->isChecked());
        EXPECT_FALSE(control<QListWidget>(dialog, "Pesquisas Anteriores")->isEnabled());

        control<QPushButton>(dialog, "E")->click();
        test::typeKeys(operand, "1990");
        add->click();  // no field
        fields->setCurrentRow(0);
        control<QRadioButton>(dialog, ">=")->click();
        add->click();
        EXPECT_EQ(rows(items), QStringList{"ANO  >= 1990"});
        EXPECT_EQ(operand->text(), "");
        test::typeKeys(operand, "2000");
        add->click();
        control<QPushButton>(dialog, "E")->click();

        operand->clear();
        fields->setCurrentRow(1);
        control<QRadioButton>(dialog, "=")->click();
        test::typeKeys(operand, "sao paulo");
        EXPECT_EQ(operand->text(), "SAO PAULO");
        add->click();
        operand->clear();
        test::typeKeys(operand, "sao");
        add->click();
        EXPECT_EQ(rows(items), (QStringList{"ANO  >= 1990", " E ", "MUNICIPIO  =  SAO"}));
        control<QPushButton>(dialog, "Ok")->click();
        EXPECT_EQ(workText(workfile::commandLine), "32 ANO  >= 1990 E MUNICIPIO  =  SAO");
    });
    QStringList summary;
    QString total;
    ui.onDialog("Resultado da Pesquisa", [&](ModalDialog& dialog) {
        summary = rows(control<QListWidget>(dialog, "Resultado"));
        total = control<QLineEdit>(dialog, "Documentos Recuperados:")->text();
    });
    search();
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{
                  "Operador E: 'E' e 'OU' so pode aparecer entre operandos!",
                  "Adicionando: Nenhum campo formatado foi selecionado!",
                  "Adicionando: Dois Operandos precisam ter um 'E' ou 'OU'entre eles!",
                  "Operandos: Nao sao permitidos brancos no campo de operando!",
              }));
    for (const auto& m : ui.messages())
        EXPECT_EQ(m.owner, owner);
    EXPECT_EQ(workText(workfile::history),
              "1 D:\\tavu\\lorno\\GEOL 32 ANO  >= 1990 E MUNICIPIO  =  SAO\n");
    // ANO >= 1990: {2, 3, 4}; MUNICIPIO = SAO: {3}.
    EXPECT_EQ(summary, (QStringList{"         3   ANO>=1990", "         1   MUNICIPIO=SAO",
                                    "         1   Operador_AND"}));
    EXPECT_EQ(total, "         1");
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::partials)));
}

TEST_F(FieldSearchDialogTest, AnteriorTakesAnEarlierSearchOfTheBase)
{
    ui.onDialog("Campo Formatado", [](ModalDialog& dialog) {
        control<QRadioButton>(dialog, "Anterior")->click();
        EXPECT_TRUE(control<QRadioButton>(dialog, "Nova")->isChecked());
        EXPECT_TRUE(control<QListWidget>(dialog, "Campos")->isEnabled());
        control<QPushButton>(dialog, "Ok")->click();
        control<QPushButton>(dialog, "Cancela")->click();
    });
    search();
    EXPECT_EQ(session.app.searchCount, 0);
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::history)));
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "Pesquisa Anterior: Esta e' a primeira pesquisa !",
                              "Comando Incompleto: A sua linha de comando esta vazia!Caso "
                              "deseje cancelar a pesquisa pressione o botao CANCELA.",
                          }));
    ui.clear();

    ui.onDialog("Campo Formatado", [](ModalDialog& dialog) {
        control<QListWidget>(dialog, "Campos")->setCurrentRow(0);
        control<QRadioButton>(dialog, "=")->click();
        test::typeKeys(control<QLineEdit>(dialog, "Operando"), "1990");
        control<QPushButton>(dialog, "Adicionar")->click();
        control<QPushButton>(dialog, "Ok")->click();
    });
    search();
    ASSERT_EQ(session.app.searchCount, 1);

    ui.onDialog("Campo Formatado", [](ModalDialog& dialog) {
        auto* fields = control<QListWidget>(dialog, "Campos");
        auto* operand = control<QLineEdit>(dialog, "Operando");
        auto* earlier = control<QListWidget>(dialog, "Pesquisas Anteriores");
        auto* add = control<QPushButton>(dialog, "Adicionar");
        test::typeKeys(operand, "7");
        control<QRadioButton>(dialog, "Anterior")->click();
        EXPECT_EQ(operand->text(), "");
        EXPECT_FALSE(operand->isEnabled());
        EXPECT_EQ(fields->count(), 0);
        EXPECT_FALSE(fields->isEnabled());
        EXPECT_TRUE(earlier->isEnabled());
        EXPECT_EQ(rows(earlier), QStringList{"D:\\tavu\\lorno\\GEOL   ANO  =  1990"});
        add->click();  // nothing selected
        earlier->setCurrentRow(0);
        add->click();
        control<QPushButton>(dialog, "OU")->click();

        control<QRadioButton>(dialog, "Nova")->click();
        EXPECT_EQ(earlier->count(), 0);
        EXPECT_FALSE(earlier->isEnabled());
        EXPECT_EQ(rows(fields), (QStringList{"ANO ", "MUNICIPIO "}));
        EXPECT_TRUE(operand->isEnabled());
        fields->setCurrentRow(0);
        test::typeKeys(operand, "2000");
        add->click();
        auto* items = control<QListWidget>(dialog, "Linha de Comando");
        EXPECT_EQ(rows(items), (QStringList{"[1]", " OU ", "ANO  >  2000"}));
        control<QPushButton>(dialog, "Remover")->click();
        control<QPushButton>(dialog, "Remover")->click();
        EXPECT_EQ(rows(items), QStringList{"[1]"});
        control<QPushButton>(dialog, "OU")->click();
        test::typeKeys(operand, "2000");
        add->click();
        control<QPushButton>(dialog, "Ok")->click();
    });
    QStringList summary;
    ui.onDialog("Resultado da Pesquisa", [&summary](ModalDialog& dialog) {
        summary = rows(control<QListWidget>(dialog, "Resultado"));
    });
    ui.clear();
    search();
    EXPECT_EQ(warnings(),
              std::vector<std::string>{
                  "Pesquisa Anterior: Voce deve selecionar a pesquisa de interesse posicionando "
                  "o cursor do mouse no item correspondente da janela  'PESQUISA ANTERIOR' e "
                  "pressionando o seu botao 1!"});
    // Search 1 found {3}; ANO > 2000 is {4}.
    EXPECT_EQ(summary, (QStringList{"         1   [1]", "         1   ANO>2000",
                                    "         2   Operador_OU"}));
    EXPECT_EQ(session.app.searchCount, 2);
}

}  // namespace
}  // namespace tavu
