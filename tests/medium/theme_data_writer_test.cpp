#include "medium/theme_data_writer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace tavu::medium {
namespace {

std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(ThemeDataWriterTest, WritesHeadersAndPointsLittleEndian)
{
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(writeThemeData(dir / "rios.lin", {{7, "RIO", {{-47.9, -15.8}, {-47.0, -15.5}}}},
                               error))
        << error;
    EXPECT_EQ(hex(test::readFile(dir / "rios.lin")),
              "07000000"                                          // identifier
              "52494f000000000000000000000000000000000000000000"  // key, NUL-filled
              "02000000"                                          // point count
              "3333333333f347c0" "9a99999999992fc0"// -47.9, -15.8
              "00000000008047c0" "0000000000002fc0");// -47.0, -15.5
}

TEST(ThemeDataWriterTest, RefusesWhatTheReaderWouldNotTake)
{
    test::TempDir dir;
    std::string error;
    EXPECT_FALSE(writeThemeData(dir / "a.lin", {{1, std::string(24, 'K'), {}}}, error));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.lin"));
    EXPECT_TRUE(writeThemeData(dir / "b.lin", {{1, std::string(23, 'K'), {}}}, error)) << error;
    EXPECT_FALSE(writeThemeData(dir / "c.lin", {{1, "K", std::vector<Vertex>(20001)}}, error));
    EXPECT_FALSE(std::filesystem::exists(dir / "c.lin"));
}

}  // namespace
}  // namespace tavu::medium
