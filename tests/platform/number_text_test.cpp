#include "platform/number_text.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

TEST(NumberTextTest, ReadsNumbersAsAtofDoes)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"42", 42},          {"  -7", -7},       {"+3.5", 3.5},     {"12abc", 12},
        {"1e3", 1000},       {".5", 0.5},        {"007", 7},        {"5e", 5},
        {"abc", 0},          {"inf", 0},         {"nan", 0},        {"-", 0},
        {"", 0},             {"123456789012345", 123456789012345.0},
        {"1234567890123456789", 1234567890123456789.0},
        {"-999999999999999.5", -999999999999999.5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberAsAtof(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace tavu
