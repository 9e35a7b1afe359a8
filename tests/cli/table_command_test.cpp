#include "cli/spatial_command.h"
#include "cli/table_command.h"

#include "medium/catalogue_writer.h"
#include "medium/geometry_writer.h"
#include "support/injection_probe.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tavu {
namespace {

using Words = std::vector<std::string>;

// Three places on drive E, line 1 of its catalogue: 10 Sao Paulo, 20 far
// north, 30 Rio de Janeiro.
class TableCommandTest : public ::testing::Test {
protected:
    TableCommandTest()
    {
        medium::writeTableCatalogue(fixture.medium.path(), catalogue);
        const medium::SqlTable cities{"CIDADES",
                                      {{"CODIGO", "INTEGER"}, {"NOME", "VARCHAR(20)"}},
                                      {{"30", "Rio"}, {"10", "Sao Paulo"}, {"20", "Boa Vista"}}};
        fixture.writeTable(cities, "CODIGO", 4);
        const medium::Vertex places[] = {{-46.63, -23.55}, {-60.67, 2.82}, {-43.2, -22.9}};
        medium::GeometryWriter geometry(fixture.directory(), "CIDADES");
        std::string error;
        for (const auto& place : places)
            EXPECT_TRUE(geometry.add({{medium::ElementKind::Point, {{place}}}}, error)) << error;
        EXPECT_TRUE(geometry.close(error)) << error;
        fixture.session.app.currentTable.reset();
    }

    int run(int (*command)(const Words&, Session&, std::ostream&, std::ostream&),
            const Words& args)
    {
        return command(args, fixture.session, out, err);
    }

    // What a run leaves in its directory: nothing, whatever happened.
    bool workFilesLeft() const { return !std::filesystem::is_empty(fixture.work.path()); }

    // Every message the run gave: usage errors on the error stream, the
    // program's own to the user.
    std::string told() const
    {
        std::string text = err.str();
        for (const auto& message : fixture.ui.messages())
            text += message.text + "\n";
        return text;
    }

    void clear()
    {
        out.str("");
        err.str("");
        fixture.ui.clear();
    }

    test::TableFixture fixture;
    std::vector<medium::TableListing> catalogue{
        {"outra.db", "X", "K", "E:\\x", "Outra"},
        {"cadastro.db", "CIDADES", "CODIGO", "F:\\tavu\\dados", "Cidades"}};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(TableCommandTest, PrintsTheBlockAndTheRowsOfEachLine)
{
    EXPECT_EQ(run(runTableCommand, {"--table", "e:1", "CODIGO >  15", "NOME =  Sao\aPaulo"}), 0)
        << err.str();
    EXPECT_EQ(out.str(),
              "Pesquisa 1\n"
              "         2   SELECT_*_FROM_CIDADES_WHERE_CODIGO_>_15_\n"
              "Documentos Recuperados:          2\n"
              "3 2\n"
              "\"CODIGO\",\"NOME\"\n30,\"Rio\"\n20,\"Boa Vista\"\n"
              "Pesquisa 2\n"
              "         1   SELECT_*_FROM_CIDADES_WHERE_NOME_=_'Sao_Paulo'_\n"
              "Documentos Recuperados:          1\n"
              "1\n"
              "\"CODIGO\",\"NOME\"\n10,\"Sao Paulo\"\n");
}

TEST_F(TableCommandTest, SelectsTheRowsOfASpatialSearch)
{
    EXPECT_EQ(run(runSpatialCommand, {"--table", "E:1", "--sheet", "SF23"}), 0) << err.str();
    EXPECT_EQ(out.str(),
              "Pesquisa 1\n"
              "         2   -48.000000.4_<=_long_<=_-42.000000.4_E_-24.000000.4_<=_lat_-20.000000.4\n"
              "Documentos Recuperados:          2\n"
              "1 3\n"
              // One batch: its rows in the driver's order, not in the records'.
              "\"CODIGO\",\"NOME\"\n30,\"Rio\"\n10,\"Sao Paulo\"\n");
}

TEST_F(TableCommandTest, ASpatialSearchWithoutRowsSucceeds)
{
    EXPECT_EQ(run(runSpatialCommand, {"--table", "E:1", "0", "0", "1", "1"}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find("Documentos Recuperados:          0\n\n"), std::string::npos)
        << out.str();
    EXPECT_FALSE(workFilesLeft());
}

TEST_F(TableCommandTest, RefusesWhatItCannotRun)
{
    struct Case {
        Words args;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {{"--table", "E:1"}, 2, "at least one line"},
        {{"--table", "E1", "A =  1"}, 2, "L:POSITION"},
        {{"--table", "E:-1", "A =  1"}, 2, "L:POSITION"},
        {{"--table", "E:5", "A =  1"}, 1, "no table at line 5"},
        {{"--table", "F:0", "A =  1"}, 2, "drive F is not mapped"},
        {{"--table", "E:1", "IDADE =  1"}, 1, "Consulta nao teve sucesso"},
        {{"--table", "E:0", "K =  1"}, 1, "Nao consegui estabelecer a seguinte conexao"},
        // Taken as OU, AND would widen the search.
        {{"--table", "E:1", "CODIGO >  15 AND NOME =  Rio"}, 2, "by E or OU, not AND"},
        {{"--table", "E:1", "CODIGO >  15", "CODIGO <  15 e CODIGO >  5"}, 2, "not e"},
        // The first search runs, the second fails: no success is told.
        {{"--table", "E:1", "CODIGO >  15", "CODIGO =  x"}, 1, "Consulta nao teve sucesso"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        clear();
        EXPECT_EQ(run(runTableCommand, c.args), c.status);
        EXPECT_NE(told().find(c.error), std::string::npos) << told();
        // A failed search's command line and partial counts go with the run.
        EXPECT_FALSE(workFilesLeft());
    }
}

TEST_F(TableCommandTest, OutputThatCannotBeWrittenIsAFailure)
{
    std::ostream nowhere(nullptr);
    EXPECT_EQ(runTableCommand({"--table", "E:1", "CODIGO >  15"}, fixture.session, nowhere, err), 1);
    EXPECT_EQ(err.str(), "tavu-cli: cannot write the output\n");
    EXPECT_FALSE(workFilesLeft());
}

TEST_F(TableCommandTest, ARowSelectionThatFailsIsAFailedSearch)
{
    struct Case {
        const char* removed;
        const char* error;
    };
    const Case cases[] = {
        {"CIDADES.key", "Consulta nao teve sucesso."},
        {"CIDADES.pky", "Consulta nao teve sucesso."},
        {"cadastro.db", "Nao consegui estabelecer a seguinte conexao"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        const auto file = fixture.directory() / c.removed;
        const std::string kept = test::readFile(file);
        std::filesystem::remove(file);
        clear();
        EXPECT_EQ(run(runSpatialCommand, {"--table", "E:1", "--sheet", "SF23"}), 1);
        EXPECT_NE(told().find(c.error), std::string::npos) << told();
        EXPECT_EQ(out.str(), "");
        EXPECT_FALSE(workFilesLeft());
        test::writeFile(file, kept);
    }
}

// A catalogue line whose directory names DRIVER=, LoadExt= or Tracefile=
// is a refused connection: nothing is loaded, nothing written.
TEST_F(TableCommandTest, ACatalogueLineCannotAddAConnectionAttribute)
{
    test::InjectionProbe probe;
    for (const auto& injection : probe.injections())
        catalogue.push_back({"cadastro.db", "CAD", "CODIGO",
                             probe.plantTable(fixture.medium.path(), injection, "cadastro.db"),
                             "Injetada"});
    ASSERT_TRUE(medium::writeTableCatalogue(fixture.medium.path(), catalogue));
    for (std::size_t i = 0; i < probe.injections().size(); ++i) {
        const auto& injection = probe.injections()[i];
        SCOPED_TRACE(injection.attribute);
        clear();
        EXPECT_EQ(run(runTableCommand, {"--table", "E:" + std::to_string(2 + i), "CODIGO >  0"}),
                  1);
        EXPECT_NE(told().find("Nao consegui estabelecer a seguinte conexao :\nDRIVER=Primeiro "
                              "SQLite;DBQ=" + fixture.medium.path().string() + "/b.db" +
                              injection.attribute),
                  std::string::npos)
            << told();
        EXPECT_FALSE(std::filesystem::exists(injection.evidence));
    }
}

}  // namespace
}  // namespace tavu
