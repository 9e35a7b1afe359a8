#include "medium/palette_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tavu::medium {
namespace {

using test::readFile;
using test::TempDir;

TEST(PaletteWriterTest, WritesFourNumbersALineInTheGivenOrder)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(
        writePalette(dir / "a.pal", {{255, {1, 2, 3}}, {0, {255, 0, 0}}, {255, {0, 0, 0}}}, error))
        << error;
    EXPECT_EQ(readFile(dir / "a.pal"), "255 1 2 3\r\n0 255 0 0\r\n255 0 0 0\r\n");

    ASSERT_TRUE(
        writePalette(dir / "b.pal", numberedRecords({{166, 206, 227}, {31, 120, 180}}), error))
        << error;
    EXPECT_EQ(readFile(dir / "b.pal"), "0 166 206 227\r\n1 31 120 180\r\n");
}

TEST(PaletteWriterTest, RefusesIndexesAndIntensitiesOutsideZeroTo255)
{
    const PaletteRecord bad[] = {
        {256, {0, 0, 0}}, {-1, {0, 0, 0}}, {0, {256, 0, 0}}, {0, {0, -1, 0}}, {0, {0, 0, 1000}},
    };
    TempDir dir;
    for (const auto& record : bad) {
        std::string error;
        EXPECT_FALSE(writePalette(dir / "bad.pal", {{1, {1, 1, 1}}, record}, error))
            << record.index;
        EXPECT_NE(error.find("0..255"), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(dir / "bad.pal"));
    }
    std::string error;
    EXPECT_FALSE(writePalette(dir / "bad.pal", numberedRecords(std::vector<Rgb>(257)), error));
    EXPECT_TRUE(writePalette(dir / "full.pal",
                             numberedRecords(std::vector<Rgb>(256, {255, 255, 255})), error));
}

}  // namespace
}  // namespace tavu::medium
