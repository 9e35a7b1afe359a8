#include "tables/table_query.h"

#include "medium/key_writer.h"
#include "results/search_protocol.h"
#include "support/table_fixture.h"
#include "tables/odbc_connection.h"
#include "tables/odbc_statement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavu {
namespace {

using test::readFile;

const char* const header = "\"CODIGO\",\"NOME\",\"IDADE\",\"NASC\"\n";

medium::SqlTable people()
{
    return {"CAD",
            {{"CODIGO", "INTEGER"}, {"NOME", "VARCHAR(40)"}, {"IDADE", "INTEGER"},
             {"NASC", "DATE"}},
            {{"3", "Silva", "31", "1990-05-01"},
             {"1", "Souza", "25", std::nullopt},
             {"2", "Ana Silva", "40", "1980-01-01"},
             {"4", std::nullopt, "50", "2000-12-31"}}};
}

class TableQueryTest : public ::testing::Test {
protected:
    TableQueryTest() { fixture.writeTable(people(), "CODIGO", 4); }

    // One confirmed search of `line`, as the dialog leaves it for the query.
    std::optional<std::int32_t> search(const std::string& line)
    {
        beginSearch(session.app);
        EXPECT_TRUE(writeCommandLine(session, line));
        auto connection = connectTable(session, *session.app.currentTable);
        EXPECT_NE(connection, nullptr);
        if (!connection)
            return std::nullopt;
        auto columns = listColumns(*connection, session.app.currentTable->table);
        EXPECT_TRUE(columns.has_value());
        auto count = runTableQuery(session, *connection, columns.value_or(std::vector<ColumnInfo>{}));
        EXPECT_EQ(ui.busyDepth(), 0);
        return count;
    }

    std::string database() const { return readFile(fixture.directory() / "cadastro.db"); }

    test::TableFixture fixture;
    Session& session = fixture.session;
    ScriptedUi& ui = fixture.ui;
};

TEST_F(TableQueryTest, WritesTheRowsAndStoresTheirRecords)
{
    EXPECT_EQ(search("NOME LIKE Silva E IDADE >  30"), 2);
    EXPECT_EQ(fixture.resultFile(1), std::string(header) +
                                         "3,\"Silva\",31,1990-05-01\n"
                                         "2,\"Ana Silva\",40,1980-01-01\n");
    auto result = readResult(session, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->kind, 'R');
    EXPECT_EQ(result->text1, "E:\\tavu\\dados");
    EXPECT_EQ(result->text2, "cadastro.db");
    EXPECT_EQ(result->text3, "CAD");
    EXPECT_EQ(result->numbers, (std::vector<std::int32_t>{3, 2}));
    const auto partials = readPartials(session);
    ASSERT_EQ(partials.size(), 1u);
    EXPECT_EQ(partials[0].count, 2);
    EXPECT_EQ(partials[0].label, "SELECT_*_FROM_CAD_WHERE_NOME_LIKE_'%Silva%'_AND_IDADE_>_30_");
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::commandLine)));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TableQueryTest, WritesNullsAsEmptyTextOrNulo)
{
    EXPECT_EQ(search("CODIGO >= 1 E NOME =  Souza OU CODIGO =  4"), 2);
    EXPECT_EQ(fixture.resultFile(1), std::string(header) +
                                         "1,\"Souza\",25,NULO\n"
                                         "4,\"\",50,2000-12-31\n");
}

TEST_F(TableQueryTest, AQueryWithoutRowsStoresAnEmptyResult)
{
    EXPECT_EQ(search("NOME =  Ana\aSilva E IDADE <  18"), 0);
    EXPECT_EQ(fixture.resultFile(1), header);
    auto result = readResult(session, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->numbers.empty());
}

TEST_F(TableQueryTest, FailuresLeaveNoResult)
{
    struct Case {
        const char* line;
        const char* message;
        Icon icon;
    };
    const char* const refused = "Consulta nao teve sucesso. Verifique a definicao do campo.";
    const Case cases[] = {
        {"IDADE LIKE 3", refused, Icon::Stop},  // the driver refuses a pattern on a number
        {"IDADE =  trinta", refused, Icon::Stop},
        {"IDADE =  1\aOR\a1=1", refused, Icon::Stop},
        {"SENHA =  x", refused, Icon::Stop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ui.clear();
        EXPECT_EQ(search(c.line), std::nullopt);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, c.message);
        EXPECT_EQ(ui.messages()[0].caption, "Pesquisa em Tabela");
        EXPECT_EQ(ui.messages()[0].icon, c.icon);
        EXPECT_FALSE(readResult(session, session.app.searchCount).has_value());
    }
}

TEST_F(TableQueryTest, ARowWithoutItsKeyEndsTheSearch)
{
    // The key files were written before row 4 was added.
    std::string error;
    ASSERT_TRUE(medium::writeKeyFiles(fixture.directory(), "CAD", {"3", "1", "2"}, 4, error));
    EXPECT_EQ(search("IDADE >  45"), std::nullopt);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "Base de dados provavelmente alterada apos o cadastro no Tavu!Atualize o cadastro.");
    EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
    EXPECT_FALSE(readResult(session, 1).has_value());
}

TEST_F(TableQueryTest, HostileOperandsNeitherWidenTheRowsNorTouchTheFile)
{
    const std::string before = database();
    for (const char* line : {"NOME =  x'\aOR\a'1'='1", "NOME =  a';\aDELETE\aFROM\aCAD;--",
                             "NOME LIKE '\aOR\aNOME\aLIKE\a'", "NASC =  1'\aOR\a'1'='1"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(search(line), 0);
    }
    EXPECT_EQ(search("NOME =  Silva"), 1);
    EXPECT_EQ(database(), before);
    EXPECT_EQ(search("CODIGO >  0"), 4);
}

class RowSelectionTest : public TableQueryTest {
protected:
    // A spatial search of the current table that found `records`, then its rows.
    std::string select(const std::vector<std::int32_t>& records)
    {
        const std::int32_t number = beginSearch(session.app);
        const TableEntry& table = *session.app.currentTable;
        appendResult(session, number, 'R', table.path, table.database, table.table, records);
        selected = selectRowsForSearch(session, number);
        return fixture.resultFile(number);
    }

    bool selected = false;
};

// Key files older than the coordinate files: record 5 has no key.
TEST_F(RowSelectionTest, ARecordWithoutAKeyFailsTheSelection)
{
    select({1, 5});
    EXPECT_FALSE(selected);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Consulta nao teve sucesso.");
    EXPECT_EQ(ui.messages()[0].caption, "Pesquisa em Tabela");
    EXPECT_EQ(ui.messages()[0].icon, Icon::Stop);
}

TEST_F(RowSelectionTest, WritesTheRowsOfTheFoundRecords)
{
    EXPECT_EQ(select({4, 1}), std::string(header) +
                                  "1,\"Souza\",25,NULO\n"
                                  "4,\"\",50,2000-12-31\n");
    EXPECT_TRUE(selected);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RowSelectionTest, NoRecordRunsNoQuery)
{
    EXPECT_EQ(select({}), "");
    EXPECT_TRUE(std::filesystem::exists(session.workFile(tableResultFileName(1))));
}

TEST_F(RowSelectionTest, QueriesTenKeysAtATime)
{
    // Rows stored in descending key order, which the driver keeps within a
    // query: the row order of the file shows where each batch begins.
    medium::SqlTable many{"CAD", {{"CODIGO", "VARCHAR(8)"}, {"NOME", "VARCHAR(8)"}}, {}};
    for (int i = 12; i >= 1; --i)
        many.rows.push_back({"K" + std::to_string(100 + i), "n"});
    many.rows.push_back({"O'K", "quote"});
    fixture.writeTable(many, "CODIGO", 12);  // records 1..12 the keys K101..K112, 13 O'K

    const auto row = [](int key) { return "\"K" + std::to_string(key) + "\",\"n\"\n"; };
    std::string firstBatch = "\"CODIGO\",\"NOME\"\n";
    for (int key = 110; key >= 101; --key)
        firstBatch += row(key);
    EXPECT_EQ(select({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), firstBatch);
    EXPECT_EQ(select({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), firstBatch + row(111));
    EXPECT_EQ(select({13}), "\"CODIGO\",\"NOME\"\n\"O'K\",\"quote\"\n");
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace tavu
