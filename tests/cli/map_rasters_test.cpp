#include "cli/map_fixture.h"

#include "medium/demo_palettes.h"
#include "medium/palette_writer.h"
#include "medium/raster_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tavu {
namespace {

using namespace test;

// EQUADOR with an image of two bands (line 2 of its dictionary) and a grid
// of palette positions (line 3), both in its polyconic projection.
class MapRastersTest : public MapCommandFixture {
protected:
    MapRastersTest()
    {
        const auto area = medium / "tavu/aest/EQUADOR";
        std::string error;
        writeDictionary({{"sat.img", "Imagem", "IMAGEM", 3, "sat.doi"},
                         {"uso.grd", "Uso", "GRID", 4, "uso.dog"}});
        writeImage({{10, 11, 12, 13}, {20, 21, 22, 23}}, {"Vermelho", "Infravermelho"});
        EXPECT_TRUE(medium::writeGridDescriptor(area / "uso.dog", {"Uso", "POLIC", 0, {}, "0"}, error));
        EXPECT_TRUE(medium::writeGridFile(area / "uso.grd",
                                          {2, 1, 1, 2, -1, 5000, 0, originX + 100000, originY},
                                          {1, 0}, error));
    }

    // The image of 2 x 2 pixels, one band each.
    void writeImage(const std::vector<std::vector<std::uint8_t>>& bands,
                    std::vector<std::string> names)
    {
        const auto area = medium / "tavu/aest/EQUADOR";
        medium::ImageDescriptorFields d;
        d.projection = "POLIC";
        d.centralMeridian = -45;
        d.ellipsoid = 3;
        d.cornerX = originX + 50000;
        d.cornerY = originY + 50000;
        d.pixelWidth = d.pixelHeight = 2000;
        d.columns = d.lines = 2;
        d.bandCount = int(bands.size());
        d.bandNames = std::move(names);
        std::string error;
        EXPECT_TRUE(medium::writeImageDescriptor(area / "sat.doi", d, error)) << error;
        EXPECT_TRUE(medium::writeImageBands(area / "sat.img", 512, bands, error)) << error;
    }

    // The lines of a record that start with `word`.
    std::vector<std::string> drawn(const Words& options, const std::string& word)
    {
        Words args = {"--area", "E:0", "--dpi", "2540"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"--record", (work / "map.txt").string()});
        EXPECT_EQ(run(args), 0) << err.str();
        std::vector<std::string> lines;
        std::istringstream in(test::readFile(work / "map.txt"));
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(word + " ", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    // The colours of the image's four pixels as recorded.
    std::vector<std::string> imageColours(const Words& options)
    {
        std::vector<std::string> colours;
        for (const std::string& line : drawn(options, "fillrect")) {
            std::istringstream in(line);
            std::string word;
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, g = 0, b = 0;
            in >> word >> x1 >> y1 >> x2 >> y2 >> r >> g >> b;
            if (x1 < 400)  // the grid lies further east
                colours.push_back(std::to_string(r) + " " + std::to_string(g) + " " +
                                  std::to_string(b));
        }
        return colours;
    }
};

TEST_F(MapRastersTest, BandsAnswerTheImageDialogs)
{
    // Grey rectangles are plain; a composition takes the palette's nearest.
    EXPECT_EQ(imageColours({"--themes", "2", "--bands", "c:2"}),
              (std::vector<std::string>{"20 20 20", "21 21 21", "22 22 22", "23 23 23"}));
    EXPECT_EQ(imageColours({"--themes", "2", "--bands", "r:1,1,1"}).size(), 4u);
    // A band the image lacks, or no answer at all: the image is not taken.
    EXPECT_TRUE(imageColours({"--themes", "2", "--bands", "c:3"}).empty());
    EXPECT_TRUE(imageColours({"--themes", "2"}).empty());
}

// The demo's gsmap.pal (ColorBrewer's pairs, its grey ramp and colour
// cube) in the working directory, and a three-band image of sea, forest,
// savanna and sand: the composition keeps its hues instead of turning grey.
TEST_F(MapRastersTest, ACompositionThroughTheDemosDefaultPaletteIsInColour)
{
    std::string error;
    const medium::ColourTables tables{
        {"pares",
         {{166, 206, 227}, {31, 120, 180}, {178, 223, 138}, {51, 160, 44}, {251, 154, 153},
          {227, 26, 28}, {253, 191, 111}, {255, 127, 0}, {202, 178, 214}, {106, 61, 154},
          {255, 255, 153}, {177, 89, 40}}}};
    const auto gsmap = medium::paletteColours(medium::demoPalettes().front(), tables, error);
    ASSERT_TRUE(gsmap) << error;
    ASSERT_TRUE(medium::writePalette(work / "gsmap.pal", medium::numberedRecords(*gsmap), error))
        << error;
    writeImage({{12, 40, 140, 210}, {24, 75, 120, 190}, {70, 30, 70, 150}},
               {"Vermelho", "Verde", "Azul"});

    const auto colours = imageColours({"--themes", "2", "--bands", "r:1,2,3"});
    ASSERT_EQ(colours.size(), 4u);
    for (const std::string& colour : colours) {
        std::istringstream in(colour);
        int r = 0, g = 0, b = 0;
        in >> r >> g >> b;
        EXPECT_FALSE(r == g && g == b) << colour << " is grey";
    }
    EXPECT_EQ(colours[0], "0 40 80") << "the sea stays blue";
    EXPECT_EQ(colours[1], "40 80 40") << "the forest green";
}

TEST_F(MapRastersTest, GridsDrawWithTheOtherThemes)
{
    const auto rects = drawn({"--themes", "3,0"}, "fillrect");
    ASSERT_EQ(rects.size(), 1u);  // the empty cell draws nothing
    EXPECT_FALSE(drawn({"--themes", "3,0"}, "polyline").empty());
}

TEST_F(MapRastersTest, MalformedBandsAreCommandLineErrors)
{
    for (const char* bands : {"x:1", "c:0", "c:1,2", "r:1,2", "r:", "c"}) {
        EXPECT_EQ(run({"--area", "E:0", "--themes", "2", "--bands", bands}), 2) << bands;
        EXPECT_NE(err.str().find("--bands"), std::string::npos) << bands;
    }
}

}  // namespace
}  // namespace tavu
