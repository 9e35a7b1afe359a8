#include "medium/gmt_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu::medium {
namespace {

TEST(GmtTextTest, SegmentsTakeTheirHeaderAndPointsWithLongitudesWestOfGreenwichNegative)
{
    const std::string text = "# gmt coast -M\n"
                             "-47.5\t-15.75\n"
                             ">  S\xC3\xA3o Paulo (Brazil) Segment 0\r\n"
                             "311.917580825\t-25.2843124248\r\n"
                             "180 0 extra columns\n"
                             "\n"
                             "> River Bin # 316, Level 1\n"
                             "-40\t-19.5\n"
                             ">\n";
    std::string error;
    auto segments = parseSegments(text, error);
    ASSERT_TRUE(segments) << error;
    ASSERT_EQ(segments->size(), 4u);
    EXPECT_EQ((*segments)[0].header, "");
    EXPECT_EQ((*segments)[0].points, (std::vector<Vertex>{{-47.5, -15.75}}));
    EXPECT_EQ((*segments)[1].header, "S\xC3\xA3o Paulo (Brazil) Segment 0");
    ASSERT_EQ((*segments)[1].points.size(), 2u);
    EXPECT_NEAR((*segments)[1].points[0].lon, -48.082419175, 1e-9);
    EXPECT_EQ((*segments)[1].points[0].lat, -25.2843124248);
    EXPECT_EQ((*segments)[1].points[1], (Vertex{180, 0}));
    EXPECT_EQ((*segments)[2].header, "River Bin # 316, Level 1");
    EXPECT_TRUE((*segments)[3].points.empty());

    for (const char* bad : {"> a\n1 2\n-40\n", "> a\nx -20\n", "> a\n-40 -95\n", "> a\n400 0\n"}) {
        EXPECT_FALSE(parseSegments(bad, error)) << bad;
        EXPECT_NE(error.find("line "), std::string::npos) << error;
    }
}

TEST(GmtTextTest, TheLevelComesFromTheHeader)
{
    EXPECT_EQ(segmentLevel("Shore Bin # 391, Level 2"), 2);
    EXPECT_EQ(segmentLevel("River Bin # 316, Level 10"), 10);
    EXPECT_EQ(segmentLevel("Border Bin # 316, Level 0"), 0);
    EXPECT_FALSE(segmentLevel("Amazonas (Brazil) Segment 1"));
    EXPECT_FALSE(segmentLevel("Level x"));
}

TEST(GmtTextTest, ColourTablesGiveOneColourPerCategoryAndTheNodesOfContinuousSlices)
{
    std::string error;
    auto categorical = parseColourTable("# COLOR_MODEL = RGB\n"
                                        "0\t166/206/227\tL\n"
                                        "1\t31/120/180\tB\n"
                                        "N\t128/128/128\n",
                                        error);
    ASSERT_TRUE(categorical) << error;
    EXPECT_EQ(*categorical, (std::vector<Rgb>{{166, 206, 227}, {31, 120, 180}}));

    // Two slices: the colours at 0, 1 and 2, rounded to the nearest integer.
    auto continuous = parseColourTable("0\t0/0/0\t1\t8.2258/127.5/254.5\tL\n"
                                       "1\t8.2258/127.5/254.5\t2\t255/255/255\tB\n"
                                       "B\t0/0/0\nF\t255/255/255\nN\t128/128/128\n",
                                       error);
    ASSERT_TRUE(continuous) << error;
    EXPECT_EQ(*continuous, (std::vector<Rgb>{{0, 0, 0}, {8, 128, 255}, {255, 255, 255}}));

    for (const char* bad : {"0 green L\n", "0 1/2 L\n", "0 1/2/3/4 L\n", "0 1/2/300 L\n",
                            "0 1/2/3 1 red\n", "x 1/2/3\n"}) {
        EXPECT_FALSE(parseColourTable(bad, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tavu::medium
