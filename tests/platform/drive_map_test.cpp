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

TEST(DriveMapTest, StartingDrivesComeFromOptionsEnvironmentSavedDemoThenRoot)
{
    TempDir root;
    std::filesystem::create_directories(root / "saved");
    std::filesystem::create_directories(root / "demo");
    const std::vector<SavedDrive> saved{{'E', root / "saved"}, {'F', root / "gone"}};
    const std::vector<SavedDrive> allGone{{'F', root / "gone"}};
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* env;
        std::vector<SavedDrive> saved;
        std::filesystem::path demo;
        DriveSource source;
        std::vector<char> letters;
        std::vector<std::string> leftOut;
    };
    const std::string gone = "F=" + (root / "gone").string();
    const Case cases[] = {
        {"options first", {"E=/a", "f=/b"}, "G=/c", saved, root / "demo", DriveSource::Options,
         {'E', 'F'}, {}},
        {"then the environment", {}, "G=/c,H=/d", saved, root / "demo", DriveSource::Environment,
         {'G', 'H'}, {}},
        {"an environment naming no drive", {}, "", saved, root / "demo", DriveSource::Saved, {'E'},
         {gone}},
        {"then the saved drives that exist", {}, nullptr, saved, root / "demo", DriveSource::Saved,
         {'E'}, {gone}},
        {"then the demo", {}, nullptr, allGone, root / "demo", DriveSource::Demo, {'D'}, {gone}},
        {"a demo that is not there", {}, nullptr, {}, root / "nodemo", DriveSource::Root, {'C'}, {}},
        {"no demo at all", {}, nullptr, {}, {}, DriveSource::Root, {'C'}, {}},
    };
    for (const Case& c : cases) {
        const StartingDrives start = startingDrives(c.args, c.env, c.saved, c.demo);
        EXPECT_EQ(start.source, c.source) << c.what;
        EXPECT_EQ(start.map.letters(), c.letters) << c.what;
        EXPECT_EQ(start.leftOut, c.leftOut) << c.what;
    }
    EXPECT_EQ(*startingDrives({}, nullptr, {}, root / "demo").map.directoryOf('D'), root / "demo");
    EXPECT_EQ(*startingDrives({}, nullptr, {}, {}).map.directoryOf('C'), std::filesystem::path("/"));
    EXPECT_EQ(*startingDrives({"f=/b"}, nullptr, {}, {}).map.directoryOf('F'),
              std::filesystem::path("/b"));
}

TEST(DriveMapTest, ASpecIsALetterAnEqualsSignAndADirectory)
{
    DriveMap bad;
    for (const char* mapping : {"", "E", "E=", "1=/a", "EE=/a"})
        EXPECT_FALSE(bad.addSpec(mapping)) << mapping;
}

}  // namespace
}  // namespace tavu
