#include "medium/study_area_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace tavu::medium {
namespace {

using test::readFile;
using test::TempDir;

const StudyAreaListing sul{"D:\\tavu\\aest\\SUL",
                           "SUL",
                           "LAMBERT",
                           1,
                           -28,
                           -53,
                           -58,
                           -34,
                           -47.5,
                           -22.3,
                           -32,
                           -24,
                           2000000};

TEST(StudyAreaWriterTest, CatalogueLinesHoldThirteenFieldsThatScanBackExactly)
{
    std::string error;
    EXPECT_EQ(studyAreaCatalogueLine(sul, error),
              "D:\\tavu\\aest\\SUL SUL LAMBERT 1 -28 -53 -58 -34 -47.5 -22.3 -32 -24 2000000");

    // Reals that have no short decimal form still scan back to the same double.
    StudyAreaListing odd = sul;
    odd.baseLatitude = 1.0 / 3;
    odd.centralMeridian = -0.1;
    odd.west = 1e-7;
    odd.referenceScale = 123456789.125;
    auto line = studyAreaCatalogueLine(odd, error);
    ASSERT_TRUE(line) << error;
    char dir[200], name[200], projection[200];
    int ellipsoid = 0;
    double v[9];
    ASSERT_EQ(std::sscanf(line->c_str(), "%s %s %s %d %lf %lf %lf %lf %lf %lf %lf %lf %lf", dir,
                          name, projection, &ellipsoid, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                          &v[6], &v[7], &v[8]),
              13);
    const double expected[9] = {1.0 / 3, -0.1, 1e-7, -34, -47.5, -22.3, -32, -24, 123456789.125};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(v[i], expected[i]) << "field " << i + 5 << " of " << *line;
}

TEST(StudyAreaWriterTest, RefusesCatalogueLinesTheReaderWouldNotTakeBack)
{
    auto with = [](auto change) {
        StudyAreaListing a = sul;
        change(a);
        return a;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        StudyAreaListing area;
        const char* reason;
    } cases[] = {
        {with([](auto& a) { a.directory = "D:\\" + std::string(28, 'd'); }), "directory"},
        {with([](auto& a) { a.directory = "D:\\duas palavras"; }), "directory"},
        {with([](auto& a) { a.directory = "\\tavu\\aest\\SUL"; }), "drive letter"},
        {with([](auto& a) { a.name = ""; }), "name"},
        {with([](auto& a) { a.name = std::string(31, 'n'); }), "name"},
        {with([](auto& a) { a.projection = "LAMBERTXX"; }), "projection"},
        {with([](auto& a) { a.ellipsoid = 32768; }), "16 bits"},
        {with([&](auto& a) { a.north = nan; }), "not finite"},
        {with([](auto& a) { a.referenceScale = std::numeric_limits<double>::infinity(); }),
         "not finite"},
        {with([](auto& a) { a.referenceScale = 1e200; }), "longer than 199"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(studyAreaCatalogueLine(c.area, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(studyAreaCatalogueLine(with([](auto& a) {
                                           a.directory = "D:\\" + std::string(27, 'd');
                                           a.name = std::string(30, 'n');
                                           a.projection = "LAMBERTX";
                                           a.ellipsoid = -32768;
                                       }),
                                       error))
        << error;
}

TEST(StudyAreaWriterTest, DictionaryLinesAreFiveWordsOfAtMost79Characters)
{
    std::string error;
    EXPECT_EQ(themeDictionaryLine({"rios.lin", "Rios", "LINHA", 3, "rios.leg"}, error),
              "rios.lin Rios LINHA 3 rios.leg");

    const ThemeListing good{"a.lin", "A", "LINHA", 0, "a.leg"};
    auto with = [&](auto change) {
        ThemeListing t = good;
        change(t);
        return t;
    };
    const struct {
        ThemeListing theme;
        const char* reason;
    } cases[] = {
        {with([](auto& t) { t.file = std::string(30, 'f'); }), "data file"},
        {with([](auto& t) { t.name = "Dois nomes"; }), "theme name"},
        {with([](auto& t) { t.kind = "POLIGONOS"; }), "kind"},
        {with([](auto& t) { t.legend = ""; }), "legend file"},
        {with([](auto& t) { t.number = -32769; }), "16 bits"},
        // Every word within its limit, the line past 79.
        {with([](auto& t) {
             t.file = std::string(29, 'f');
             t.name = std::string(30, 'n');
             t.legend = std::string(11, 'l');
         }),
         "longer than 79"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(themeDictionaryLine(c.theme, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    auto longest = themeDictionaryLine(with([](auto& t) {
                                           t.file = std::string(29, 'f');
                                           t.name = std::string(30, 'n');
                                           t.legend = std::string(10, 'l');
                                       }),
                                       error);
    ASSERT_TRUE(longest) << error;
    EXPECT_EQ(longest->size(), 79u);
}

TEST(StudyAreaWriterTest, WritesTheCatalogueUnderTavuAndTheDictionaryInTheAreaWithCrLf)
{
    TempDir root;
    StudyAreaListing other = sul;
    other.name = "OUTRA";
    std::string error;
    ASSERT_TRUE(writeStudyAreaCatalogue(root.path(), {sul, other}, error)) << error;
    EXPECT_EQ(
        readFile(root / "tavu/aest.inf"),
        "D:\\tavu\\aest\\SUL SUL LAMBERT 1 -28 -53 -58 -34 -47.5 -22.3 -32 -24 2000000\r\n"
        "D:\\tavu\\aest\\SUL OUTRA LAMBERT 1 -28 -53 -58 -34 -47.5 -22.3 -32 -24 2000000\r\n");

    ASSERT_TRUE(writeThemeDictionary(
        root / "area",
        {{"a.pol", "A", "POLIGONO", 1, "a.leg"}, {"b.lin", "B", "linha", 2, "b.leg"}}, error))
        << error;
    EXPECT_EQ(readFile(root / "area/aest.dic"),
              "a.pol A POLIGONO 1 a.leg\r\nb.lin B linha 2 b.leg\r\n");

    // One bad line and nothing is written.
    TempDir other_root;
    other.name = "";
    EXPECT_FALSE(writeStudyAreaCatalogue(other_root.path(), {sul, other}, error));
    EXPECT_FALSE(std::filesystem::exists(other_root / "tavu/aest.inf"));
    EXPECT_FALSE(
        writeThemeDictionary(other_root / "area", {{"a", "A", "LINHA", 99999, "l"}}, error));
    EXPECT_FALSE(std::filesystem::exists(other_root / "area/aest.dic"));
}

}  // namespace
}  // namespace tavu::medium
