#include "tables/table_sql.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

const std::vector<ColumnInfo> columns{
    {"NOME", 12, 0}, {"IDADE", 4, 0}, {"UF", 1, 0}, {"NASC", 91, 0},
    {"DIA", 20, 0},  {"HORA", 21, 0}, {"QUANDO", 9, 0},
};

TEST(TableSqlTest, BuildsTheSelectOfACommandLine)
{
    struct Case {
        const char* line;
        const char* sql;
    };
    const Case cases[] = {
        {"NOME LIKE Silva E IDADE >  30",
         "SELECT * FROM CAD WHERE NOME LIKE '%Silva%' AND IDADE > 30 "},
        {"UF =  SP OU UF =  RJ", "SELECT * FROM CAD WHERE UF = 'SP' OR UF = 'RJ' "},
        {"NOME =  Ana\aMaria", "SELECT * FROM CAD WHERE NOME = 'Ana Maria' "},
        {"IDADE >= -1.5e2 E NASC <  2000-01-01",
         "SELECT * FROM CAD WHERE IDADE >= -1.5e2 AND NASC < '2000-01-01' "},
        {"DIA =  2000-01-02 E HORA <> 10:00 OU QUANDO >  x",
         "SELECT * FROM CAD WHERE DIA =  {d'2000-01-02 '}AND HORA <>  {t'10:00 '}OR QUANDO >  "
         "{ts'x '}"},
        // A pattern on a number stays unquoted; the driver refuses it.
        {"IDADE LIKE 3", "SELECT * FROM CAD WHERE IDADE LIKE %3% "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(buildSql(c.line, "CAD", columns), std::optional<std::string>(c.sql));
    }
}

// Whatever is typed stays a value: quotes are doubled in text, numbers must be numbers.
TEST(TableSqlTest, TypedOperandsCannotChangeTheQuery)
{
    struct Case {
        const char* line;
        std::optional<std::string> sql;
    };
    const Case cases[] = {
        {"NOME =  O'Brien", "SELECT * FROM CAD WHERE NOME = 'O''Brien' "},
        {"NOME =  x'\aOR\a'1'='1", "SELECT * FROM CAD WHERE NOME = 'x'' OR ''1''=''1' "},
        {"NOME LIKE a';\aDROP\aTABLE\aCAD;--",
         "SELECT * FROM CAD WHERE NOME LIKE '%a''; DROP TABLE CAD;--%' "},
        {"NASC =  1'\aOR\a'1", "SELECT * FROM CAD WHERE NASC = '1'' OR ''1' "},
        {"DIA =  1'}\aOR\a{d'1", "SELECT * FROM CAD WHERE DIA =  {d'1''} OR {d''1 '}"},
        {"IDADE =  1\aOR\a1=1", std::nullopt},
        {"IDADE =  1;DELETE\aFROM\aCAD", std::nullopt},
        {"IDADE =  0x10", std::nullopt},
        {"IDADE LIKE 1%", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(buildSql(c.line, "CAD", columns), c.sql);
    }
}

TEST(TableSqlTest, RefusesLinesThatAreNotConditions)
{
    for (const char* line : {"", "NOME", "NOME =", "SENHA =  x", "NOME ~ x", "NOME =  a E",
                             "NOME =  a E IDADE", "NOME =  a AND IDADE >  1",
                             "NOME =  a e IDADE >  1", "NOME =  a E IDADE >  1 OR UF =  SP"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(buildSql(line, "CAD", columns), std::nullopt);
    }
}

TEST(TableSqlTest, FindsAConnectorThatIsNeitherEnorOu)
{
    struct Case {
        const char* line;
        std::optional<std::string> unknown;
    };
    const Case cases[] = {
        {"NOME =  a E IDADE >  1 OU UF =  SP", std::nullopt},
        {"NOME =  a", std::nullopt},
        {"NOME =  a AND IDADE >  1", "AND"},
        {"NOME =  a E IDADE >  1 ou UF =  SP", "ou"},
        // Only where a connector stands: an operand E or AND is a value.
        {"NOME =  AND OU UF =  E", std::nullopt},
        {"NOME =  a\aE\ab E UF =  SP", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(unknownConnector(c.line), c.unknown);
    }
}

TEST(TableSqlTest, SelectsRowsByTheirKeys)
{
    const std::vector<std::string> text{"A1", "B7", "O'X"};
    EXPECT_EQ(keySelectionSql("CAD", {"CODIGO", 12, 0}, text),
              "SELECT * FROM CAD WHERE CODIGO IN ('A1','B7','O''X')");
    const std::vector<std::string> numbers{"10", "-2", "3.5"};
    EXPECT_EQ(keySelectionSql("CAD", {"CODIGO", 4, 0}, numbers),
              "SELECT * FROM CAD WHERE CODIGO IN (10,-2,3.5)");
    const std::vector<std::string> one{"7"};
    EXPECT_EQ(keySelectionSql("CAD", {"CODIGO", 4, 0}, one),
              "SELECT * FROM CAD WHERE CODIGO IN (7)");
    const std::vector<std::string> hostile{"1", "1) OR (1=1"};
    EXPECT_EQ(keySelectionSql("CAD", {"CODIGO", 4, 0}, hostile), std::nullopt);
    EXPECT_EQ(keySelectionSql("CAD", {"CODIGO", 4, 0}, {}), std::nullopt);
}

TEST(TableSqlTest, TellsNumbers)
{
    for (const char* number : {"0", "-12", "+3.", ".5", "1e10", "2.5E-3"})
        EXPECT_TRUE(readsAsNumber(number)) << number;
    for (const char* other : {"", "-", ".", "1e", "1.2.3", "inf", "nan", "0x1f", " 1", "1 ",
                              "1e+"})
        EXPECT_FALSE(readsAsNumber(other)) << other;
}

}  // namespace
}  // namespace tavu
