#include "medium/key_writer.h"
#include "medium/sqlite_table_writer.h"
#include "results/search_protocol.h"
#include "support/qt_shell_fixture.h"
#include "support/table_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace tavu {
namespace {

using test::control;
using test::rows;

// Table CAD of D:\tavu\dados\cadastro.db, chosen as the current table.
class TableSearchDialogTest : public test::ShellFixture {
protected:
    void SetUp() override
    {
        test::useTestOdbcDrivers();
        const auto directory = d.path() / "tavu" / "dados";
        std::filesystem::create_directories(directory);
        const medium::SqlTable table{"CAD",
                                     {{"CODIGO", "INTEGER"}, {"NOME", "VARCHAR(40)"},
                                      {"IDADE", "INTEGER"}},
                                     {{"2", "Ana Silva", "40"}, {"1", "Silva", "20"}}};
        std::string error;
        ASSERT_TRUE(medium::writeSqliteTable(directory / "cadastro.db", table, error)) << error;
        ASSERT_TRUE(medium::writeKeyFiles(directory, "CAD", {"2", "1"}, 4, error)) << error;
        session.app.currentTable =
            TableEntry{"cadastro.db", "CAD", "CODIGO", "D:\\tavu\\dados", "Cadastro"};
    }

    void search() { trigger({"Tabela", "Pesquisa", "Na Tabela"}); }
};

TEST_F(TableSearchDialogTest, BuildsTheConditionRunsItAndSummarises)
{
    test::writeFile(session.workFile(workfile::commandLine), "5 STALE");
    ui.onDialog("Pesquisa em Tabela", [&](ModalDialog& dialog) {
        EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::commandLine)));
        auto* columns = control<QListWidget>(dialog, "Colunas");
        auto* operand = control<QLineEdit>(dialog, "Operando");
        auto* add = control<QPushButton>(dialog, "Adicionar");
        auto* items = control<QListWidget>(dialog, "Linha de Comando");
        EXPECT_EQ(rows(columns), (QStringList{"CODIGO", "NOME", "IDADE"}));
        EXPECT_TRUE(control<QRadioButton>(dialog, ">")->isChecked());
        EXPECT_EQ(operand->maxLength(), 79);

        columns->setCurrentRow(1);
        control<QRadioButton>(dialog, "Texto Parcial")->click();
        operand->setText("Ana Silva");
        add->click();
        EXPECT_EQ(operand->text(), "");
        control<QPushButton>(dialog, "OU")->click();
        control<QPushButton>(dialog, "OK")->click();  // dangling OU: stays open
        columns->setCurrentRow(2);
        control<QRadioButton>(dialog, "<")->click();
        operand->setText("30");
        add->click();
        EXPECT_EQ(rows(items), (QStringList{"NOME LIKE Ana\aSilva", " OU ", "IDADE <  30"}));
        control<QPushButton>(dialog, "OK")->click();
    });
    QStringList summary;
    ui.onDialog("Resultado da Pesquisa", [&](ModalDialog& dialog) {
        summary = rows(control<QListWidget>(dialog, "Resultado"));
        control<QPushButton>(dialog, "Volta")->click();
    });
    search();
    EXPECT_EQ(warnings(), std::vector<std::string>{
                              "Comando Incompleto: 'E' e 'OU' nao podem aparecer no fim !"});
    EXPECT_EQ(summary, QStringList{"         2   SELECT_*_FROM_CAD_WHERE_NOME_LIKE_'%Ana_Silva%'_"
                                   "OR_IDADE_<_30_"});
    auto result = readResult(session, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->numbers, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(workText(workfile::history),
              "1 D:\\tavu\\dados\\cadastro.db 34 NOME LIKE Ana\aSilva OU IDADE <  30\n");
    EXPECT_EQ(workText("T1.tmp"), "\"CODIGO\",\"NOME\",\"IDADE\"\n2,\"Ana Silva\",40\n1,\"Silva\",20\n");
}

TEST_F(TableSearchDialogTest, ACancelOrAFailedConnectionGivesTheNumberBack)
{
    ui.onDialog("Pesquisa em Tabela", [](ModalDialog& dialog) {
        control<QPushButton>(dialog, "Cancela")->click();
    });
    search();
    EXPECT_EQ(session.app.searchCount, 0);

    session.app.currentTable->database = "CADASTRO.DBF";
    search();
    EXPECT_EQ(session.app.searchCount, 0);
    EXPECT_EQ(ui.dialogsRun().size(), 1u);
    EXPECT_EQ(warnings(), std::vector<std::string>{
                              "Conexao com Driver ODBC: Nao foi encontrado na sua maquina um "
                              "driver ODBC para tratar arquivos .DBF"});
}

TEST_F(TableSearchDialogTest, AnUnknownTableIsToldWhenTheDialogOpens)
{
    session.app.currentTable->table = "FALTA";
    ui.onDialog("Pesquisa em Tabela", [](ModalDialog& dialog) {
        EXPECT_EQ(control<QListWidget>(dialog, "Colunas")->count(), 0);
        control<QPushButton>(dialog, "Cancela")->click();
    });
    search();
    EXPECT_EQ(warnings(), std::vector<std::string>{
                              "Listando colunas: Nao foi possivel ler a tabela! Confira o nome!"});
}

}  // namespace
}  // namespace tavu
