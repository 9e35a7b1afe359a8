#include "display/document_text.h"

#include "display/display_bases.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::TempDir;

class DocumentTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::buildGeol(d.path());
        test::buildHidr(d.path());
        drives.add('D', d.path());
    }

    TempDir d;
    DriveMap drives;
};

TEST_F(DocumentTextTest, FieldsWithoutTrailingBlanksThenTextLinesAtTheirColumns)
{
    struct Case {
        std::int32_t document;
        std::string text;
    };
    const std::string x69(69, 'x');
    const Case cases[] = {
        // Names keep their ten columns: UF:SIGLA is not cut after its colon.
        {1, "ANO:      1990\r\nUF:SIGLA  SP\r\nMUNICIPIO Campinas\r\n"
            " RESUMO\r\n   Agua do rio\r\n    recuado\r\n TEXTO\r\n   Rio doce\r\n"},
        // Blank values leave their names without the blanks after them.
        {2, "ANO:      2001\r\nUF:SIGLA\r\nMUNICIPIO\r\n TEXTO\r\n   Somente texto\r\n"},
        // A line of 94 characters is cut to the viewer's 78.
        {3, "ANO:      1985\r\nUF:SIGLA  MG\r\nMUNICIPIO Ouro Preto\r\n   Sem titulos\r\n"
            "         " + x69 + "\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assembleDocument(drives, 'D', "GEOL", c.document), c.text) << c.document;
}

TEST_F(DocumentTextTest, ZeroBytesOfARecordShowAsBlanks)
{
    const auto fmt = medium::baseDirectoryPath(d.path(), "GEOL") / "GEOL.fmt";
    std::string records = test::readFile(fmt);
    records[2 * 26 + 6 + 4] = '\0';  // document 3, MUNICIPIO "Ouro Preto"
    test::writeFile(fmt, records);
    const std::string text = assembleDocument(drives, 'D', "GEOL", 3);
    EXPECT_NE(text.find("MUNICIPIO Ouro Preto\r\n"), std::string::npos) << text;
}

TEST_F(DocumentTextTest, AFieldWiderThanALineIsCutLikeEveryLine)
{
    const std::string text = assembleDocument(drives, 'D', "HIDR", 1);
    EXPECT_EQ(text, "OBS       " + test::hidrValue().substr(0, 68) + "\r\n   Rio\r\n");
    // Within what the viewer reserves: (lines + fields) × 80.
    EXPECT_LE(text.size(), 2u * 80u);
}

TEST_F(DocumentTextTest, TheSearchsBaseIsReadNotTheCurrentOne)
{
    ScriptedUi ui;
    TempDir work;
    Session session(ui, drives, work.path());
    session.app.currentBase = readBaseDescriptor(drives, 'D', "GEOL");
    const std::int32_t found[] = {1};
    ASSERT_TRUE(appendResult(session, 1, 'T', "D:\\tavu\\lorno\\HIDR", "", "", found));
    auto result = findResult(session, 1);
    ASSERT_TRUE(result);
    EXPECT_EQ(assembleDocument(drives, driveOfDirectory(result->text1),
                               codeOfDirectory(result->text1), result->numbers[0])
                  .substr(0, 10),
              "OBS       ");
    EXPECT_EQ(documentWindowTitle(1, codeOfDirectory(result->text1), 1, 1),
              "Pesquisa: 1     Base: HIDR      Doc.: 1 de 1 ");
}

TEST_F(DocumentTextTest, TheMediumCheckAsksForTheBaseUntilItIsBackOrTheUserGivesUp)
{
    ScriptedUi ui;
    TempDir work;
    Session session(ui, drives, work.path());
    const std::int32_t found[] = {1};
    ASSERT_TRUE(appendResult(session, 1, 'T', "D:\\tavu\\lorno\\geol", "", "", found));
    const WindowHandle owner{&found};
    EXPECT_TRUE(confirmSearchMedium(session, 1, owner));
    EXPECT_TRUE(ui.messages().empty());

    const auto base = medium::baseDirectoryPath(d.path(), "GEOL");
    std::filesystem::rename(base, d / "moved");
    ui.answerNext(Answer::Ok);  // asked again, still missing
    ui.answerNext(Answer::Cancel);
    EXPECT_FALSE(confirmSearchMedium(session, 1, owner));
    ASSERT_EQ(ui.messages().size(), 2u);
    for (const auto& m : ui.messages()) {
        EXPECT_EQ(m.text, "Base inexistente nesta MIDIA.\nColoque a Base : GEOL");
        EXPECT_EQ(m.caption, "Base Textual");
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_EQ(m.buttons, Buttons::OkCancel);
        EXPECT_EQ(m.owner, owner);
    }
    std::filesystem::rename(d / "moved", base);
    EXPECT_TRUE(confirmSearchMedium(session, 1, owner));
}

}  // namespace
}  // namespace tavu
