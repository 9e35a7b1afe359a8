#include "display/exports.h"

#include "display/display_bases.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::readFile;
using test::TempDir;

class ExportsTest : public ::testing::Test {
protected:
    ExportsTest() : session(ui, drives(), work.path())
    {
        test::buildGeol(d.path());
        test::buildHidr(d.path());
        session.app.mainWindow = WindowHandle{&session};
    }

    // Search `number` over `documents` of base `code`, answered with the output file.
    void store(std::int32_t number, const char* code, std::vector<std::int32_t> documents)
    {
        ASSERT_TRUE(appendResult(session, number, 'T', std::string("D:\\tavu\\lorno\\") + code, "",
                                 "", documents));
        ui.chooseNext(output.string());
    }

    TempDir work, d;
    ScriptedUi ui;
    Session session;
    const WindowHandle owner{&ui};
    const std::filesystem::path output = work / "saida.txt";

private:
    DriveMap drives()
    {
        DriveMap map;
        map.add('D', d.path());
        return map;
    }
};

const std::string blankLine(79, ' ');

TEST_F(ExportsTest, TextListsFieldsAsStoredAndLinesAtTheirColumns)
{
    store(1, "GEOL", {1, 3});
    ASSERT_TRUE(exportText(session, 1, owner));
    EXPECT_EQ(readFile(output),
              "ANO:      1990\nUF:SIGLA  SP\nMUNICIPIO Campinas            \n"
              " RESUMO\n   Agua do rio\n    recuado\n TEXTO\n   Rio doce\n" +
                  blankLine + "\n" +
                  "ANO:      1985\nUF:SIGLA  MG\nMUNICIPIO Ouro Preto          \n   Sem titulos\n"
                  "         " + std::string(80, 'x') + "\n" + blankLine + "\n");
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    const auto& request = ui.fileRequests()[0];
    EXPECT_EQ(request.owner, owner);
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].description, "Qualquer Arquivo (*.txt) ");
    EXPECT_EQ(request.filters[0].pattern, "*.txt");
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(ExportsTest, TableRowsOpenACellAtEachParagraphHeading)
{
    store(1, "GEOL", {1, 2, 3, 4});
    ASSERT_TRUE(exportTable(session, 1, owner));
    EXPECT_EQ(readFile(output),
              "#ANO:      #;#UF:SIGLA  #;#MUNICIPIO #;#RESUMO#;#TEXTO#\n"
              "#1990#;#SP#;#Campinas            #;# Agua do rio recuado#;# Rio doce#\n"
              // Its first line heads the second paragraph: an empty cell for the first.
              "#2001#;#  #;#                    #;# #;# Somente texto#\n"
              // No heading: the text follows the last field.
              "#1985#;#MG#;#Ouro Preto          # Sem titulos " + std::string(85, 'x') + "#\n"
              // Matched by its first word; a line at column 2 naming nothing is left out.
              "#1970#;#RJ#;#Niteroi             #;# #;# e mais fim#\n");
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].filters[0].description, "Arquivo Tabela (*.tab)");
    EXPECT_EQ(ui.fileRequests()[0].filters[0].pattern, "*.tab");
    EXPECT_EQ(ui.fileRequests()[0].defaultExtension, "tab");
}

TEST_F(ExportsTest, ATableOfNoDocumentIsTheMarkAlone)
{
    test::writeFile(output, "earlier contents");
    store(1, "GEOL", {});
    ASSERT_TRUE(exportTable(session, 1, owner));
    EXPECT_EQ(readFile(output), "#0#");
}

TEST_F(ExportsTest, ARowTooLongForItsBufferIsCutAndStillClosed)
{
    std::vector<test::StoredLine> lines(700, {4, std::string(250, 'y')});  // 700 × 251 characters
    test::writeDocumentText(d.path(), "HIDR", {lines});
    store(1, "HIDR", {1});
    ASSERT_TRUE(exportTable(session, 1, owner));
    const std::string table = readFile(output);
    const std::string row = table.substr(table.find('\n') + 1);
    EXPECT_EQ(row.size(), tableRowLimit - 1);  // the terminator takes the last place
    EXPECT_TRUE(row.ends_with("y#\n"));
}

TEST_F(ExportsTest, CoordinatesListEveryElementAndPointOfEachDocument)
{
    store(1, "GEOL", {1, 3});
    ASSERT_TRUE(exportCoordinates(session, 1, owner));
    EXPECT_EQ(readFile(output),
              "\nDoclorno 1\nNumero de elementos graficos = 2\n"
              "Elemento = 1  Tipo = M  Npontos = 1\n-47.060000 -22.900000\n"
              "Elemento = 2  Tipo = L  Npontos = 2\n-47.000000 -23.000000\n-46.500000 -22.500000\n"
              // Position 0 in .pnt: no geometry after the count.
              "\nDoclorno 3\nNumero de elementos graficos = 0\n");
    EXPECT_EQ(ui.fileRequests()[0].filters[0].pattern, "*.txt");
}

TEST_F(ExportsTest, CoordinatesOfABaseWithoutThemWarnAndCreateNoFile)
{
    session.app.currentBase = readBaseDescriptor(session.drives, 'D', "GEOL");
    store(1, "HIDR", {1});
    EXPECT_FALSE(exportCoordinates(session, 1, owner));
    EXPECT_FALSE(std::filesystem::exists(output));
    ASSERT_EQ(ui.messages().size(), 1u);
    const auto& m = ui.messages()[0];
    EXPECT_EQ(m.text, "Nao foi encontrado o arquivo de coordenadas.\nVerifique se esta base possui "
                      "coordenadas !");
    EXPECT_EQ(m.caption, "Salvando as coordenadas");
    EXPECT_EQ(m.owner, session.app.mainWindow);
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(ExportsTest, TheSearchsBaseIsExportedNotTheCurrentOne)
{
    session.app.currentBase = readBaseDescriptor(session.drives, 'D', "GEOL");
    store(1, "HIDR", {1});
    ASSERT_TRUE(exportText(session, 1, owner));
    EXPECT_EQ(readFile(output), "OBS       " + test::hidrValue() + "\n   Rio\n" + blankLine + "\n");
}

TEST_F(ExportsTest, EachExportAsksInASaveDialogTitledByItsMenuEntry)
{
    ASSERT_TRUE(appendResult(session, 1, 'T', "D:\\tavu\\lorno\\GEOL", "", "",
                             std::vector<std::int32_t>{1}));
    const struct {
        bool (*run)(Session&, std::int32_t, WindowHandle);
        const char* title;
        const char* pattern;
    } cases[] = {
        {exportText, "Salva Dados - Arquivo", "*.txt"},
        {exportTable, "Salva Dados - Tabela", "*.tab"},
        {exportCoordinates, "Salva Coordenadas", "*.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ui.chooseNext((work / "saida").string(), TextEncoding::Utf8);
        EXPECT_TRUE(c.run(session, 1, owner));
        const auto& request = ui.fileRequests().back();
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.filters.at(0).pattern, c.pattern);
    }
}

TEST_F(ExportsTest, TextIsWrittenInTheChosenEncoding)
{
    const std::string medium = "Cora\xe7\xe3o, S\xe3o Paulo, 50\x80\n";
    const struct {
        TextEncoding encoding;
        std::string file;
    } cases[] = {
        {TextEncoding::Windows1252, medium},
        {TextEncoding::Utf8, "Cora\xc3\xa7\xc3\xa3o, S\xc3\xa3o Paulo, 50\xe2\x82\xac\n"},
    };
    for (const auto& c : cases) {
        {
            OutputFile out = createOutput({output.string(), c.encoding});
            ASSERT_TRUE(out);
            EXPECT_TRUE(finishOutput(out, writeText(out, medium)));
        }
        EXPECT_EQ(readFile(output), c.file);
    }
}

TEST_F(ExportsTest, ACancelledChoiceWritesNothing)
{
    ASSERT_TRUE(appendResult(session, 1, 'T', "D:\\tavu\\lorno\\GEOL", "", "",
                             std::vector<std::int32_t>{1}));
    EXPECT_FALSE(exportText(session, 1, owner));
    EXPECT_FALSE(exportTable(session, 1, owner));
    EXPECT_FALSE(exportCoordinates(session, 1, owner));
    EXPECT_EQ(ui.fileRequests().size(), 3u);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace tavu
