#include "shell/drive_rows.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace tavu {
namespace {

TEST(DriveRowsTest, SmallLettersCountAsCapitalsAndTheListHoldsAtMost25)
{
    test::TempDir folder;
    const std::string dir = folder.path().string();
    auto made = driveMapOfRows({{"e", dir}, {"D", dir}});
    ASSERT_TRUE(std::holds_alternative<DriveMap>(made));
    EXPECT_EQ(std::get<DriveMap>(made).letters(), (std::vector<char>{'E', 'D'}));

    std::vector<DriveRow> all;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        all.push_back({std::string(1, letter), dir});
    EXPECT_EQ(freeDriveLetter(all), 0);
    auto tooMany = driveMapOfRows(all);
    ASSERT_TRUE(std::holds_alternative<std::string>(tooMany));
    EXPECT_EQ(std::get<std::string>(tooMany), "No maximo 25 unidades !");

    // The next free letter goes from D to Z, then A to C.
    all.erase(all.begin() + 1);  // B
    EXPECT_EQ(freeDriveLetter(all), 'B');
    EXPECT_EQ(freeDriveLetter({{"D", dir}, {"e", dir}}), 'F');
}

}  // namespace
}  // namespace tavu
