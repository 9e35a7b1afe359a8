/*
 * Checks how the catalogue of text bases and the descriptor of each base are read from a medium,
 * from listing the lines to making one base current. Each test writes its files under tavu/lorno
 * in a temporary directory, which the session sees as drive D, and then calls the listing,
 * preview, descriptor or loading functions. Loading is judged by two things it leaves behind: the
 * session's current base and the messages kept by the scripted user interface. The files have to
 * be written before the call under test, and a catalogue deleted between two loads is noticed by
 * the second.
 */
#include "platform/scripted_ui.h"
#include "session/base_catalogue.h"
#include "session/session.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;
using Lines = std::vector<std::string>;

// Puts `end` after each line; with lastEnded false the last one stays open, so {"a", "b"} with
// "\n" gives "a\nb". An empty list gives an empty text either way.
std::string joined(const Lines& lines, const std::string& end, bool lastEnded = true)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 < lines.size() || lastEnded ? end : "");
    return text;
}

// A catalogue line: description in columns 1-29, `separator` in 30, the code from 31.
std::string catalogueLine(std::string description, const std::string& code, char separator = ' ')
{
    // resize pads a short description and cuts a long one, so the code starts in column 31
    // whatever the length: "Geologia" has 8 letters and gets 21 blanks.
    description.resize(29, ' ');
    return description + separator + code;
}

// A descriptor that every test can read: two fields, two paragraphs.
const char* plainDescriptor = "2 0 0 20 2\nNOME        1 10C\nIDADE      11 13N\nTEXTO\nNOTAS\n";

// GoogleTest builds a new fixture for each test, so each one starts from an empty medium, no
// current base and no messages.
class BaseCatalogueTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, not of this list, so medium and ui
    // already exist when the session receives them.
    BaseCatalogueTest() : session(ui, mediumOnD(medium), medium.path()) {}

    // Static, because it runs while the fixture is still being built and must not touch members
    // that do not exist yet.
    static DriveMap mediumOnD(const TempDir& dir)
    {
        DriveMap drives;
        drives.add('D', dir.path());
        return drives;
    }
    // Takes a path relative to the root of drive D, with forward slashes. Tests that need unusual
    // letter case or line ends call it directly instead of the two helpers below.
    void writeMedium(const std::string& relative, const std::string& contents)
    {
        writeFile(medium / relative, contents);
    }
    // Ends each line with a bare "\n", the last one too.
    void writeCatalogue(const Lines& lines) { writeMedium("tavu/lorno/bases.inf", joined(lines, "\n")); }
    // A base lives in a directory named after its code, and its descriptor repeats the code: GEOL
    // is read from tavu/lorno/GEOL/GEOL.dsc.
    void writeDescriptor(const std::string& code, const std::string& text)
    {
        writeMedium("tavu/lorno/" + code + "/" + code + ".dsc", text);
    }

    // Keep medium and ui declared before session: it is built from them, and the reverse order of
    // destruction lets it go first.
    TempDir medium;
    ScriptedUi ui;
    Session session;
    int ownerWindow = 0;
    // The address of ownerWindow is a handle that is not null and belongs to this fixture, so a
    // test can tell that a message came with the owner it passed in.
    WindowHandle owner{&ownerWindow};
};

TEST_F(BaseCatalogueTest, ListsCodeBlankAndColumnsOneToTwentyNineOfEveryLineInFileOrder)
{
    // The description already ends in three blanks and is padded to 29 columns; 'X' sits in column
    // 30, GEOL in 31 to 34, and the rest of the line must be ignored.
    const std::string geol = catalogueLine("Geologia   ", "GEOL", 'X') + "ignored after 34";
    // 34 columns of regular line plus 400 more make 434 characters, and the line after it must
    // still be read as a line of its own.
    const std::string longLine = catalogueLine("Longa", "LONG") + std::string(400, 'z');
    // With "\r\n" a carriage return left in place would show up in the short line as " Curta\r"
    // and in the empty one as " \r".
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        writeMedium("tavu/lorno/bases.inf",
                    joined({geol, "Curta", "", longLine, catalogueLine("Zeta", "ZETA")}, end, false));
        auto listed = listBases(session.drives, 'D');
        // ASSERT, since the next check dereferences the result.
        ASSERT_TRUE(listed);
        // Trailing blanks of the description stay, column 30 never shows; a
        // short line gives what it has; a line past the limit does not spill
        // into the next; the last line needs no line end.
        EXPECT_EQ(*listed, (Lines{"GEOL Geologia" + std::string(21, ' '), " Curta", " ",
                                  "LONG Longa" + std::string(24, ' '),
                                  "ZETA Zeta" + std::string(25, ' ')}));
    }
}

TEST_F(BaseCatalogueTest, MissingCatalogueListsNothingWhileAnEmptyOneListsNoLine)
{
    // The result tells two cases apart: no value when the catalogue cannot be found, and an empty
    // list when it is there without a line.
    EXPECT_FALSE(listBases(session.drives, 'D'));
    EXPECT_FALSE(listBases(session.drives, 'Q'));  // a letter not mapped at all
    writeMedium("tavu/lorno/bases.inf", "");
    auto listed = listBases(session.drives, 'D');
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->empty());
}

TEST_F(BaseCatalogueTest, FindsMediumFilesWhateverTheirLetterCase)
{
    // Directory, file and extension all differ in case from the names the other tests write, so a
    // plain open on a case-sensitive file system would miss them.
    writeMedium("TAVU/Lorno/BASES.INF", catalogueLine("Geologia", "GEOL") + "\r\n");
    writeMedium("TAVU/Lorno/geol/GEOL.DSC", plainDescriptor);
    // An empty .pnt is enough: its presence alone marks the base as having coordinates.
    writeMedium("TAVU/Lorno/geol/Geol.Pnt", "");

    auto listed = listBases(session.drives, 'D');
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, Lines{"GEOL Geologia" + std::string(21, ' ')});
    auto contents = showBaseContents(session.drives, 0, 'D');
    // The preview gives nine columns of each name, blanks included: "NOME" is followed by five of
    // them.
    EXPECT_EQ(contents.fields, (Lines{"NOME     ", "IDADE    "}));
    EXPECT_TRUE(contents.hasCoordinates);
    ASSERT_TRUE(loadBaseEntry(session, 0, 'D', owner));
    // The loaded entry holds the flag as a letter, 'S' or 'N', where the preview has a bool.
    EXPECT_EQ(session.app.currentBase->hasCoordinates, 'S');
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(BaseCatalogueTest, ReadsTheDescriptorsFieldsAndParagraphs)
{
    // GEOL stands on the second line so that position 1 must pick it; positions count from 0.
    writeCatalogue({catalogueLine("Primeira", "PRIM"), catalogueLine("Geologia", "GEOL")});
    // The first line holds the field count 5, two numbers that no check here looks at, the record
    // length 300 and the paragraph count 2. A field line has the name in columns 1-10, the first
    // column of the field in 11-13, its last in 14-16 and the type in 17. So "CODIGO    100200C"
    // splits into 100 and 200 although no blank parts them.
    writeDescriptor("GEOL",
                    "5 7 9 300 2\r\n"
                    "AUTOR:xyzw  1 10C\r\n"  // cut just after the colon
                    "ANOPUBLICA 11 14N\r\n"  // no colon: all ten columns
                    "TITULO     15 40T\r\n"  // trailing blanks of the name kept
                    "DATA:      41 48N\r\n"
                    "CODIGO    100200C\r\n"  // the two numbers are read apart
                    "   RESUMO  of the base\r\n"
                    "\r\n"
                    "TEXTO\r\n"
                    "EXTRA\r\n");
    writeMedium("tavu/lorno/GEOL/GEOL.pnt", "");

    ASSERT_TRUE(loadBaseEntry(session, 1, 'D', owner));
    const BaseEntry& base = *session.app.currentBase;
    EXPECT_EQ(base.drive, 'D');
    EXPECT_EQ(base.code, "GEOL");
    // The directory is made of the drive letter and the code, written with backslashes; the real
    // path of the temporary directory does not appear in it.
    EXPECT_EQ(base.directory(), "D:\\tavu\\lorno\\GEOL");
    EXPECT_EQ(base.recordLength, 300);
    EXPECT_EQ(base.fieldCount, 5);
    EXPECT_EQ(base.paragraphCount, 2);
    EXPECT_EQ(base.hasCoordinates, 'S');

    struct Expected {
        const char* name;
        int first, last;
        char type;
    };
    // A name ends just after its colon, as "AUTOR:xyzw" becomes "AUTOR:"; without a colon it keeps
    // all ten columns, so "TITULO" carries four trailing blanks.
    const Expected expected[] = {{"AUTOR:", 1, 10, 'C'},
                                 {"ANOPUBLICA", 11, 14, 'N'},
                                 {"TITULO    ", 15, 40, 'T'},
                                 {"DATA:", 41, 48, 'N'},
                                 {"CODIGO    ", 100, 200, 'C'}};
    // Stops here when the sizes differ, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(base.fields.size(), std::size(expected));
    for (std::size_t i = 0; i < base.fields.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(base.fields[i].name, expected[i].name);
        EXPECT_EQ(base.fields[i].first, expected[i].first);
        EXPECT_EQ(base.fields[i].last, expected[i].last);
        EXPECT_EQ(base.fields[i].type, expected[i].type);
    }
    // First word of each line, blank lines skipped, no more than the count.
    EXPECT_EQ(base.paragraphNames, (Lines{"RESUMO", "TEXTO"}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(BaseCatalogueTest, ParagraphNamesAreCutAndPaddedToTheParagraphCount)
{
    writeCatalogue({catalogueLine("Geologia", "GEOL")});
    // Three paragraphs are counted but only two named: one of 100 letters, which is cut to 79, and
    // one on a last line without a line end. The third slot stays an empty string.
    writeDescriptor("GEOL", "0 0 0 1 3\n" + std::string(100, 'P') + "\nTEXTO");
    // Reads by code and not by position, so no catalogue line is picked on the way.
    auto base = readBaseDescriptor(session.drives, 'D', "GEOL");
    ASSERT_TRUE(base);
    // Every paragraph number has its slot, even one the file does not name.
    EXPECT_EQ(base->paragraphNames, (Lines{std::string(79, 'P'), "TEXTO", ""}));
    EXPECT_EQ(base->hasCoordinates, 'N');
}

TEST_F(BaseCatalogueTest, WithNoFieldsEveryLineAfterTheFirstIsAParagraph)
{
    writeCatalogue({catalogueLine("Leis", "LEIS")});
    // The field count 0 makes the line right after the numbers the first paragraph; it must not be
    // taken for a field line.
    writeDescriptor("LEIS", "0 0 0 10 3\nEMENTA\nTEXTO\nNOTAS");

    auto contents = showBaseContents(session.drives, 0, 'D');
    EXPECT_TRUE(contents.fields.empty());
    EXPECT_EQ(contents.paragraphs, (Lines{"EMENTA", "TEXTO", "NOTAS"}));
    EXPECT_FALSE(contents.hasCoordinates);

    // The preview and the loaded entry are filled by separate calls, so the same descriptor is
    // checked through both.
    ASSERT_TRUE(loadBaseEntry(session, 0, 'D', owner));
    EXPECT_TRUE(session.app.currentBase->fields.empty());
    EXPECT_EQ(session.app.currentBase->paragraphNames, (Lines{"EMENTA", "TEXTO", "NOTAS"}));
}

TEST_F(BaseCatalogueTest, ContentsShowNineColumnsPerFieldAndEveryFollowingWord)
{
    writeCatalogue({catalogueLine("Primeira", "PRIM"), catalogueLine("Geologia", "GEOL")});
    writeDescriptor("PRIM", plainDescriptor);
    // One paragraph counted, three listed: the chooser shows the file as it stands.
    writeDescriptor("GEOL", "2 0 0 80 1\nAUTOR:xyzw  1 10C\nDATA       11 18N\nTEXTO a\n\nFIM\nRESUMO");
    // Only PRIM gets a .pnt, which shows that the flag follows the selected position and not the
    // medium as a whole.
    writeMedium("tavu/lorno/PRIM/PRIM.pnt", "");

    auto geol = showBaseContents(session.drives, 1, 'D');
    // The preview does not stop at the colon as the loaded entry does: "AUTOR:xyzw" loses just its
    // tenth column.
    EXPECT_EQ(geol.fields, (Lines{"AUTOR:xyz", "DATA     "}));
    // The blank line is skipped and "TEXTO a" gives its first word. All three names appear
    // although the descriptor counts one.
    EXPECT_EQ(geol.paragraphs, (Lines{"TEXTO", "FIM", "RESUMO"}));
    EXPECT_FALSE(geol.hasCoordinates);

    auto prim = showBaseContents(session.drives, 0, 'D');
    EXPECT_EQ(prim.paragraphs, (Lines{"TEXTO", "NOTAS"}));
    EXPECT_TRUE(prim.hasCoordinates);

    // With two lines in the catalogue, 2 is the first position past the end and -1 lies before the
    // start. Both give empty contents.
    for (int beyond : {2, -1}) {
        auto none = showBaseContents(session.drives, beyond, 'D');
        EXPECT_TRUE(none.fields.empty() && none.paragraphs.empty()) << beyond;
    }
}

// Refusals keep the base chosen before and say why, in the chooser's caption.
struct Refusal {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Written as the second line of the catalogue, after the line of the base that is already
    // current.
    std::string catalogueLine;
    const char* descriptor;  // nullptr: no descriptor at all
    // Counts from 0: 1 picks the line of the case, 2 lies past the end of the catalogue.
    int position;
    const char* message;
};

const char* const badLine = "Linha do catalogo incompleta para esta base !";
// The text names the code, so a case that expects it has to use a catalogue line with the code
// GEOL.
const char* const badDescriptor = "Descritor da base GEOL nao pode ser lido !";

// Joins the fixture and its helpers with the parameter, so each refusal runs on a medium of its
// own.
class BaseRefusalTest : public BaseCatalogueTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BaseRefusalTest, WarnsAndKeepsTheCurrentBase)
{
    const Refusal& c = GetParam();
    writeCatalogue({catalogueLine("Anterior", "PREV"), c.catalogueLine});
    writeDescriptor("PREV", plainDescriptor);
    if (c.descriptor)
        writeDescriptor("GEOL", c.descriptor);
    // A good base is loaded first; without it the test could not tell "kept" from "never set".
    ASSERT_TRUE(loadBaseEntry(session, 0, 'D', owner));

    EXPECT_FALSE(loadBaseEntry(session, c.position, 'D', owner));
    ASSERT_TRUE(session.app.currentBase);
    EXPECT_EQ(session.app.currentBase->code, "PREV");
    // The two fields come from the descriptor of PREV. They show that a descriptor which fails
    // half way has not overwritten parts of the current entry.
    EXPECT_EQ(session.app.currentBase->fields.size(), 2u);
    // Exactly one message also means that loading PREV was silent and that a refusal is reported
    // once.
    ASSERT_EQ(ui.messages().size(), 1u);
    const auto& m = ui.messages().front();
    EXPECT_EQ(m.text, c.message);
    EXPECT_EQ(m.caption, "Escolha a Base");
    EXPECT_EQ(m.icon, Icon::Exclamation);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.owner, owner);
}

// The complete line, used by each case but the first, whose code has three letters instead of
// four.
const std::string geolLine = catalogueLine("Geologia", "GEOL");

// Each case breaks one rule and expects the message for the stage that fails, catalogue line or
// descriptor. The limits are tried at their edge: 32768 is one more than a signed 16-bit number
// holds, and a field ending in column 21 is one past a record of 20. "FourNumbers" lacks the
// paragraph count, which must not be looked for in the line below. "ColumnsWithoutDigits" has
// "abc" and "def" where the two column numbers belong.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseRefusalTest,
    ::testing::Values(
        Refusal{"LineWithoutTheWholeCode", catalogueLine("Geologia", "GEO"), plainDescriptor, 1,
                badLine},
        Refusal{"PositionPastTheLastLine", geolLine, plainDescriptor, 2, badLine},
        Refusal{"NoDescriptor", geolLine, nullptr, 1, badDescriptor},
        Refusal{"FourNumbers", geolLine, "2 0 0 20\nNOME        1 10C\nIDADE      11 13N\n", 1,
                badDescriptor},
        Refusal{"EmptyDescriptor", geolLine, "", 1, badDescriptor},
        Refusal{"RecordLengthZero", geolLine, "0 0 0 0 1\nTEXTO\n", 1, badDescriptor},
        Refusal{"RecordLengthPastSixteenBits", geolLine, "0 0 0 32768 1\nTEXTO\n", 1,
                badDescriptor},
        Refusal{"NegativeFieldCount", geolLine, "-1 0 0 20 1\nTEXTO\n", 1, badDescriptor},
        Refusal{"NegativeParagraphCount", geolLine, "0 0 0 20 -2\nTEXTO\n", 1, badDescriptor},
        Refusal{"FewerFieldLinesThanCounted", geolLine, "3 0 0 20 0\nNOME        1 10C\n", 1,
                badDescriptor},
        Refusal{"FirstColumnZero", geolLine, "1 0 0 20 0\nNOME        0 10C\n", 1, badDescriptor},
        Refusal{"FirstAfterLast", geolLine, "1 0 0 20 0\nNOME       11 10C\n", 1, badDescriptor},
        Refusal{"LastPastTheRecord", geolLine, "1 0 0 20 0\nNOME        1 21C\n", 1, badDescriptor},
        Refusal{"ColumnsWithoutDigits", geolLine, "1 0 0 20 0\nNOME      abcdefC\n", 1,
                badDescriptor},
        Refusal{"FieldLineCutShort", geolLine, "1 0 0 20 0\nNOME\n", 1, badDescriptor}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseCatalogueTest, LongestRecordAndAFieldFillingItAreAccepted)
{
    writeCatalogue({catalogueLine("Geologia", "GEOL")});
    // Both numbers are the largest allowed: 32767 for the record length, and 999 for a last column
    // that has three digits to fill. "1999" is read as first column 1 and last column 999, so no
    // blank is needed between them.
    writeDescriptor("GEOL", "1 0 0 32767 0\nTUDO        1999C\n");
    auto base = readBaseDescriptor(session.drives, 'D', "GEOL");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->recordLength, 32767);
    EXPECT_EQ(base->fields.at(0).last, 999);
}

// The system would read the descriptor's name only up to the NUL, and that
// names the file GE.
TEST_F(BaseCatalogueTest, ANulInTheCodeNeverReadsWhatItsNameIsCutTo)
{
    // The length is given because a string built from the literal alone would end at the NUL and
    // hold just "GE".
    const std::string code("GE\0L", 4);
    writeCatalogue({catalogueLine("Nulos", code)});
    // This is the bait: cut at the NUL, the path tavu/lorno/GE... would name this file, whose
    // content is a readable descriptor, and the load would succeed.
    writeMedium("tavu/lorno/GE", plainDescriptor);
    EXPECT_FALSE(readBaseDescriptor(session.drives, 'D', code));
    EXPECT_FALSE(loadBaseEntry(session, 0, 'D', owner));
    // No base was current before, so the refusal leaves none.
    EXPECT_FALSE(session.app.currentBase);
    EXPECT_TRUE(showBaseContents(session.drives, 0, 'D').fields.empty());
}

// A missing catalogue is treated differently from a bad line or descriptor: the current base is
// dropped instead of kept, and no message appears.
TEST_F(BaseCatalogueTest, CatalogueGoneLeavesNoBaseWithoutAMessage)
{
    writeCatalogue({catalogueLine("Geologia", "GEOL")});
    writeDescriptor("GEOL", plainDescriptor);
    ASSERT_TRUE(loadBaseEntry(session, 0, 'D', owner));
    // The base's own descriptor stays on the medium, so the failure comes from the catalogue
    // alone.
    std::filesystem::remove(medium / "tavu/lorno/bases.inf");

    EXPECT_FALSE(loadBaseEntry(session, 0, 'D', owner));
    EXPECT_FALSE(session.app.currentBase);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(listBases(session.drives, 'D'));
}

TEST_F(BaseCatalogueTest, ChoosingAnotherBaseReplacesTheCurrentOneAndClearingDropsIt)
{
    writeCatalogue({catalogueLine("Geologia", "GEOL"), catalogueLine("Leis", "LEIS")});
    writeDescriptor("GEOL", plainDescriptor);
    // LEIS has no fields, so any field found after the second load would be a leftover of GEOL.
    writeDescriptor("LEIS", "0 0 0 10 1\nTEXTO\n");
    ASSERT_TRUE(loadBaseEntry(session, 0, 'D', owner));
    ASSERT_TRUE(loadBaseEntry(session, 1, 'D', owner));
    EXPECT_EQ(session.app.currentBase->code, "LEIS");
    EXPECT_TRUE(session.app.currentBase->fields.empty());

    clearCurrentBase(session.app);
    EXPECT_FALSE(session.app.currentBase);
    clearCurrentBase(session.app);  // nothing chosen is no error
    EXPECT_FALSE(session.app.currentBase);
}

}  // namespace
}  // namespace tavu
