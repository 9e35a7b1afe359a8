#include "tables/table_command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace tavu {
namespace {

constexpr std::size_t greater = 0;
constexpr std::size_t like = 6;

Warning adding(const char* text)
{
    return {text, "Adicionando"};
}

TEST(TableCommandLineTest, BuildsConditionsJoinedByConnectives)
{
    TableCommandLine items;
    EXPECT_EQ(items.addCondition("NOME", like, "Silva"), std::nullopt);
    EXPECT_EQ(items.addConnective(Connective::And), std::nullopt);
    EXPECT_EQ(items.addCondition("IDADE", greater, "30"), std::nullopt);
    EXPECT_EQ(items.line(), "NOME LIKE Silva E IDADE >  30");
    EXPECT_EQ(items.checkComplete(), std::nullopt);
}

TEST(TableCommandLineTest, KeepsAnOperandWithBlanksOneWord)
{
    TableCommandLine items;
    EXPECT_EQ(items.addCondition("NOME", 2, "Ana  Maria "), std::nullopt);
    EXPECT_EQ(items.items().back(), "NOME =  Ana\a\aMaria\a");
}

TEST(TableCommandLineTest, RefusesWhatBreaksTheLine)
{
    TableCommandLine items;
    EXPECT_EQ(items.addConnective(Connective::Or),
              Warning("'E' e 'OU' so pode aparecer entre operandos!", "Operador E"));
    EXPECT_EQ(items.addCondition(std::nullopt, greater, "1"),
              adding("Nenhuma coluna foi selecionada!"));
    EXPECT_EQ(items.addCondition("NOME", greater, ""),
              adding("O campo operando deve estar preenchido !"));
    EXPECT_EQ(items.checkComplete()->caption, "Comando Incompleto");

    ASSERT_EQ(items.addCondition("NOME", greater, "A"), std::nullopt);
    EXPECT_EQ(items.addCondition("NOME", greater, "B"),
              adding("Dois Operandos precisam ter um 'E' ou 'OU'entre eles!"));
    ASSERT_EQ(items.addConnective(Connective::And), std::nullopt);
    EXPECT_EQ(items.addConnective(Connective::And),
              Warning("'E' e 'OU' so pode aparecer entre operandos!", "Operador E"));
    EXPECT_EQ(items.checkComplete(),
              Warning("'E' e 'OU' nao podem aparecer no fim !", "Comando Incompleto"));
    EXPECT_EQ(items.line(), "NOME >  A E ");
}

TEST(TableCommandLineTest, TakesLongColumnNamesUpToTheLineLimit)
{
    TableCommandLine items;
    const std::string column(128, 'C');
    EXPECT_EQ(items.addCondition(column, like, std::string(79, 'x')), std::nullopt);
    for (int i = 0; i < 49; ++i) {
        ASSERT_EQ(items.addConnective(Connective::Or), std::nullopt);
        ASSERT_EQ(items.addCondition("A", greater, "1"), std::nullopt);
    }
    ASSERT_EQ(items.addConnective(Connective::Or), std::nullopt);  // the 100th item
    EXPECT_EQ(items.addCondition("A", greater, "1"),
              adding("Limite de 100 itens na linha de comando alcancado !"));
}

}  // namespace
}  // namespace tavu
