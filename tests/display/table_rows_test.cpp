#include "display/table_rows.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavu {
namespace {

using Values = std::vector<std::string>;

TEST(TableRowsTest, SplitRowTakesQuotedAndBareValuesColumnByColumn)
{
    struct Case {
        const char* line;
        std::size_t columns;
        Values values;
    };
    const Case cases[] = {
        {R"("Ana","Rio",12)", 3, {"Ana", "Rio", "12"}},
        {R"("a, b",7)", 2, {"a, b", "7"}},            // a comma inside quotes stays
        {R"("",NULO)", 2, {"  ", "NULO"}},            // a null text value
        {R"(1,,3)", 3, {"1", "  ", "3"}},             // a comma at once
        {R"(,"x")", 2, {"  ", "x"}},
        {R"(1,2 e 3)", 2, {"1", "2 e 3"}},            // the last value to the end of the line
        {R"(1,2,3)", 2, {"1", "2"}},                  // values past the columns are not taken
        {R"("x")", 3, {"x", "", ""}},                 // columns the line does not reach
        {R"("sem fim,1)", 2, {"sem fim,1", ""}},      // an open quote runs to the end
        {"", 1, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitRow(c.line, c.columns), c.values) << c.line;

    const std::string longValue(600, 'v');
    EXPECT_EQ(splitRow("\"" + longValue + "\",1", 2), (Values{std::string(499, 'v'), "1"}));
}

class TableRowsFileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir / "T1.tmp";
};

TEST_F(TableRowsFileTest, ReadsTheRowsOfTheResultInAnyOrder)
{
    constexpr int count = 20000;
    std::string text = "\"N\",\"V\"\n";
    for (int r = 1; r <= count; ++r)
        text += std::to_string(r) + ",\"linha " + std::to_string(r) + "\"" +
                (r % 2 ? "\r\n" : "\n");
    test::writeFile(file, text);
    TableRows rows(file, count);
    EXPECT_EQ(rows.row(19999), "19999,\"linha 19999\"");
    EXPECT_EQ(rows.row(5), "5,\"linha 5\"");
    EXPECT_EQ(rows.row(count), "20000,\"linha 20000\"");
    EXPECT_EQ(rows.row(0), "");
    EXPECT_EQ(rows.row(count + 1), "") << "past the row count";

    std::vector<std::string> read;
    ASSERT_TRUE(rows.read(12345, 12347, [&](std::int32_t r, const std::string& line) {
        read.push_back(std::to_string(r) + ":" + line);
    }));
    EXPECT_EQ(read, (std::vector<std::string>{"12345:12345,\"linha 12345\"",
                                              "12346:12346,\"linha 12346\"",
                                              "12347:12347,\"linha 12347\""}));

    // Rows met once are found again where they were, not by counting lines
    // from the start: lines joined before them do not move them.
    std::string joined = text;
    joined[joined.find('\n', 8)] = ' ';
    test::writeFile(file, joined);
    EXPECT_EQ(rows.row(19999), "19999,\"linha 19999\"");
}

TEST_F(TableRowsFileTest, ALongLineIsCutAndTheNextRowIsTheNextLine)
{
    const std::string longRow(6000, 'x');
    test::writeFile(file, "\"A\"\n" + longRow + "\nfim\n");
    TableRows rows(file, 3);
    EXPECT_EQ(rows.row(1), std::string(4999, 'x'));
    EXPECT_EQ(rows.row(2), "fim");
    EXPECT_EQ(rows.row(3), "") << "the file has fewer rows than the result";

    TableRows missing(dir / "T2.tmp", 3);
    EXPECT_FALSE(missing.read(1, 3, [](std::int32_t, const std::string&) {}));
}

}  // namespace
}  // namespace tavu
