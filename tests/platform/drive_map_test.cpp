#include "platform/drive_map.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;

TEST(DriveMapTest, ResolvesEveryComponentWithoutRegardToCase)
{
    TempDir medium;
    writeFile(medium / "TAVU/Lorno/geol/GEOL.DSC", "x");
    writeFile(medium / "TAVU/Lorno/bases.inf", "x");
    DriveMap drives;
    drives.add('e', medium.path());

    struct Case {
        std::string_view path;
        const char* expected;  // relative to the medium, "" when nothing is found
    } cases[] = {
        {"E:\\tavu\\lorno\\GEOL\\GEOL.dsc", "TAVU/Lorno/geol/GEOL.DSC"},
        {"e:\\TAVU\\LORNO\\BASES.INF", "TAVU/Lorno/bases.inf"},
        {"E:\\tavu\\lorno\\", "TAVU/Lorno"},
        {"E:\\tavu\\lorno\\GEOL\\GEOL.fmt", ""},
        {"F:\\tavu\\lorno\\bases.inf", ""},  // drive not mapped
        {"E:\\tavu\\..\\..\\etc", ""},        // never leaves the drive
        {"tavu\\lorno\\bases.inf", ""},       // no drive
        {std::string_view("E:\\tavu\\lorno\\\0EOL\\\0EOL.dsc", 27), ""},  // a NUL never cuts it short
    };
    for (const auto& c : cases) {
        auto found = drives.resolve(c.path);
        if (*c.expected == '\0') {
            EXPECT_FALSE(found) << c.path;
            continue;
        }
        ASSERT_TRUE(found) << c.path;
        EXPECT_EQ(std::filesystem::relative(*found, medium.path()), std::filesystem::path(c.expected))
            << c.path;
    }
}

TEST(DriveMapTest, ExactNameWinsOverOtherCasings)
{
    TempDir medium;
    writeFile(medium / "a/Data.txt", "mixed");
    writeFile(medium / "a/DATA.TXT", "upper");
    DriveMap drives;
    drives.add('D', medium.path());
    EXPECT_EQ(test::readFile(*drives.resolve("D:\\a\\DATA.TXT")), "upper");
    EXPECT_EQ(test::readFile(*drives.resolve("D:\\a\\Data.txt")), "mixed");
    EXPECT_TRUE(drives.exists("D:\\A\\data.txt"));
}

TEST(DriveMapTest, CurrentDriveIsTheLongestMatchElseTheFirst)
{
    TempDir root;
    std::filesystem::create_directories(root / "media/cd/work");
    DriveMap drives;
    drives.add('F', root / "media");
    drives.add('E', root / "media/cd");
    EXPECT_EQ(drives.currentDrive(root / "media/cd/work"), 'E');
    EXPECT_EQ(drives.currentDrive(root / "media"), 'F');
    EXPECT_EQ(drives.currentDrive(root / "elsewhere"), 'F');
    // A directory that merely starts with the same characters is not inside.
    EXPECT_EQ(drives.currentDrive(root / "media/cdrom"), 'F');
}

TEST(DriveMapTest, ArgumentsWinOverTheEnvironmentAndCDefaultsToRoot)
{
    auto fromArgs = makeDriveMap({"E=/a", "f=/b"}, "G=/c");
    EXPECT_EQ(fromArgs.letters(), (std::vector<char>{'E', 'F'}));
    EXPECT_EQ(*fromArgs.directoryOf('F'), std::filesystem::path("/b"));

    auto fromEnv = makeDriveMap({}, "E=/a,F=/b");
    EXPECT_EQ(fromEnv.letters(), (std::vector<char>{'E', 'F'}));

    auto none = makeDriveMap({}, nullptr);
    EXPECT_EQ(none.letters(), std::vector<char>{'C'});
    EXPECT_EQ(*none.directoryOf('C'), std::filesystem::path("/"));

    DriveMap bad;
    for (const char* mapping : {"", "E", "E=", "1=/a", "EE=/a"})
        EXPECT_FALSE(bad.addSpec(mapping)) << mapping;
}

}  // namespace
}  // namespace tavu
