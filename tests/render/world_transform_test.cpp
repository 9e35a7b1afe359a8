/*
 * Checks the mapping between world and logical coordinates, there and back, and the conversion of
 * a logical value to a 32-bit integer.
 */
#include "render/world_transform.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavu {
namespace {

TEST(WorldTransformTest, PutsTheWindowCornerAtTheOriginAndScales)
{
    const WorldTransform t{500000, 7000000, 0.25};
    // 400 * 0.25 = 100 and 100 * 0.25 = 25: both axes keep their direction.
    const auto p = t.toLogical(500400, 7000100);
    EXPECT_DOUBLE_EQ(p.u, 100);
    EXPECT_DOUBLE_EQ(p.v, 25);
    const auto back = t.toWorld(p.u, p.v);
    EXPECT_DOUBLE_EQ(back.x, 500400);
    EXPECT_DOUBLE_EQ(back.y, 7000100);
    const auto below = t.toLogical(499990, 6999990);
    EXPECT_DOUBLE_EQ(below.u, -2.5);
    EXPECT_DOUBLE_EQ(below.v, -2.5);
}

TEST(WorldTransformTest, TruncatesTowardZeroWithinThe32BitRange)
{
    // -2.9 tells truncation from floor, which gives -3. Out of range values saturate and NaN
    // becomes 0, as a plain cast is undefined for them.
    struct Case {
        double value;
        std::int32_t truncated;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {1e12, std::numeric_limits<std::int32_t>::max()},
        {-1e12, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldTransform::truncated(c.value), c.truncated) << c.value;
}

}  // namespace
}  // namespace tavu
