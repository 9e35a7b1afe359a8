#include "medium/demo_geodata.h"
#include "medium/state_capitals.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tavu::medium {
namespace {

using test::TempDir;
using test::writeFile;

// The files scripts/demo_geodata writes, each as small as it can be.
void writeSample(const TempDir& dir)
{
    std::filesystem::create_directories(dir / "estados");
    std::filesystem::create_directories(dir / "cores");
    writeFile(dir / "costa.txt", "> Shore Bin # 1, Level 1\n-40\t-20\n-39\t-19\n");
    writeFile(dir / "rios.txt",
              "> River Bin # 1, Level 1\n-50\t-10\n-49\t-10\n"
              "> River Bin # 1, Level 2\n-50 -11\n-49 -11\n");
    writeFile(dir / "divisas.txt", "> Border Bin # 1, Level 2\n-45 -20\n-44 -21\n");
    for (const auto& capital : stateCapitals)
        writeFile(dir / "estados" / (std::string(capital.state) + ".txt"),
                  "> State Segment 0\n311 -25\n312 -25\n312 -24\n311 -25\n");
    for (const char* table : {"pares", "globo", "cinzas", "turbo"})
        writeFile(dir / "cores" / (std::string(table) + ".cpt"), "0\t1/2/3\t1\t4/5/6\tL\n");
}

TEST(DemoGeodataTest, ReadsEveryFileTheExtractionWrites)
{
    TempDir dir;
    writeSample(dir);
    std::string error;
    auto data = loadDemoGeodata(dir.path(), error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->coast.size(), 1u);
    EXPECT_EQ(data->rivers.size(), 2u);
    EXPECT_EQ(data->borders.size(), 1u);
    ASSERT_EQ(data->states.size(), 27u);
    EXPECT_EQ(data->states.at("SP").front().points.front(), (Vertex{-49, -25}));
    ASSERT_EQ(data->colourTables.size(), 4u) << "the computed tables are not read";
    EXPECT_EQ(data->colourTables.at("turbo"), (std::vector<Rgb>{{1, 2, 3}, {4, 5, 6}}));
}

TEST(DemoGeodataTest, AMissingEmptyOrBadFileIsNamed)
{
    const struct {
        const char* file;
        const char* contents;  // nullptr: removed
    } cases[] = {
        {"rios.txt", nullptr},
        {"estados/DF.txt", ""},
        {"estados/SP.txt", "# nothing but a comment\n"},
        {"cores/turbo.cpt", nullptr},
        {"divisas.txt", "> Border\n-45 -20\nnot a point\n"},
        {"cores/pares.cpt", "0 red 1 blue\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeSample(dir);
        if (c.contents)
            writeFile(dir / c.file, c.contents);
        else
            std::filesystem::remove(dir / c.file);
        std::string error;
        EXPECT_FALSE(loadDemoGeodata(dir.path(), error)) << c.file;
        EXPECT_NE(error.find(std::filesystem::path(c.file).filename().string()), std::string::npos)
            << error;
    }
}

}  // namespace
}  // namespace tavu::medium
