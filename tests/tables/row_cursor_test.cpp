#include "tables/row_cursor.h"

#include "support/table_fixture.h"
#include "tables/odbc_connection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavu {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A character value of n characters, some line ends among them, so that a
// value's place in a block shows in what it reads.
std::string textOfLength(std::size_t n, std::size_t seed)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += (i + seed) % 37 == 5 ? '\n' : (i + seed) % 41 == 7 ? '\r' : char('a' + (i * 7 + seed) % 26);
    return s;
}

// What the result file holds for a character value: at most 299 characters,
// line ends and carriage returns as blanks, in double quotes.
std::string expectedText(const std::optional<std::string>& value)
{
    if (!value)
        return "\"\"";
    std::string s = value->substr(0, columnTextRoom - 1);
    for (char& c : s)
        if (c == '\n' || c == '\r')
            c = ' ';
    return "\"" + s + "\"";
}

class RowCursorTest : public ::testing::Test {
protected:
    // Rows enough for several blocks; NOME and OBS of lengths around the
    // bound buffer's (the value limit), nulls among them.
    RowCursorTest()
    {
        medium::SqlTable table{"CAD", {{"CODIGO", "INTEGER"}, {"NOME", "VARCHAR(40)"},
                                      {"OBS", "VARCHAR(255)"}, {"RENDA", "DOUBLE"}}, {}};
        const std::size_t lengths[] = {0, 1, 63, 200, columnTextRoom - 2, columnTextRoom - 1,
                                       columnTextRoom, columnTextRoom + 1, 700};
        for (std::size_t i = 0; i < rowCount; ++i) {
            std::optional<std::string> name = textOfLength(lengths[i % std::size(lengths)], i);
            std::optional<std::string> remark = textOfLength(lengths[(i / 3) % std::size(lengths)], i + 1);
            if (i % 11 == 4)
                name.reset();
            if (i % 13 == 6)
                remark.reset();
            std::optional<std::string> income = std::to_string(i) + ".5";
            if (i % 17 == 3)
                income.reset();
            table.rows.push_back({std::to_string(i + 1), name, remark, income});
            expected.push_back({std::to_string(i + 1), expectedText(name), expectedText(remark),
                                income ? *income : "NULO"});
        }
        fixture.writeTable(table, "CODIGO", 4);
        connection = connectTable(fixture.session, *fixture.session.app.currentTable);
    }

    Rows read(RowCursor::Reading reading, RowCursor::Reading& used)
    {
        Rows rows;
        const auto columns = listColumns(*connection, "CAD");
        EXPECT_TRUE(columns.has_value());
        if (!columns)
            return rows;
        OdbcStatement statement(*connection);
        EXPECT_NE(statement.execute("SELECT * FROM CAD ORDER BY CODIGO"), SQL_ERROR);
        RowCursor cursor(statement, *columns, reading);
        used = cursor.reading();
        std::vector<std::string> values;
        RowCursor::Step step;
        while ((step = cursor.next(values)) == RowCursor::Step::Row)
            rows.push_back(values);
        EXPECT_EQ(step, RowCursor::Step::End);
        EXPECT_EQ(cursor.next(values), RowCursor::Step::End) << "after the end";
        return rows;
    }

    static constexpr std::size_t rowCount = 2500;
    test::TableFixture fixture;
    std::unique_ptr<OdbcConnection> connection;
    Rows expected;
};

TEST_F(RowCursorTest, BlocksAndSingleValuesReadTheSameTexts)
{
    ASSERT_NE(connection, nullptr);
    RowCursor::Reading block{}, single{};
    const Rows byBlock = read(RowCursor::Reading::Block, block);
    const Rows byValue = read(RowCursor::Reading::PerValue, single);
    EXPECT_EQ(block, RowCursor::Reading::Block) << "the SQLite driver allows a block cursor";
    EXPECT_EQ(single, RowCursor::Reading::PerValue);
    ASSERT_EQ(byValue.size(), expected.size());
    ASSERT_EQ(byBlock.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(byValue[i], expected[i]) << "per value, row " << i + 1;
        EXPECT_EQ(byBlock[i], expected[i]) << "by block, row " << i + 1;
    }
}

// The statement is left as a plain one: the next query's rows read one by
// one come out right after a block cursor is gone.
TEST_F(RowCursorTest, TheStatementIsLeftUnbound)
{
    ASSERT_NE(connection, nullptr);
    const auto columns = listColumns(*connection, "CAD");
    ASSERT_TRUE(columns.has_value());
    OdbcStatement statement(*connection);
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(statement.execute("SELECT * FROM CAD WHERE CODIGO IN (2, 7) ORDER BY CODIGO"),
                  SQL_ERROR);
        RowCursor cursor(statement, *columns,
                         round == 0 ? RowCursor::Reading::Block : RowCursor::Reading::PerValue);
        std::vector<std::string> values;
        ASSERT_EQ(cursor.next(values), RowCursor::Step::Row);
        EXPECT_EQ(values, expected[1]) << round;
        ASSERT_EQ(cursor.next(values), RowCursor::Step::Row);
        EXPECT_EQ(values, expected[6]) << round;
        EXPECT_EQ(cursor.next(values), RowCursor::Step::End);
        statement.closeCursor();
    }
}

}  // namespace
}  // namespace tavu
