/*
 * Checks how the catalogue of tables, tavu/lorno/tabelas.inf, is split into entries, listed and
 * used to set the current table. Each test writes the catalogue into a temporary directory mapped
 * as drive D and reads it back by position, as a list of descriptions, or through a load into the
 * session. A listed row and a readable line share the same number, which is what lets a chooser
 * pass its row on. Loads are judged by the session's current table and by the messages recorded in
 * the scripted user interface.
 */
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "session/table_catalogue.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;
using Lines = std::vector<std::string>;

class TableCatalogueTest : public ::testing::Test {
protected:
    // The session comes after medium and ui in the declarations below, so both exist when it is
    // built from them.
    TableCatalogueTest() : session(ui, mediumOnD(medium), medium.path()) {}

    static DriveMap mediumOnD(const TempDir& dir)
    {
        DriveMap drives;
        drives.add('D', dir.path());
        return drives;
    }
    // Takes the raw text, so each test spells out its own line ends and may leave the last line
    // open.
    void writeCatalogue(const std::string& text) { writeFile(medium / "tavu/lorno/tabelas.inf", text); }

    TempDir medium;
    ScriptedUi ui;
    Session session;
    int ownerWindow = 0;
    // Any address that is not null will do; the refusal test compares it with the owner stored in
    // the message.
    WindowHandle owner{&ownerWindow};
};

struct LineCase {
    // Held without a line end, because the test adds "\n" or "\r\n" itself.
    std::string line;
    TableEntry expected;
};

TEST_F(TableCatalogueTest, ReadsFourWordsAndTheRestOfTheLineWithThePathOnTheChosenDrive)
{
    // A line is four words, namely database, table, key and path, and then the description. The
    // path's first letter gives way to the chosen drive, so "E:\\x" and "X:\\x" both become
    // "D:\\x". In the last case the three names are cut to 29 characters; the path of "E" and 60
    // letters is cut to 49, giving "D" and 48 letters; the description of 70 is cut to 49 as well.
    const LineCase cases[] = {
        {"CADASTRO.DBF CADASTRO CODIGO E:\\DADOS\\CAD Cadastro de imoveis",
         {"CADASTRO.DBF", "CADASTRO", "CODIGO", "D:\\DADOS\\CAD", "Cadastro de imoveis"}},
        // Any run of blanks or tabs parts the words; the description keeps
        // its inner and trailing blanks.
        {"  a.db \t T\tK   X:\\x    Dois  espacos  ", {"a.db", "T", "K", "D:\\x", "Dois  espacos  "}},
        {"a.db T K E:\\x", {"a.db", "T", "K", "D:\\x", ""}},
        // Words and descriptions too long for the entry are cut.
        {std::string(35, 'b') + " " + std::string(30, 't') + " " + std::string(31, 'k') + " E" +
             std::string(60, 'p') + " " + std::string(70, 'd'),
         {std::string(29, 'b'), std::string(29, 't'), std::string(29, 'k'), "D" + std::string(48, 'p'),
          std::string(49, 'd')}},
    };
    // The third case ends with its path, so under "\r\n" a carriage return that was not removed
    // would end up in the path or the description.
    for (const char* end : {"\n", "\r\n"}) {
        std::string text;
        for (const auto& c : cases)
            text += c.line + end;
        text += "ult.db ULT COD E:\\u Sem quebra no fim";  // last line, no line end
        writeCatalogue(text);
        // Runs one step past the array on purpose: index std::size(cases) is the line appended
        // after the loop.
        for (std::size_t i = 0; i <= std::size(cases); ++i) {
            SCOPED_TRACE(testing::PrintToString(end) + " line " + std::to_string(i));
            TableEntry want = i < std::size(cases)
                                  ? cases[i].expected
                                  : TableEntry{"ult.db", "ULT", "COD", "D:\\u", "Sem quebra no fim"};
            auto got = readTableLine(session.drives, static_cast<int>(i), 'D');
            ASSERT_TRUE(got);
            EXPECT_EQ(got->database, want.database);
            EXPECT_EQ(got->table, want.table);
            EXPECT_EQ(got->key, want.key);
            EXPECT_EQ(got->path, want.path);
            EXPECT_EQ(got->description, want.description);
        }
    }
}

TEST_F(TableCatalogueTest, ListsEveryLinesDescriptionInFileOrder)
{
    // Five lines must give five rows. The empty line, the one with two words and the one without a
    // description each yield "" and are not skipped, because dropping one would shift the rows
    // below away from the positions that readTableLine uses.
    writeCatalogue("a.db A K E:\\a Primeira tabela\r\n"
                   "\r\n"
                   "so duas\r\n"
                   "b.db B K E:\\b\r\n"
                   "c.db C K E:\\c Ultima");
    Lines list;
    ASSERT_TRUE(listTables(list, session.drives, 'D'));
    EXPECT_EQ(list, (Lines{"Primeira tabela", "", "", "", "Ultima"}));
}

TEST_F(TableCatalogueTest, MissingCatalogueLeavesTheListAsItWas)
{
    // The list is filled beforehand to show that a failed call neither clears it nor adds to it,
    // both for a missing file and for the unmapped drive Q.
    Lines list{"kept"};
    EXPECT_FALSE(listTables(list, session.drives, 'D'));
    EXPECT_FALSE(listTables(list, session.drives, 'Q'));
    EXPECT_EQ(list, Lines{"kept"});
    EXPECT_FALSE(readTableLine(session.drives, 0, 'D'));
}

TEST_F(TableCatalogueTest, FindsTheCatalogueWhateverItsLetterCase)
{
    // The directories and the file name all differ in case from the path used by the fixture's
    // helper.
    writeFile(medium / "Tavu/LORNO/TABELAS.INF", "m.db M K E:\\m Municipios\r\n");
    Lines list;
    ASSERT_TRUE(listTables(list, session.drives, 'D'));
    EXPECT_EQ(list, Lines{"Municipios"});
    ASSERT_TRUE(loadTableEntry(session, 0, 'D', owner));
    EXPECT_EQ(session.app.currentTable->path, "D:\\m");
}

TEST_F(TableCatalogueTest, LineWithoutItsFourWordsIsRefusedAndTheCurrentTableKept)
{
    // Only the first line is complete; the others hold no word, two words and three words. The
    // text ends with a line end, which does not open a fifth line.
    writeCatalogue("prev.db PREV K E:\\p Anterior\n"
                   "\n"
                   "x.db X\n"
                   "x.db X K\n");
    ASSERT_TRUE(loadTableEntry(session, 0, 'D', owner));

    // 1 to 3 are the incomplete lines, 4 is the first position past the end and -1 lies before the
    // start. All are refused in the same way.
    for (int position : {1, 2, 3, 4, -1}) {
        SCOPED_TRACE(position);
        // Empties the record, so that the count below covers this position alone.
        ui.clear();
        EXPECT_FALSE(readTableLine(session.drives, position, 'D'));
        EXPECT_FALSE(loadTableEntry(session, position, 'D', owner));
        ASSERT_TRUE(session.app.currentTable);
        EXPECT_EQ(session.app.currentTable->database, "prev.db");
        ASSERT_EQ(ui.messages().size(), 1u);
        const auto& m = ui.messages().front();
        EXPECT_EQ(m.text, "Linha do catalogo de tabelas incompleta !");
        EXPECT_EQ(m.caption, "Escolha de Tabela");
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_EQ(m.buttons, Buttons::Ok);
        EXPECT_EQ(m.owner, owner);
    }
}

TEST_F(TableCatalogueTest, LoadingReplacesTheCurrentTableAndAGoneCatalogueLeavesNone)
{
    writeCatalogue("a.db A KA E:\\a Primeira\nCADASTRO.DBF CADASTRO CODIGO E:\\cad Cadastro\n");
    ASSERT_TRUE(loadTableEntry(session, 0, 'D', owner));
    ASSERT_TRUE(loadTableEntry(session, 1, 'D', owner));
    // Refers to the entry inside the session, so it must not be used after the failed load below,
    // which drops that entry.
    const TableEntry& table = *session.app.currentTable;
    EXPECT_EQ(table.database, "CADASTRO.DBF");
    EXPECT_EQ(table.table, "CADASTRO");
    EXPECT_EQ(table.key, "CODIGO");
    EXPECT_EQ(table.path, "D:\\cad");
    EXPECT_EQ(table.description, "Cadastro");

    // Unlike an incomplete line, a missing catalogue drops the current table and says nothing.
    std::filesystem::remove(medium / "tavu/lorno/tabelas.inf");
    EXPECT_FALSE(loadTableEntry(session, 1, 'D', owner));
    EXPECT_FALSE(session.app.currentTable);
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace tavu
