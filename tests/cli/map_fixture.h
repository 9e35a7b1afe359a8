#pragma once

#include "carto/projection.h"
#include "cli/map_command.h"
#include "medium/base_builder.h"
#include "medium/legend_writer.h"
#include "medium/palette_writer.h"
#include "medium/study_area_writer.h"
#include "medium/theme_data_writer.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "support/place_base.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tavu::test {

using Words = std::vector<std::string>;

// The polyconic on WGS 84 with base latitude 0 puts the equator at
// y = 10,000,000 and a longitude L there at x = 10,000,000 + a (L + 45) in
// radians: the area's south-west corner (-46, 0) is the view's lower-left
// corner and its width is two degrees of the equator, so a view's numbers
// follow from these by hand.
inline constexpr double equatorDegree = 6378137 * pi / 180;  // metres
inline constexpr double originX = 10000000 - equatorDegree;   // x of 46 W
inline constexpr double originY = 10000000;                   // y of the equator
// At 2540 dpi a pixel is a logical unit; the area (about 110 km high)
// fits the 1000 x 800 client by its width.
inline constexpr double baseScale = 1000 / (2 * equatorDegree);

// Points of the documents of base PONT: 1 in the west half of the area,
// 2 in the east half, 3 outside it.
inline medium::BaseInput pointBase()
{
    return placeBase("PONT", "Pontos", pointsAt({{-45.7, 0.3}, {-44.3, 0.3}, {-50, 0.5}}));
}

// Drive E: the study area EQUADOR (line 0 of aest.inf) with a river theme
// (line 0 of its dictionary) and a state theme (line 1), an area of an
// unknown projection (line 1), the base PONT; the working directory holds
// the palette vermelho.pal.
class MapCommandFixture : public ::testing::Test {
protected:
    MapCommandFixture()
    {
        std::filesystem::create_directories(work);
        const auto area = medium / "tavu/aest/EQUADOR";
        std::filesystem::create_directories(area);
        std::string error;
        medium::StudyAreaListing equador{"E:\\tavu\\aest\\EQUADOR", "EQUADOR", "POLIC", 3, 0, -45,
                                         -46, 0, -44, 1, 0, 0, 100000};
        medium::StudyAreaListing unknown = equador;
        unknown.name = "PLANO";
        unknown.projection = "PLANA";
        EXPECT_TRUE(medium::writeStudyAreaCatalogue(medium, {equador, unknown}, error)) << error;
        writeDictionary({});
        medium::LegendWriter rivers("Rios");
        EXPECT_TRUE(rivers.add(medium::LineLegendEntry{"RIO", {"SOLIDA", 30, {0, 0, 255}}}, error));
        EXPECT_TRUE(rivers.write(area / "rios.leg", error)) << error;
        medium::LegendWriter states("Estados");
        EXPECT_TRUE(states.add(
            medium::PolygonLegendEntry{"UF", "SOLIDA", {0, 0, 0}, {"SOLIDO", {198, 2, 0}}}, error));
        EXPECT_TRUE(states.write(area / "uf.leg", error)) << error;
        EXPECT_TRUE(medium::writeThemeData(area / "rios.lin",
                                           {{1, "RIO", {{-45.9, 0}, {-45.1, 0}, {-44.05, 0}}}},
                                           error))
            << error;
        EXPECT_TRUE(medium::writeThemeData(
            area / "uf.pol", {{1, "UF", {{-45.7777, 0}, {-45.3333, 0}, apex, {-45.7777, 0}}}},
            error))
            << error;
        EXPECT_TRUE(medium::writePalette(work / "vermelho.pal", {{7, {200, 0, 0}}}, error))
            << error;
        EXPECT_TRUE(medium::buildBase(medium, pointBase(), error)) << error;
    }

    int run(const Words& args)
    {
        out.str("");
        err.str("");
        session.app.searchCount = 0;  // each run of its own
        return runMapCommand(args, session, out, err, pictures);
    }

    // What a run of the steps on the area prints, at a pixel a logical unit.
    std::string printedBy(const Words& steps)
    {
        Words args = {"--area", "E:0", "--dpi", "2540"};
        args.insert(args.end(), steps.begin(), steps.end());
        EXPECT_EQ(run(args), 0) << err.str();
        return out.str();
    }

    // The record of the two themes' drawing after the steps.
    std::string record(const Words& steps)
    {
        Words args = {"--area", "e:0", "--dpi", "2540", "--themes", "1,0"};
        args.insert(args.end(), steps.begin(), steps.end());
        args.insert(args.end(), {"--record", (work / "map.txt").string()});
        EXPECT_EQ(run(args), 0) << err.str();
        return test::readFile(work / "map.txt");
    }

    // Lines 2 and 3 of the dictionary: names (TEXTO, one text of 1 mm at
    // 45.998 W on the equator) and marks (SIMBOLO: symbol 1 of the
    // working directory's library, a bar one unit east, at 45.999 W, once
    // upright, once turned 90 degrees), each legend with a title and a
    // sample or text.
    void addPointThemes()
    {
        const auto area = medium / "tavu/aest/EQUADOR";
        writeDictionary({{"nomes.txt", "Nomes", "TEXTO", 3, "nomes.leg"},
                         {"marcas.sim", "Marcas", "SIMBOLO", 4, "marcas.leg"}});
        writeFile(area / "nomes.leg", "Nomes\nNOME 1 0 0 0\n#LEGENDA\n#TITULO\nNomes\n");
        writeFile(area / "nomes.txt", "NOME -45.998 0 3\nAlfa\n");
        writeFile(area / "marcas.leg", "Marcas\nPOCO 0 1 0 153 0\n#LEGENDA\n#TITULO\nMarcas\n"
                                       "#BOX_SIM\n1 0 0 153 0\nPoco\n#BOX_POL\nSOLIDO 200 0 0\n"
                                       "Area\n");
        writeFile(area / "marcas.sim", "POCO -45.999 0 1 0\nPOCO -45.999 0 1 90\n");
        writeFile(work / "tavu.sim",
                  "BARRA 1 1 1\nx\nQUADRO 15 -45 1 1\nTRACOS 1\nTRACO 2\n15 -45\n16 -45\n");
    }

    // EQUADOR's dictionary: the river and state themes (lines 0 and 1), then `more`.
    void writeDictionary(std::vector<medium::ThemeListing> more)
    {
        std::vector<medium::ThemeListing> themes{{"rios.lin", "Rios", "LINHA", 1, "rios.leg"},
                                                 {"uf.pol", "Estados", "POLIGONO", 2, "uf.leg"}};
        themes.insert(themes.end(), more.begin(), more.end());
        std::string error;
        EXPECT_TRUE(medium::writeThemeDictionary(medium / "tavu/aest/EQUADOR", themes, error))
            << error;
    }

    DriveMap driveE()
    {
        DriveMap drives;
        drives.add('E', medium);
        return drives;
    }

    static constexpr medium::Vertex apex{-45.1111, 0.4};
    MapPictures* pictures = nullptr;  // none: --png cannot be given
    test::TempDir dir;
    std::filesystem::path medium = dir / "medium";
    std::filesystem::path work = dir / "work";
    ScriptedUi ui;
    Session session{ui, driveE(), work};
    std::ostringstream out, err;
};

}  // namespace tavu::test
