#include "display/exports.h"

#include "display/display_bases.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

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
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "Qualquer Arquivo (*.txt) ");
    EXPECT_EQ(request.filters[0].pattern, "*.txt");
    EXPECT_EQ(request.filters[1].description, "Arquivo CSV (*.csv)");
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
            OutputFile out = createOutput({output.string(), c.encoding}, ExportForm::Text);
            ASSERT_TRUE(out);
            EXPECT_TRUE(writeText(out, medium));
            EXPECT_TRUE(out.commit(true));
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

// The records of a CSV file as Python's csv module reads it (UTF-8, strict):
// fields separated by \x1f, records by \x1e.
std::string readByPythonCsv(const std::filesystem::path& file)
{
    const std::filesystem::path out = file.string() + ".read";
    const std::string command =
        "python3 -c 'import csv,sys\n"
        "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\") as f:\n"
        "    sys.stdout.write(\"\\x1e\".join(\"\\x1f\".join(r) for r in csv.reader(f, strict=True)))' " +
        file.string() + " > " + out.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readFile(out);
}

TEST_F(ExportsTest, CsvIsReadBackByPythonsCsvModule)
{
    test::writeDocumentText(d.path(), "GEOL",
                            {{{2, "RESUMO"}, {4, "Disse \"sim\", e"}, {4, "cora\xe7\xe3o"}},
                             {{4, "simples"}}});
    ASSERT_TRUE(appendResult(session, 1, 'T', "D:\\tavu\\lorno\\GEOL", "", "",
                             std::vector<std::int32_t>{1, 2}));
    const auto csv = work / "saida.csv";
    for (auto run : {exportText, exportTable}) {
        ui.chooseNext(csv.string(), TextEncoding::Windows1252, 1);
        ASSERT_TRUE(run(session, 1, owner));
        EXPECT_EQ(readByPythonCsv(csv),
                  "Documento\x1f" "ANO:\x1f" "UF:SIGLA\x1f" "MUNICIPIO\x1f" "Texto\x1e"
                  "1\x1f" "1990\x1fSP\x1f" "Campinas\x1fRESUMO\nDisse \"sim\", e\ncora\xc3\xa7\xc3\xa3o\x1e"
                  "2\x1f" "2001\x1f\x1f\x1fsimples");
        EXPECT_EQ(readFile(csv).substr(0, 43), "Documento,ANO:,UF:SIGLA,MUNICIPIO,Texto\r\n1,");
    }
    // Only the file itself is left in the directory, no temporary name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(work.path()))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"restot.tmp", "saida.csv", "saida.csv.read"}));
}

TEST_F(ExportsTest, ATargetThatCannotBeWrittenLeavesNothing)
{
    ASSERT_TRUE(appendResult(session, 1, 'T', "D:\\tavu\\lorno\\GEOL", "", "",
                             std::vector<std::int32_t>{1}));
    const auto missing = work / "nenhum" / "saida.csv";
    for (ExportForm form : {ExportForm::Text, ExportForm::Table, ExportForm::Csv,
                            ExportForm::Coordinates})
        EXPECT_FALSE(writeDocumentExport(session, 1, form, {missing.string()}));
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

}  // namespace
}  // namespace tavu
