#include "plot/page_layout.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

// A study area 100 km wide and 50 km high on 190 x 277 mm, labels 31 high.
constexpr PageArea a4{1900, 2770};
constexpr double wide = 100000, high = 50000;

TEST(PageLayoutTest, TheSmallestDenominatorFillsTheWidthAndCentresTheMapUpAndDown)
{
    EXPECT_EQ(labelBand(31), 131);  // 4 x 31 + 7
    const PageData data = pageDataOf(a4, wide, high, 57, 31);
    EXPECT_EQ(data.heightAllowance, 2639);
    EXPECT_EQ(data.halfBand, 65.5);
    EXPECT_EQ(data.minimum, 526315);  // 10000 / min(0.019, 0.05278)

    const PageLayout at = layOutPage(a4, data, 5000, 7000, {data.minimum, false, {}, 0});
    EXPECT_EQ(at.denominator, 526315);
    EXPECT_DOUBLE_EQ(at.transform.k, 0.019);
    EXPECT_DOUBLE_EQ(at.transform.width, 1900);
    EXPECT_DOUBLE_EQ(at.transform.height, 950);
    EXPECT_EQ(at.transform.dx, 0) << "the map fills the width";
    EXPECT_EQ(at.rightEdge, 1900);
    EXPECT_DOUBLE_EQ(at.titleBand, 910);  // (2770 - 950) / 2 above, as much below
    EXPECT_DOUBLE_EQ(at.transform.dy, 1860);
    const ExactLogicalPoint corner = at.transform.place(5000, 7000);
    EXPECT_DOUBLE_EQ(corner.u, 0);
    EXPECT_DOUBLE_EQ(corner.v, -1860);
}

TEST(PageLayoutTest, TwiceTheMinimumHalvesTheMapAndCentresItBothWays)
{
    const PageData data = pageDataOf(a4, wide, high, 57, 31);
    const PageLayout at = layOutPage(a4, data, 0, 0, {2 * data.minimum, false, {}, 0});
    EXPECT_EQ(at.denominator, 1052630);
    EXPECT_NEAR(at.transform.width, 950, 0.01);
    EXPECT_NEAR(at.transform.dx, 475, 0.01);
    EXPECT_NEAR(at.rightEdge, 1425, 0.01);
    EXPECT_NEAR(at.titleBand, (2770 - 475) / 2.0, 0.01);
    // A denominator below the minimum keeps the minimum's scale.
    EXPECT_EQ(layOutPage(a4, data, 0, 0, {1000, false, {}, 0}).denominator, 526315);
}

TEST(PageLayoutTest, ATallTitleRaisesTheMinimumOnlyWhenTheHeightLimits)
{
    // Wide: the width limits, the title (100 > 65.5) changes nothing.
    const PageData byWidth = pageDataOf(a4, wide, high, 100, 31);
    EXPECT_EQ(minimumWithTitle(byWidth, true), byWidth.minimum);
    // Tall (19 km by 26.39 km): 1900 / 19000 = 0.1 across, 2639 / 26390 = 0.1
    // up; the title leaves 2639 - 34.5 = 2604.5 up, 10000 / (2604.5 / 26390).
    const PageData byHeight = pageDataOf(a4, 19000, 26390, 100, 31);
    EXPECT_EQ(byHeight.minimum, 100000);
    EXPECT_EQ(minimumWithTitle(byHeight, true), 101324);
    EXPECT_EQ(minimumWithTitle(byHeight, false), 100000);
    // A title no taller than half the band needs no more room.
    EXPECT_EQ(minimumWithTitle(pageDataOf(a4, 19000, 26390, 65, 31), true), 100000);
}

TEST(PageLayoutTest, TheMapIsNeverCloserToThePageTopThanTheTitleBand)
{
    // The map fills the height allowance: half of what is left (131 / 2)
    // is less than the title's band of 120, which then holds.
    const PageData data = pageDataOf(a4, 19000, 26390, 120, 31);
    const PageLayout untitled = layOutPage(a4, data, 0, 0, {data.minimum, false, {}, 0});
    EXPECT_DOUBLE_EQ(untitled.titleBand, 65.5);
    const PageLayout titled = layOutPage(a4, data, 0, 0, {data.minimum, false, "Mapa", 120});
    EXPECT_DOUBLE_EQ(titled.titleBand, 120);
    EXPECT_DOUBLE_EQ(titled.transform.dy, 2639 + 120);
}

}  // namespace
}  // namespace tavu
