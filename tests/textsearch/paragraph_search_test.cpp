#include "textsearch/paragraph_search.h"

#include "medium/base_builder.h"
#include "platform/scripted_ui.h"
#include "platform/read_only_file.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"
#include "support/search_fixture.h"
#include "support/temp_dir.h"
#include "textsearch/scratch_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tavu {
namespace {

// Records the busy cursor's changes in order.
class BusyRecordingUi : public ScriptedUi {
public:
    void busy(bool on) override
    {
        changes.push_back(on);
        ScriptedUi::busy(on);
    }
    std::vector<bool> changes;
};

using test::Items;

// Six documents over three paragraphs; where each word stands:
//   AGUA  1 TITULO, 2 TITULO, 3 RESUMO        RIO   1 TEXTO, 4 TEXTO
//   CASA  1 TEXTO, 3 RESUMO, 4 TEXTO          CASAS 2 TITULO, 3 TEXTO
//   CAS   3 TEXTO      CASO 4 TEXTO           PEDRA 2 TEXTO, 6 RESUMO
//   PEDREGULHOS (long part) 5 TEXTO
medium::BaseInput wordBase()
{
    medium::BaseInput input;
    input.code = "GEOL";
    input.description = "Geologia";
    input.layout.fields = {{"NUMERO", 1, 4, 'N'}};
    input.layout.recordLength = 4;
    input.layout.paragraphs = {"TITULO", "RESUMO", "TEXTO"};
    auto doc = [](std::vector<medium::InputParagraph> paragraphs) {
        medium::InputDocument d;
        d.paragraphs = std::move(paragraphs);
        return d;
    };
    input.documents = {
        doc({{"TITULO", "Agua"}, {"TEXTO", "rio casa"}}),
        doc({{"TITULO", "agua das casas"}, {"TEXTO", "pedra"}}),
        doc({{"RESUMO", "agua da casa"}, {"TEXTO", "casas cas"}}),
        doc({{"TEXTO", "rio casa caso"}}),
        doc({{"TEXTO", "pedregulhos"}}),
        doc({{"RESUMO", "pedra"}}),
    };
    return input;
}

void putLe32(std::string& out, std::int32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>(static_cast<std::uint32_t>(v) >> shift & 0xFF);
}

// The bytes a record of restot.tmp has: number, kind, the base directory and
// two empty texts in fields of 50, 30 and 30 bytes, the count, the numbers.
std::string resultRecord(std::int32_t number, const DocList& numbers)
{
    std::string out;
    putLe32(out, number);
    std::string directory = "E:\\tavu\\lorno\\GEOL";
    out += 'T';
    out += directory + std::string(50 - directory.size(), '\0');
    out += std::string(60, '\0');
    putLe32(out, static_cast<std::int32_t>(numbers.size()));
    for (std::int32_t n : numbers)
        putLe32(out, n);
    return out;
}

// The bytes of respar.tmp: each item as "%10d %s", nothing between them.
std::string partialsText(const Items& items)
{
    std::string out;
    for (const auto& [count, label] : items) {
        char field[16];
        std::snprintf(field, sizeof field, "%10d ", count);
        out += field + label;
    }
    return out;
}

class ParagraphSearchTest : public test::SearchFixture<BusyRecordingUi> {
protected:
    void SetUp() override { useBase(wordBase()); }

    std::int32_t run(const std::string& line) { return runSearch(line, evaluateParagraphSearch); }

    // The work files hold exactly `items` and, as the last record, the result.
    void expectFiles(std::int32_t number, const Items& expectedItems, const DocList& expected)
    {
        EXPECT_EQ(test::readFile(session.workFile(workfile::partials)), partialsText(expectedItems));
        const std::string stored = test::readFile(session.workFile(workfile::results));
        const std::string record = resultRecord(number, expected);
        ASSERT_GE(stored.size(), record.size());
        EXPECT_EQ(stored.substr(stored.size() - record.size()), record);
    }
};

struct Case {
    const char* line;
    Items items;
    DocList result;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.line; }

class ParagraphSearchCases : public ParagraphSearchTest,
                             public ::testing::WithParamInterface<Case> {};

TEST_P(ParagraphSearchCases, ItemsAndResult)
{
    const Case& c = GetParam();
    EXPECT_EQ(run(c.line), static_cast<std::int32_t>(c.result.size()));
    EXPECT_EQ(items(), c.items);
    EXPECT_EQ(result(1), c.result);
    expectFiles(1, c.items, c.result);
    EXPECT_TRUE(ui.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParagraphSearchCases,
    ::testing::Values(
        Case{"AGUA E NAO RIO", {{3, "AGUA"}, {4, "NAO_RIO"}, {2, "Operador_AND"}}, {2, 3}},
        Case{"NAO XYZZY", {{6, "NAO_XYZZY"}}, {1, 2, 3, 4, 5, 6}},
        Case{"XYZZY OU RIO", {{0, "XYZZY"}, {2, "RIO"}, {2, "Operador_OU"}}, {1, 4}},
        Case{"RIO OU XYZZY", {{2, "RIO"}, {0, "XYZZY"}, {2, "Operador_OU"}}, {1, 4}},
        Case{"XYZZY OU NADA", {{0, "XYZZY"}, {0, "NADA"}, {0, "Operador_OU"}}, {}},
        Case{"XYZZY E RIO", {{0, "XYZZY"}, {2, "RIO"}, {0, "Operador_AND"}}, {}},
        // No precedence: strictly left to right.
        Case{"AGUA E RIO OU PEDRA",
             {{3, "AGUA"}, {2, "RIO"}, {1, "Operador_AND"}, {2, "PEDRA"}, {3, "Operador_OU"}},
             {1, 2, 6}},
        Case{"RIO OU PEDRA E AGUA",
             {{2, "RIO"}, {2, "PEDRA"}, {4, "Operador_OU"}, {3, "AGUA"}, {2, "Operador_AND"}},
             {1, 2}},
        // A prefix: one item per matching word, none for the prefix; CAS is
        // too short and CASO differs.
        Case{"CASA$", {{3, "CASA"}, {2, "CASAS"}}, {1, 2, 3, 4}},
        Case{"NAO CASA$", {{2, "NAO_CASA$"}}, {5, 6}},
        Case{"AGUA E CASA$", {{3, "AGUA"}, {3, "CASA"}, {2, "CASAS"}, {3, "Operador_AND"}},
             {1, 2, 3}},
        Case{"RIO OU NAO CASA$", {{2, "RIO"}, {2, "NAO_CASA$"}, {4, "Operador_OU"}},
             {1, 4, 5, 6}},
        Case{"PEDR$", {{2, "PEDRA"}, {1, "PEDREGULHOS"}}, {2, 5, 6}},
        Case{"ZZ$", {{0, "ZZ$"}}, {}},
        Case{"NAO ZZ$", {{6, "NAO_ZZ$"}}, {1, 2, 3, 4, 5, 6}},
        // Limited to a paragraph.
        Case{"AGUA #TEXTO#", {{0, "AGUA_#TEXTO#"}}, {}},
        Case{"AGUA #TITULO#", {{2, "AGUA_#TITULO#"}}, {1, 2}},
        Case{"NAO AGUA #TITULO#", {{4, "NAO_AGUA_#TITULO#"}}, {3, 4, 5, 6}},
        Case{"AGUA #NADA#", {{0, "AGUA_#NADA#"}}, {}},
        Case{"PEDRA #RESUMO# OU RIO #TEXTO#",
             {{1, "PEDRA_#RESUMO#"}, {2, "RIO_#TEXTO#"}, {3, "Operador_OU"}},
             {1, 4, 6}},
        Case{"CASA$ #TEXTO#", {{2, "CASA"}, {1, "CASAS"}}, {1, 3, 4}},
        // CASA never stands in a title: passed over.
        Case{"CASA$ #TITULO#", {{1, "CASAS"}}, {2}},
        Case{"NAO CASA$ #TEXTO#", {{3, "NAO_CASA$_#TEXTO#"}}, {2, 5, 6}},
        Case{"CASO$ #TITULO#", {{0, "CASO$_#TITULO#"}}, {}},
        Case{"AGUA E CASA$ #TEXTO#",
             {{3, "AGUA"}, {2, "CASA"}, {1, "CASAS"}, {2, "Operador_AND"}},
             {1, 3}},
        // Earlier results: none exists yet, so [2] is empty and NAO [2] everything.
        Case{"AGUA OU [2]", {{3, "AGUA"}, {0, "[2]"}, {3, "Operador_OU"}}, {1, 2, 3}},
        Case{"AGUA E NAO [2]", {{3, "AGUA"}, {6, "NAO_[2]"}, {3, "Operador_AND"}}, {1, 2, 3}}));

// Negated operands combined in every position, with search 1 holding every
// document and search 2 none: RIO is {1, 4}, PEDRA {2, 6}, AGUA {1, 2, 3}.
class ComplementCases : public ParagraphSearchTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        ParagraphSearchTest::SetUp();
        ASSERT_EQ(run("NAO XYZZY"), 6);
        ASSERT_EQ(run("XYZZY"), 0);
        std::filesystem::remove(session.workFile(workfile::partials));
    }
};

TEST_P(ComplementCases, ItemsAndResult)
{
    const Case& c = GetParam();
    EXPECT_EQ(run(c.line), static_cast<std::int32_t>(c.result.size()));
    EXPECT_EQ(result(3), c.result);
    expectFiles(3, c.items, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ComplementCases,
    ::testing::Values(
        Case{"NAO RIO", {{4, "NAO_RIO"}}, {2, 3, 5, 6}},
        Case{"NAO RIO E AGUA", {{4, "NAO_RIO"}, {3, "AGUA"}, {2, "Operador_AND"}}, {2, 3}},
        Case{"NAO RIO OU PEDRA", {{4, "NAO_RIO"}, {2, "PEDRA"}, {4, "Operador_OU"}},
             {2, 3, 5, 6}},
        Case{"AGUA OU NAO RIO", {{3, "AGUA"}, {4, "NAO_RIO"}, {5, "Operador_OU"}},
             {1, 2, 3, 5, 6}},
        Case{"NAO RIO E NAO AGUA", {{4, "NAO_RIO"}, {3, "NAO_AGUA"}, {2, "Operador_AND"}}, {5, 6}},
        Case{"NAO RIO OU NAO PEDRA", {{4, "NAO_RIO"}, {4, "NAO_PEDRA"}, {6, "Operador_OU"}},
             {1, 2, 3, 4, 5, 6}},
        Case{"NAO RIO E NAO PEDRA E NAO AGUA",
             {{4, "NAO_RIO"}, {4, "NAO_PEDRA"}, {2, "Operador_AND"}, {3, "NAO_AGUA"},
              {1, "Operador_AND"}},
             {5}},
        Case{"NAO RIO E NAO PEDRA OU RIO",
             {{4, "NAO_RIO"}, {4, "NAO_PEDRA"}, {2, "Operador_AND"}, {2, "RIO"},
              {4, "Operador_OU"}},
             {1, 3, 4, 5}},
        // The complement of an empty list and of a full one.
        Case{"NAO [2] E RIO", {{6, "NAO_[2]"}, {2, "RIO"}, {2, "Operador_AND"}}, {1, 4}},
        Case{"RIO OU NAO [2]", {{2, "RIO"}, {6, "NAO_[2]"}, {6, "Operador_OU"}},
             {1, 2, 3, 4, 5, 6}},
        Case{"NAO [1]", {{0, "NAO_[1]"}}, {}},
        Case{"NAO [1] OU RIO", {{0, "NAO_[1]"}, {2, "RIO"}, {2, "Operador_OU"}}, {1, 4}},
        Case{"RIO E NAO [1]", {{2, "RIO"}, {0, "NAO_[1]"}, {0, "Operador_AND"}}, {}},
        Case{"NAO [1] OU NAO [2]", {{0, "NAO_[1]"}, {6, "NAO_[2]"}, {6, "Operador_OU"}},
             {1, 2, 3, 4, 5, 6}},
        Case{"[1] E NAO CASA$ #TEXTO# E NAO PEDRA",
             {{6, "[1]"}, {3, "NAO_CASA$_#TEXTO#"}, {3, "Operador_AND"}, {4, "NAO_PEDRA"},
              {1, "Operador_AND"}},
             {5}}));

// A stored list out of order and past the base (as no search of a base
// writes it) negated: its complement is what a complement of it always was,
// the documents from 1 to the total before the first number out of order.
TEST_F(ParagraphSearchTest, ANegatedListOutOfOrderIsTakenAsItsComplementTakesIt)
{
    const DocList damaged{5, 2, 9, 2};
    ASSERT_TRUE(appendResult(session, 7, 'T', "E:\\tavu\\lorno\\GEOL", "", "", damaged));
    session.app.searchCount = 7;
    const std::pair<const char*, DocList> cases[] = {
        {"NAO [7]", {1, 2, 3, 4, 6}},
        {"RIO E NAO [7]", {1, 4}},
        {"NAO [7] E NAO RIO", {2, 3, 6}},
        {"PEDRA OU NAO [7]", {1, 2, 3, 4, 6}},
    };
    for (const auto& [line, expected] : cases) {
        std::filesystem::remove(session.workFile(workfile::partials));
        EXPECT_EQ(run(line), static_cast<std::int32_t>(expected.size())) << line;
        EXPECT_EQ(result(session.app.searchCount), expected) << line;
    }
}

TEST_F(ParagraphSearchTest, EarlierResultsAreOperands)
{
    ASSERT_EQ(run("RIO"), 2);
    ASSERT_EQ(run("XYZZY"), 0);
    std::filesystem::remove(session.workFile(workfile::partials));

    EXPECT_EQ(run("AGUA OU [1] OU [2]"), 4);
    EXPECT_EQ(items(), (Items{{3, "AGUA"},
                              {2, "[1]"},
                              {4, "Operador_OU"},
                              {0, "[2]"},
                              {4, "Operador_OU"}}));
    EXPECT_EQ(result(3), (DocList{1, 2, 3, 4}));
    std::filesystem::remove(session.workFile(workfile::partials));

    EXPECT_EQ(run("NAO [1] E NAO [3]"), 2);
    EXPECT_EQ(items(), (Items{{4, "NAO_[1]"}, {2, "NAO_[3]"}, {2, "Operador_AND"}}));
    EXPECT_EQ(result(4), (DocList{5, 6}));
    // An empty or absent search is no error for an evaluator.
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ParagraphSearchTest, LeavesOnlyTheResultAndThePartialCounts)
{
    ASSERT_EQ(run("PEDRA OU CASA$ E NAO RIO"), 3);

    for (const char* name : {"f21.tmp", "f22.tmp", "f23.tmp",
                             workfile::commandLine})
        EXPECT_FALSE(exists(name)) << name;
    EXPECT_TRUE(exists(workfile::partials));
    auto stored = readResult(session, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kind, 'T');
    EXPECT_EQ(stored->text1, "E:\\tavu\\lorno\\GEOL");
    EXPECT_EQ(stored->text2, "");
    EXPECT_EQ(stored->text3, "");
    EXPECT_EQ(stored->numbers, (DocList{2, 3, 6}));
    EXPECT_EQ(ui.changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(session.app.searchCount, 1);
}

// The index stays open in the session from one search to the next, and a
// base whose files were written again since is read afresh.
TEST_F(ParagraphSearchTest, AnOpenedBaseIsReadAgainWhenItsFilesChange)
{
    ASSERT_EQ(run("RIO"), 2);
    const KeptOpen* kept = session.openedBase.get();
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(run("RIO OU CASO"), 2);
    EXPECT_EQ(session.openedBase.get(), kept);

    medium::BaseInput changed = wordBase();
    changed.documents[5].paragraphs.push_back({"TEXTO", "rio"});
    std::string error;
    ASSERT_TRUE(medium::buildBase(medium, changed, error)) << error;
    EXPECT_EQ(run("RIO"), 3);
    EXPECT_EQ(result(3), (DocList{1, 4, 6}));
    EXPECT_EQ(run("RIO$"), 3);
}

TEST_F(ParagraphSearchTest, ASearchThatFindsNothingIsStoredWithCountZero)
{
    EXPECT_EQ(run("AGUA E PEDREGULHOS"), 0);
    auto stored = readResult(session, 1);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->numbers.empty());
}

// A .fmt made sparse to 2^31 + 10 records claims as many documents; NAO
// takes the documents the file holds before its hole, not a complement of
// 8 GB.
TEST_F(ParagraphSearchTest, NegationOverASparseRecordFileTakesTheDocumentsItHolds)
{
    const auto fmt = medium / "tavu/lorno/GEOL/GEOL.fmt";
    const auto claimed = ((std::uintmax_t{1} << 31) + 10) * 4;
    std::filesystem::resize_file(fmt, claimed);
    const std::int64_t stored = ReadOnlyFile::open(fmt).storedLength();
    if (static_cast<std::uintmax_t>(stored) == claimed)
        GTEST_SKIP() << "this file system keeps no holes";

    const std::int32_t count = run("NAO RIO");
    EXPECT_GE(count, 4);  // the six documents written, less RIO's 1 and 4
    EXPECT_LT(count, 1 << 24);
    EXPECT_EQ(items(), (Items{{count, "NAO_RIO"}}));
    DocList expected;
    for (std::int32_t d = 1; d <= count + 2; ++d)
        if (d != 1 && d != 4)
            expected.push_back(d);
    EXPECT_EQ(result(1), expected);
}

TEST_F(ParagraphSearchTest, TokensPastThreeHundredAreIgnored)
{
    // 299 tokens, then OU as the 300th and RIO as the 301st.
    std::string line = "PEDRA";
    for (int i = 0; i < 149; ++i)
        line += " OU Q";
    line += " OU RIO";

    EXPECT_EQ(run(line), 2);
    EXPECT_EQ(result(1), (DocList{2, 6}));
    Items got = items();
    ASSERT_EQ(got.size(), 1u + 2u * 149u);
    EXPECT_EQ(got.back(), (std::pair<std::int32_t, std::string>{2, "Operador_OU"}));
}

}  // namespace
}  // namespace tavu
