#include "cli/spatial_command.h"

#include "medium/base_builder.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "support/place_base.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tavu {
namespace {

using Words = std::vector<std::string>;

// Base GEOG on drive E: 1 in sheet SF23 (Sao Paulo), 2 far north, 3 a
// polygon over Rio de Janeiro, 4 without geometry.
medium::BaseInput placeBase()
{
    using medium::ElementKind;
    return test::placeBase("GEOG", "Geografia",
                           {{{ElementKind::Point, {{{-46.63, -23.55}}}}},
                            {{ElementKind::Point, {{{-60.67, 2.82}}}}},
                            {{ElementKind::Polygon,
                              {{{-43.5, -23.1}, {-43.5, -22.7}, {-43.0, -22.7}, {-43.0, -23.1}}}}},
                            {}});
}

class SpatialCommandTest : public ::testing::Test {
protected:
    SpatialCommandTest()
    {
        std::filesystem::create_directories(work);
        std::string error;
        EXPECT_TRUE(medium::buildBase(medium, placeBase(), error)) << error;
    }

    int run(const Words& args) { return runSpatialCommand(args, session, out, err); }
    bool exists(const char* name) const { return std::filesystem::exists(session.workFile(name)); }

    DriveMap driveE()
    {
        DriveMap drives;
        drives.add('E', medium);
        return drives;
    }

    test::TempDir dir;
    std::filesystem::path medium = dir / "medium";
    std::filesystem::path work = dir / "work";
    ScriptedUi ui;
    Session session{ui, driveE(), work};
    std::ostringstream out, err;
};

TEST_F(SpatialCommandTest, PrintsTheSearchOfASheetOrOfFourCoordinates)
{
    // Left by an earlier run: cleared first, so this is search 1 again.
    ASSERT_TRUE(appendResult(session, 1, 'T', "E:\\tavu\\lorno\\GEOG", "", "",
                             std::vector<std::int32_t>{4}));
    const struct {
        Words args;
        const char* printed;
    } cases[] = {
        {{"--base", "E:GEOG", "--sheet", "sf23"},  // typed as the dialog's field takes it
         "Pesquisa 1\n"
         "         2   -48.000000.4_<=_long_<=_-42.000000.4_E_-24.000000.4_<=_lat_-20.000000.4\n"
         "Documentos Recuperados:          2\n"
         "1 3\n"},
        {{"--base", "e:GEOG", "-61", "+2.5", "-60", "3"},
         "Pesquisa 1\n"
         "         1   -61.000000.4_<=_long_<=_-60.000000.4_E_2.500000.4_<=_lat_3.000000.4\n"
         "Documentos Recuperados:          1\n"
         "2\n"},
        {{"--base", "E:GEOG", "-42", "-24", "-48", "-20"},  // as given, west east of east
         "Pesquisa 1\n"
         "         0   -42.000000.4_<=_long_<=_-48.000000.4_E_-24.000000.4_<=_lat_-20.000000.4\n"
         "Documentos Recuperados:          0\n"
         "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[2]);
        session.app.searchCount = 0;  // each case a run of its own
        out.str("");
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(out.str(), c.printed);
        EXPECT_EQ(err.str(), "");
        for (const char* name : {workfile::results, workfile::partials, workfile::history,
                                 workfile::commandLine, "f21.tmp", "fcoord.tmp"})
            EXPECT_FALSE(exists(name)) << name;
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SpatialCommandTest, UsageErrorsExitWithTwoAndTouchNothing)
{
    const std::vector<Words> wrong = {
        {},
        {"--base", "E:GEOG"},
        {"--base", "E:GEOG", "-48", "-24", "-42"},
        {"--base", "E:GEOG", "-48", "-24", "-42", "-20", "1"},
        {"--base", "E:GEOG", "-48", "-24", "-42", "x"},
        {"--base", "E:GEOG", "-48", "-24", "-42", "-20x"},
        {"--base", "E:GEOG", "-48", "-24", "-42", "nan"},
        {"--base", "E:GEOG", "--sheet"},
        {"--base", "E:GEOG", "--sheet", "SF23", "SF24"},
        {"E:GEOG", "--sheet", "SF23", "x"},
        {"--base", "EGEOG", "--sheet", "SF23"},
    };
    for (const Words& args : wrong) {
        std::string shown;
        for (const auto& w : args)
            shown += "[" + w + "]";
        out.str("");
        err.str("");
        EXPECT_EQ(run(args), 2) << shown;
        EXPECT_EQ(out.str(), "") << shown;
        EXPECT_NE(err.str(), "") << shown;
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SpatialCommandTest, AnInvalidSheetOrMissingCoordinatesExitWithOne)
{
    EXPECT_EQ(run({"--base", "E:GEOG", "--sheet", "SF17"}), 1);
    std::filesystem::remove(medium / "tavu/lorno/GEOG/GEOG.pnt");
    EXPECT_EQ(run({"--base", "E:GEOG", "-48", "-24", "-42", "-20"}), 1);
    EXPECT_EQ(out.str(), "");
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].caption + ": " + ui.messages()[0].text,
              "Pesquisa Por Codigo de Mapa: Codigo invalido!");
    EXPECT_EQ(ui.messages()[1].caption + ": " + ui.messages()[1].text,
              "Pesquisa Espacial: Nao foram achados os arquivos de coordenadas para a tabela "
              "escolhida !");
    EXPECT_FALSE(exists(workfile::results));
}

}  // namespace
}  // namespace tavu
