#include "plot/scale_file.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

TEST(ScaleFileTest, PageDataIsOneLineOfTheSevenNumbers)
{
    const PageData data{526315, 100000, 50000.25, 1900, 2639, 65.5, 57};
    EXPECT_EQ(pageDataText(data),
              "526315 100000.000000 50000.250000 1900.000000 2639.000000 65.500000 57");
    const auto back = parsePageData(pageDataText(data));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->minimum, 526315);
    EXPECT_EQ(back->worldHeight, 50000.25);
    EXPECT_EQ(back->halfBand, 65.5);
    EXPECT_EQ(back->titleHeight, 57);
    EXPECT_FALSE(parsePageData("526315 100000.0 50000.0"));
}

TEST(ScaleFileTest, TheAnswerKeepsBlanksOfTheTitleThroughUnderscores)
{
    struct Case {
        PlotAnswer answer;
        const char* text;
    } cases[] = {
        {{600000, true, std::nullopt, 0}, "600000 \nSN"},
        {{526315, false, " Mapa do  Sul ", 65.5}, "526315 \nNS _Mapa_do__Sul_ 65.500000 "},
        // Bytes beyond ASCII are the title's own (Windows-1252).
        {{700000, true, "Paran\xe1", 80}, "700000 \nSS Paran\xe1 80.000000 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answerText(c.answer), c.text);
        const auto back = parseAnswer(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(back->denominator, c.answer.denominator);
        EXPECT_EQ(back->identifiers, c.answer.identifiers);
        EXPECT_EQ(back->title, c.answer.title);
        EXPECT_EQ(back->titleBand, c.answer.titleBand);
    }
}

TEST(ScaleFileTest, AnAnswerWithoutItsLettersOrBandIsNone)
{
    for (const char* text : {"", "abc", "600000 \n", "600000 \nS", "600000 \nSS titulo"})
        EXPECT_FALSE(parseAnswer(text)) << text;
}

}  // namespace
}  // namespace tavu
