#include "display/search_marks.h"

#include "display/display_bases.h"
#include "display/document_page.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavu {
namespace {

// GEOL's first document with a heart in every form, its second without headings.
//   fields   ANO: 1990 / UF:SIGLA SP / MUNICIPIO Campinas
//   RESUMO   "Cora\xe7\xe3o e coracao" / "CORA\xc7\xc3O, cora\xe7\xf5es"
//   TEXTO    "Rio doce cora\xe7\xe3o"
class SearchMarksTest : public ::testing::Test {
protected:
    SearchMarksTest() : session(ui, drives(), work.path())
    {
        test::buildGeol(d.path());
        test::writeDocumentText(d.path(), "GEOL",
                                {{{2, "RESUMO"},
                                  {4, "Cora\xe7\xe3o e coracao"},
                                  {4, "CORA\xc7\xc3O, cora\xe7\xf5" "es"},
                                  {2, "TEXTO"},
                                  {4, "Rio doce cora\xe7\xe3o"}},
                                 {{4, "sem titulo cora\xe7\xe3o"}, {4, "rio"}}});
        session.app.mainWindow = WindowHandle{&session};
    }

    // Search `number` of GEOL with this history line, finding both documents.
    void store(std::int32_t number, const std::string& line, char kind = 'T')
    {
        ASSERT_TRUE(appendHistory(session, number, directory, line));
        ASSERT_TRUE(appendResult(session, number, kind, directory, "", "",
                                 std::vector<std::int32_t>{1, 2}));
    }

    // The document at `position` of the search with its marks in braces, lines joined by '|'.
    std::string marked(std::int32_t number, std::int32_t position = 1)
    {
        auto page = documentPage(session, number, position);
        EXPECT_TRUE(page);
        if (!page)
            return {};
        std::string out;
        for (const std::string& line : markedLines(page->document.lines, page->marks, "{", "}"))
            out += (out.empty() ? "" : "|") + line;
        return out;
    }

    const std::string directory = "D:\\tavu\\lorno\\GEOL";
    test::TempDir work, d;
    ScriptedUi ui;
    Session session;

private:
    DriveMap drives()
    {
        DriveMap map;
        map.add('D', d.path());
        return map;
    }
};

const std::string fields = "ANO:      1990|UF:SIGLA  SP|MUNICIPIO Campinas";

TEST_F(SearchMarksTest, WhatEachSearchMarks)
{
    struct Case {
        std::string line;
        std::string shown;  // the text lines after the fields
    };
    // Searches 1 and 2 are earlier ones that later lines take as operands.
    store(1, "CORACAO #RESUMO#");
    store(2, "ANO >  1980");
    const Case cases[] = {
        // A word in every capital and accent, not a longer word.
        {"CORACAO", "| RESUMO|   {Cora\xe7\xe3o} e {coracao}|   {CORA\xc7\xc3O}, cora\xe7\xf5\x65s"
                    "| TEXTO|   Rio doce {cora\xe7\xe3o}"},
        // A prefix marks every word it starts; the headings are no text.
        {"CORA$", "| RESUMO|   {Cora\xe7\xe3o} e {coracao}|   {CORA\xc7\xc3O}, {cora\xe7\xf5\x65s}"
                  "| TEXTO|   Rio doce {cora\xe7\xe3o}"},
        // Limited to a paragraph: only the lines after its heading.
        {"CORACAO #TEXTO# OU RIO", "| RESUMO|   Cora\xe7\xe3o e coracao|   CORA\xc7\xc3O, cora\xe7\xf5\x65s"
                                   "| TEXTO|   {Rio} doce {cora\xe7\xe3o}"},
        {"CORA$ #TEXTO#", "| RESUMO|   Cora\xe7\xe3o e coracao|   CORA\xc7\xc3O, cora\xe7\xf5\x65s"
                          "| TEXTO|   Rio doce {cora\xe7\xe3o}"},
        // A paragraph the base does not have marks nothing.
        {"CORACAO #NADA# OU DOCE", "| RESUMO|   Cora\xe7\xe3o e coracao|   CORA\xc7\xc3O, cora\xe7\xf5\x65s"
                                   "| TEXTO|   Rio {doce} cora\xe7\xe3o"},
        // A negated operand is not marked.
        {"RIO E NAO CORACAO", "| RESUMO|   Cora\xe7\xe3o e coracao|   CORA\xc7\xc3O, cora\xe7\xf5\x65s"
                              "| TEXTO|   {Rio} doce cora\xe7\xe3o"},
        // An earlier search marks what it marks, unless negated.
        {"[1] OU DOCE", "| RESUMO|   {Cora\xe7\xe3o} e {coracao}|   {CORA\xc7\xc3O}, cora\xe7\xf5\x65s"
                        "| TEXTO|   Rio {doce} cora\xe7\xe3o"},
        {"DOCE E NAO [1]", "| RESUMO|   Cora\xe7\xe3o e coracao|   CORA\xc7\xc3O, cora\xe7\xf5\x65s"
                           "| TEXTO|   Rio {doce} cora\xe7\xe3o"},
    };
    std::int32_t number = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        store(number, c.line);
        EXPECT_EQ(marked(number), fields + c.shown);
        ++number;
    }
}

TEST_F(SearchMarksTest, FieldSearchesMarkTheLinesOfTheirFields)
{
    store(1, "RIO");
    store(2, "MUNICIPIO = CAMPINAS E ANO >  1980");
    store(3, "UF  <>  RJ OU [1]");
    EXPECT_EQ(marked(2), "{ANO:      1990}|UF:SIGLA  SP|{MUNICIPIO Campinas}"
                         "| RESUMO|   Cora\xe7\xe3o e coracao|   CORA\xc7\xc3O, cora\xe7\xf5\x65s"
                         "| TEXTO|   Rio doce cora\xe7\xe3o");
    EXPECT_EQ(marked(3), "ANO:      1990|{UF:SIGLA  SP}|MUNICIPIO Campinas"
                         "| RESUMO|   Cora\xe7\xe3o e coracao|   CORA\xc7\xc3O, cora\xe7\xf5\x65s"
                         "| TEXTO|   {Rio} doce cora\xe7\xe3o");
}

TEST_F(SearchMarksTest, ADocumentWithoutHeadingsIsMarkedThroughout)
{
    store(1, "CORACAO #TEXTO# OU RIO #RESUMO#");
    EXPECT_EQ(marked(1, 2), "ANO:      2001|UF:SIGLA|MUNICIPIO"
                            "|   sem titulo {cora\xe7\xe3o}|   {rio}");
}

TEST_F(SearchMarksTest, SpatialAndTableSearchesMarkNothingAndTheTextStaysAsShown)
{
    store(1, "-48.000000.4_<=_long_<=_-46.000000.4_E_-24.000000.4_<=_lat_-22.000000.4");
    store(2, "CORACAO");
    auto spatial = documentPage(session, 1, 1);
    ASSERT_TRUE(spatial);
    EXPECT_TRUE(spatial->marks.empty());

    auto page = documentPage(session, 2, 1);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->marks.size(), 4u);
    EXPECT_EQ(page->title, "Pesquisa: 2     Base: GEOL      Doc.: 1 de 2 ");
    // Marks are laid over the text: the lines are those the window showed before.
    EXPECT_EQ(joinLines(page->document.lines, "\r\n"), assembleDocument(session.drives, 'D', "GEOL", 1));
    EXPECT_EQ(markedLines(page->document.lines, page->marks, "", ""), page->document.lines);
}

TEST(MarkCountTextTest, SaysHowManyPlacesAreMarked)
{
    EXPECT_EQ(markCountText(0), "0 lugares marcados neste documento");
    EXPECT_EQ(markCountText(1), "1 lugar marcado neste documento");
    EXPECT_EQ(markCountText(32766), "32766 lugares marcados neste documento");
}

}  // namespace
}  // namespace tavu
