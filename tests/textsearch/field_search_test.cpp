#include "textsearch/field_search.h"

#include "medium/base_builder.h"
#include "medium/base_writer.h"
#include "platform/scripted_ui.h"
#include "platform/read_only_file.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"
#include "support/search_fixture.h"
#include "support/temp_dir.h"
#include "textsearch/scratch_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace tavu {
namespace {

using test::Items;

// NUMERO has no colon, so the descriptor keeps it blank-padded; ANO fills
// columns 11-14 as in the catalogue of a real base.
medium::BaseLayout recordLayout()
{
    medium::BaseLayout layout;
    layout.fields = {{"NUMERO", 1, 6, 'N'},
                     {"ANO:", 11, 14, 'N'},
                     {"MUNICIPIO:", 15, 34, 'T'},
                     {"AREA:", 35, 40, 'N'}};
    layout.recordLength = 40;
    layout.paragraphs = {"TEXTO"};
    return layout;
}

// doc  NUMERO ANO   MUNICIPIO    AREA
//  1   1      1985  SAO          12.5
//  2   2      1990  SAO PAULO    -3
//  3   3      blank RIO          blank
//  4   4      2001  SANTOS       1E2
//  5   5      1990  blank        0.5
const std::vector<std::vector<std::string>> records = {
    {"1", "1985", "SAO", "12.5"}, {"2", "1990", "SAO PAULO", "-3"}, {"3", "", "RIO", ""},
    {"4", "2001", "SANTOS", "1E2"}, {"5", "1990", "", "0.5"},
};

medium::BaseInput recordBase(const std::vector<std::vector<std::string>>& values)
{
    medium::BaseInput input;
    input.code = "MUNI";
    input.description = "Municipios";
    input.layout = recordLayout();
    for (const auto& v : values) {
        medium::InputDocument doc;
        doc.values = v;
        doc.paragraphs = {{"TEXTO", "texto"}};
        input.documents.push_back(std::move(doc));
    }
    return input;
}

class FieldSearchTest : public test::SearchFixture<> {
protected:
    void SetUp() override { build(records); }

    void build(const std::vector<std::vector<std::string>>& values) { useBase(recordBase(values)); }

    std::int32_t run(const std::string& line) { return runSearch(line, evaluateFieldSearch); }
};

struct Case {
    const char* line;
    DocList result;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.line; }

class FieldConditions : public FieldSearchTest, public ::testing::WithParamInterface<Case> {};

// One condition: its list, and its item labelled with the three tokens run together.
TEST_P(FieldConditions, SelectTheRecords)
{
    const Case& c = GetParam();
    std::string label;
    for (char ch : std::string(c.line))
        if (ch != ' ')
            label += ch;
    EXPECT_EQ(run(c.line), static_cast<std::int32_t>(c.result.size()));
    EXPECT_EQ(result(1), c.result);
    EXPECT_EQ(items(), (Items{{static_cast<std::int32_t>(c.result.size()), label}}));
}

INSTANTIATE_TEST_SUITE_P(
    Operators, FieldConditions,
    ::testing::Values(
        // Numbers; the blank ANO of document 3 reads as 0.
        Case{"ANO = 1990", {2, 5}}, Case{"ANO <> 1990", {1, 3, 4}}, Case{"ANO > 1990", {4}},
        Case{"ANO >= 1990", {2, 4, 5}}, Case{"ANO < 1990", {1, 3}},
        Case{"ANO <= 1990", {1, 2, 3, 5}}, Case{"ANO = 0", {3}},
        Case{"AREA > 10", {1, 4}}, Case{"AREA < 0", {2}}, Case{"AREA <= 0.5", {2, 3, 5}},
        Case{"AREA = 1.25E1", {1}}, Case{"AREA >= -3.0", {1, 2, 3, 4, 5}},
        // The field name without a colon.
        Case{"NUMERO = 3", {3}},
        // Text, byte by byte, without trailing blanks: "" < RIO < SANTOS < SAO < SAO PAULO.
        Case{"MUNICIPIO = SAO", {1}}, Case{"MUNICIPIO <> SAO", {2, 3, 4, 5}},
        Case{"MUNICIPIO > SAO", {2}}, Case{"MUNICIPIO >= SAO", {1, 2}},
        Case{"MUNICIPIO < SAO", {3, 4, 5}}, Case{"MUNICIPIO <= SAO", {1, 3, 4, 5}},
        Case{"MUNICIPIO = sao", {}}, Case{"MUNICIPIO < SAN", {3, 5}},
        // A token the base has no field for.
        Case{"PESO = 3", {}}));

TEST_F(FieldSearchTest, ConditionsCombineLeftToRight)
{
    // (ANO = 1990 OU ANO = 1985) E AREA > 10, not ANO = 1990 OU (... E ...).
    EXPECT_EQ(run("ANO = 1990 OU ANO = 1985 E AREA > 10"), 1);
    EXPECT_EQ(items(), (Items{{2, "ANO=1990"},
                              {1, "ANO=1985"},
                              {3, "Operador_OU"},
                              {2, "AREA>10"},
                              {1, "Operador_AND"}}));
    EXPECT_EQ(result(1), (DocList{1}));
    for (const char* name : {"f21.tmp", "f22.tmp", workfile::commandLine})
        EXPECT_FALSE(std::filesystem::exists(session.workFile(name))) << name;
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(FieldSearchTest, EarlierResultsJoinConditions)
{
    ASSERT_EQ(run("ANO >= 1990"), 3);
    EXPECT_EQ(items(), (Items{{3, "ANO>=1990"}}));
    std::filesystem::remove(session.workFile(workfile::partials));

    EXPECT_EQ(run("MUNICIPIO = RIO OU [1] E AREA < 1"), 3);
    EXPECT_EQ(items(), (Items{{1, "MUNICIPIO=RIO"},
                              {3, "[1]"},
                              {4, "Operador_OU"},
                              {3, "AREA<1"},
                              {3, "Operador_AND"}}));
    EXPECT_EQ(result(2), (DocList{2, 3, 5}));
    std::filesystem::remove(session.workFile(workfile::partials));

    // An absent search is an empty operand, without a message.
    EXPECT_EQ(run("[9] OU ANO = 2001"), 1);
    EXPECT_EQ(items(), (Items{{0, "[9]"}, {1, "ANO=2001"}, {1, "Operador_OU"}}));
    EXPECT_TRUE(ui.messages().empty());

    auto stored = readResult(session, 3);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kind, 'T');
    EXPECT_EQ(stored->text1, "E:\\tavu\\lorno\\MUNI");
    EXPECT_EQ(stored->numbers, (DocList{4}));
}

// A numeric field is read as a decimal number after its leading blanks, up to
// the first character that does not continue it; without one it reads as 0.
// Such records come from media the builder did not write.
TEST_F(FieldSearchTest, NumericFieldsReadTheirLeadingDecimalNumber)
{
    const std::vector<std::pair<std::string, bool>> fields = {
        // field text, equals 7
        {"7", true},     {"  +7", true}, {"7X", true},  {"7 5", true}, {"7.0E0", true},
        {"ABC", false},  {"-", false},   {"X7", false}, {"INF", false},
        {"0X7", false},  {"", false},
    };
    std::vector<std::vector<std::string>> values;
    for (std::size_t i = 0; i < fields.size(); ++i)
        values.push_back({std::to_string(i + 1), "", "", fields[i].first});
    medium::BaseLayout layout = recordLayout();
    ASSERT_TRUE(medium::writeFormattedRecords(medium, "MUNI", layout, values));

    DocList sevens, zeros;
    for (std::size_t i = 0; i < fields.size(); ++i)
        (fields[i].second ? sevens : zeros).push_back(static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(run("AREA = 7"), static_cast<std::int32_t>(sevens.size()));
    EXPECT_EQ(result(1), sevens);
    EXPECT_EQ(run("AREA = 0"), static_cast<std::int32_t>(zeros.size()));
    EXPECT_EQ(result(2), zeros);
}

// Far more records than one read takes: the hits on both sides of every block
// boundary are found.
TEST_F(FieldSearchTest, ScansEveryRecordOfALargeFile)
{
    constexpr int documents = 70000;
    std::vector<std::vector<std::string>> values;
    values.reserve(documents);
    for (int d = 1; d <= documents; ++d)
        values.push_back({std::to_string(d), std::to_string(1900 + d % 100), "", ""});
    ASSERT_TRUE(medium::writeFormattedRecords(medium, "MUNI", recordLayout(), values));

    DocList expected;
    for (int d = 1; d <= documents; ++d)
        if (d % 100 == 99 || d % 100 == 0)
            expected.push_back(d);
    EXPECT_EQ(run("ANO >= 1999 OU ANO = 1900"), static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(result(1), expected);
}

// Records of one byte, then a sparse stretch to 2^31 + 3 records with a
// matching record at its end: the scan covers the records written, never the
// hole, and no number it gives goes negative.
TEST_F(FieldSearchTest, ASparseFileIsScannedUpToItsHole)
{
    medium::BaseInput input = recordBase({});
    input.layout.fields = {{"N:", 1, 1, 'T'}};
    input.layout.recordLength = 1;
    for (const char* value : {"A", "B", "A"}) {
        medium::InputDocument doc;
        doc.values = {value};
        input.documents.push_back(std::move(doc));
    }
    useBase(input);
    const auto fmt = medium / "tavu/lorno/MUNI/MUNI.fmt";
    const std::int64_t far = (std::int64_t{1} << 31) + 2;  // offset of record 2^31 + 3
    std::filesystem::resize_file(fmt, static_cast<std::uintmax_t>(far));
    {
        std::ofstream out(fmt, std::ios::binary | std::ios::app);
        out << 'A';
    }
    const std::int64_t stored = ReadOnlyFile::open(fmt).storedLength();
    if (stored == far + 1)
        GTEST_SKIP() << "this file system keeps no holes";

    EXPECT_EQ(run("N = A"), 2);
    EXPECT_EQ(result(1), (DocList{1, 3}));
    // Every record before the hole is a document, the zeros after the three
    // written too; none past it.
    const std::int32_t total = run("N <> A");
    EXPECT_GE(total, 1);
    EXPECT_LT(total, 1 << 24);
    const DocList others = result(2);
    ASSERT_EQ(others.size(), static_cast<std::size_t>(total));
    EXPECT_EQ(others.front(), 2);
    for (std::size_t i = 1; i < others.size(); ++i)
        EXPECT_EQ(others[i], static_cast<std::int32_t>(i + 3)) << i;
}

}  // namespace
}  // namespace tavu
