#include "carto/dms_fields.h"
#include "carto/spatial_search.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace tavu {
namespace {

TEST(DmsFieldsTest, AFieldIsItsFirstNineCharactersOfDigitsBlanksSignsAndPoints)
{
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"0", 0.0f},
        {"0.0", 0.0f},
        {"-45", -45.0f},
        {"+22", 22.0f},
        {"  30  ", 30.0f},
        {".5", 0.5f},
        {"12.", 12.0f},
        {"1-2", 1.0f},           // the number ends where "%f" stops
        {"12345678.9", 12345678.0f},  // the tenth character is not read
        {"-123456789", -12345678.0f},
        {"1234567x9", std::nullopt},
        {"123456789x", 123456789.0f},  // what lies past the ninth is never looked at
        {"45,5", std::nullopt},
        {"1e3", std::nullopt},
        {"\t1", std::nullopt},
        {"", std::nullopt},  // passes the character rule, but holds no number
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"- 5", std::nullopt},
        {"--5", std::nullopt},
        {".", std::nullopt},
        {"+.", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(readDmsField(c.text), c.value);
    }
}

TEST(DmsFieldsTest, FieldsAreReadInSinglePrecision)
{
    // 2^24 + 1 is the first integer a float cannot hold.
    EXPECT_EQ(dmsValue(*readDmsField("16777217"), 0, 0), 16777216.0);
}

TEST(DmsFieldsTest, TheDegreesCarryTheSignOfTheGroupAndLoseTheirFraction)
{
    const struct {
        float degrees, minutes, seconds;
        double value;
    } cases[] = {
        {-45, 30, 0, -45.5},
        {45, 30, 0, 45.5},
        {-0.0f, 30, 0, 0.5},  // minus zero is not below zero
        {-0.5f, 30, 0, -0.5},
        {45.9f, 0, 0, 45.0},
        {-45.9f, 0, 0, -45.0},
        {10, 0, 36, 10.01},
        {-10, 15, 36, -10.26},
        {45, -30, 0, 44.5},  // a sign on the minutes is not the group's
        {-45, -30, 0, -44.5},
        {0, 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " " << c.minutes << " " << c.seconds);
        EXPECT_NEAR(dmsValue(c.degrees, c.minutes, c.seconds), c.value, 1e-12);
    }
    EXPECT_FALSE(std::signbit(dmsValue(-0.0f, 30, 0)));
}

std::array<std::string, dmsFieldCount> fields(std::initializer_list<const char*> texts)
{
    std::array<std::string, dmsFieldCount> out;
    std::size_t i = 0;
    for (const char* text : texts)
        out[i++] = text;
    return out;
}

TEST(DmsFieldsTest, TheTwelveFieldsGiveTheRectangleAsTyped)
{
    test::TempDir work;
    ScriptedUi ui;
    Session session(ui, DriveMap{}, work.path());

    auto reading = readDmsBox(fields({"-45", "0", "0", "-22", "0", "0", "-44", "30", "0", "-21",
                                      "30", "0"}));
    ASSERT_TRUE(reading.box);
    ASSERT_TRUE(writeSearchBox(session, *reading.box));
    EXPECT_EQ(test::readFile(work / "fcoord.tmp"), "-45.000000 -22.000000 -44.500000 -21.500000");

    // East before west, north below south: written as typed.
    reading = readDmsBox(fields({"-40", "0", "0.0", "-20", "0", "0.0", "-45", "0", "0.0", "-25",
                                 "0", "0.0"}));
    ASSERT_TRUE(reading.box);
    ASSERT_TRUE(writeSearchBox(session, *reading.box));
    EXPECT_EQ(test::readFile(work / "fcoord.tmp"), "-40.000000 -20.000000 -45.000000 -25.000000");
}

TEST(DmsFieldsTest, TheFirstFailingFieldInCheckingOrderIsNamed)
{
    const struct {
        std::array<std::string, dmsFieldCount> texts;
        std::size_t failed;
    } cases[] = {
        {fields({"x", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "y"}), 0},
        {fields({"0", "0", "", "0", "0", "0", "0", "0", "0", "0", "0", "0"}), 2},
        {fields({"0", "0", "0", "0", "a", "0", "0", "b", "0", "0", "0", "0"}), 4},
        {fields({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1/2"}), 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failed);
        const DmsReading reading = readDmsBox(c.texts);
        EXPECT_FALSE(reading.box);
        EXPECT_EQ(reading.failedField, c.failed);
    }
}

}  // namespace
}  // namespace tavu
