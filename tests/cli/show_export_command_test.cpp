#include "cli/export_command.h"
#include "cli/show_command.h"

#include "medium/base_builder.h"
#include "medium/catalogue_writer.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tavu {
namespace {

using Words = std::vector<std::string>;

// ANO: and NOME; paragraphs TEXTO and AUTOR. Document 1 has both, with a
// heart of two spellings; document 2 only a text; no coordinates.
medium::BaseInput smallBase()
{
    medium::BaseInput input;
    input.code = "GEOL";
    input.description = "Geologia";
    input.layout.fields = {{"ANO:", 1, 4, 'N'}, {"NOME", 5, 14, 'C'}};
    input.layout.recordLength = 14;
    input.layout.paragraphs = {"TEXTO", "AUTOR"};
    medium::InputDocument first;
    first.values = {"1990", "Ana, a 1a"};
    first.paragraphs = {{"TEXTO", "Rio e cora\xe7\xe3o\n\"coracao\" do rio"}, {"AUTOR", "Rio Branco"}};
    medium::InputDocument second;
    second.values = {"1985", "Rui"};
    second.paragraphs = {{"TEXTO", "um rio"}};
    input.documents = {first, second};
    return input;
}

class ShowExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(work);
        std::string error;
        ASSERT_TRUE(medium::buildBase(medium, smallBase(), error)) << error;
    }

    int show(const Words& args) { return runShowCommand(args, session, out, err, "{", "}"); }
    int exportTo(const Words& args) { return runExportCommand(args, session, out, err); }

    test::TempDir dir;
    std::filesystem::path medium = dir / "medium";
    std::filesystem::path work = dir / "work";
    std::filesystem::path output = dir / "saida";
    ScriptedUi ui;
    Session session{ui, [this] {
                        DriveMap drives;
                        drives.add('E', medium);
                        return drives;
                    }(),
                    work};
    std::ostringstream out, err;
};

const std::string firstPage = "Pesquisa: 1     Base: GEOL      Doc.: 1 de 2 \n"
                              "ANO:      1990\n"
                              "NOME      Ana, a 1a\n"
                              " TEXTO\n"
                              "   Rio e cora\xe7\xe3o\n"
                              "   \"coracao\" do rio\n"
                              " AUTOR\n"
                              "   Rio Branco\n";

TEST_F(ShowExportTest, ShowPrintsTheDocumentAsTheWindowShowsIt)
{
    EXPECT_EQ(show({"--base", "E:GEOL", "RIO"}), 0) << err.str();
    EXPECT_EQ(out.str(), firstPage);

    out.str("");
    EXPECT_EQ(show({"--base", "E:GEOL", "CORACAO OU RIO #AUTOR#", "--marks"}), 0) << err.str();
    // The session goes on numbering: a run of tavu-cli starts at 1 in a session of its own.
    EXPECT_EQ(out.str(), "Pesquisa: 2     Base: GEOL      Doc.: 1 de 1 \n"
                         "ANO:      1990\n"
                         "NOME      Ana, a 1a\n"
                         " TEXTO\n"
                         "   Rio e {cora\xe7\xe3o}\n"
                         "   \"{coracao}\" do rio\n"
                         " AUTOR\n"
                         "   {Rio} Branco\n");

    out.str("");
    EXPECT_EQ(show({"--base", "E:GEOL", "AGUA", "RIO E NAO [1]", "--all", "--marks"}), 0);
    EXPECT_EQ(out.str(), "Pesquisa: 4     Base: GEOL      Doc.: 1 de 2 \n"
                         "ANO:      1990\n"
                         "NOME      Ana, a 1a\n"
                         " TEXTO\n"
                         "   {Rio} e cora\xe7\xe3o\n"
                         "   \"coracao\" do {rio}\n"
                         " AUTOR\n"
                         "   {Rio} Branco\n"
                         "Pesquisa: 4     Base: GEOL      Doc.: 2 de 2 \n"
                         "ANO:      1985\n"
                         "NOME      Rui\n"
                         " TEXTO\n"
                         "   um {rio}\n");
    EXPECT_TRUE(std::filesystem::is_empty(work));
}

TEST_F(ShowExportTest, ShowRefusesWhatItCannotShow)
{
    struct Case {
        Words args;
        int status;
        std::string told;
    };
    const Case cases[] = {
        {{"--base", "E:GEOL", "RIO", "--position", "3"}, 1,
         "tavu-cli: search 1 found 2 documents, none at 3\n"},
        {{"--base", "E:GEOL", "XYZZY"}, 1, "Nao existem documentos a serem mostrados ! "},
        {{"--base", "E:NADA", "RIO"}, 1, "tavu-cli: no base NADA in the catalogue of drive E\n"},
        {{"--base", "E:GEOL", "RIO", "--position", "0"}, 2,
         "tavu-cli: a position is a number from 1, not 0\n"},
        {{"--base", "E:GEOL", "RIO", "--all", "--position", "1"}, 2,
         "tavu-cli: --position and --all exclude each other\n"},
        {{"--table", "E:0", "RIO"}, 2, "tavu-cli: --base L:CODE and at least one line are needed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        out.str("");
        err.str("");
        ui.clear();
        EXPECT_EQ(show(c.args), c.status);
        std::string told = err.str();
        for (const auto& message : ui.messages())
            told = message.text + told;
        EXPECT_TRUE(told.starts_with(c.told)) << told;
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(ShowExportTest, ExportWritesWhatSalvaWrites)
{
    const std::string separator(79, ' ');
    struct Case {
        const char* form;
        std::string file;
    };
    const Case cases[] = {
        {"text", "ANO:      1990\nNOME      Ana, a 1a \n TEXTO\n   Rio e cora\xe7\xe3o\n"
                 "   \"coracao\" do rio\n AUTOR\n   Rio Branco\n" + separator + "\n"
                 "ANO:      1985\nNOME      Rui       \n TEXTO\n   um rio\n" + separator + "\n"},
        {"table", "#ANO:      #;#NOME      #;#TEXTO#;#AUTOR#\n"
                  "#1990#;#Ana, a 1a #;# Rio e cora\xe7\xe3o \"coracao\" do rio#;# Rio Branco#\n"
                  "#1985#;#Rui       #;# um rio#\n"},
        {"csv", "Documento,ANO:,NOME,Texto\r\n"
                "1,1990,\"Ana, a 1a\",\"TEXTO\nRio e cora\xc3\xa7\xc3\xa3o\n\"\"coracao\"\" do rio\n"
                "AUTOR\nRio Branco\"\r\n"
                "2,1985,Rui,\"TEXTO\num rio\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(exportTo({"--base", "E:GEOL", "RIO", "--as", c.form, output.string()}), 0)
            << err.str();
        EXPECT_EQ(test::readFile(output), c.file);
    }
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(std::filesystem::is_empty(work));
}

TEST_F(ShowExportTest, ExportThatCannotWriteLeavesNothing)
{
    EXPECT_EQ(exportTo({"--base", "E:GEOL", "RIO", "--as", "coordinates", output.string()}), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "Salvando as coordenadas");
    EXPECT_FALSE(std::filesystem::exists(output));

    const auto nowhere = dir / "nenhum" / "saida.csv";
    EXPECT_EQ(exportTo({"--base", "E:GEOL", "RIO", "--as", "csv", nowhere.string()}), 1);
    EXPECT_NE(err.str().find("was not written"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));

    for (const Words& args : {Words{"--base", "E:GEOL", "RIO", "--as", "pdf", "x"},
                              Words{"--base", "E:GEOL", "RIO", "--as", "csv"},
                              Words{"--base", "E:GEOL", "--as", "csv", "x"}})
        EXPECT_EQ(exportTo(args), 2) << args[4];
}

TEST(ShowExportTableTest, ExportOfATableSearchWritesItsRows)
{
    test::TableFixture fixture;
    medium::writeTableCatalogue(fixture.medium.path(),
                                {{"cadastro.db", "CIDADES", "CODIGO", "F:\\tavu\\dados", "Cidades"}});
    fixture.writeTable({"CIDADES",
                        {{"CODIGO", "INTEGER"}, {"NOME", "VARCHAR(20)"}},
                        {{"30", "Rio, a velha"}, {"10", "S\xe3o Paulo"}, {"20", "Boa Vista"}}},
                       "CODIGO", 4);
    fixture.session.app.currentTable.reset();
    test::TempDir out_dir;
    const auto output = out_dir / "cidades.csv";
    std::ostringstream out, err;
    EXPECT_EQ(runExportCommand({"--table", "E:0", "CODIGO >  15", "--as", "csv", output.string()},
                               fixture.session, out, err),
              0)
        << err.str();
    EXPECT_EQ(test::readFile(output), "CODIGO,NOME\r\n30,\"Rio, a velha\"\r\n20,Boa Vista\r\n");
}

}  // namespace
}  // namespace tavu
