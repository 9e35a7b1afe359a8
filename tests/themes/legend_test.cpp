/*
 * Checks how the text of a legend becomes a list of entries and how an entry is found by its key.
 * Most tests pass text straight to the parser and compare whole entries, so a field that should
 * have stayed at its default is checked too. The layout given to the parser decides which fields a
 * line holds and in what order. The last test goes through the drive map to a real file.
 */
#include "themes/legend.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tavu {

// The test library finds this function by the entry's namespace, so it stands outside the unnamed
// one. Colours are turned into int because 8-bit values would otherwise print as characters.
void PrintTo(const LegendEntry& e, std::ostream* os)
{
    *os << "{" << e.key << " line " << int(e.lineStyle) << " fill " << int(e.fillStyle) << " w "
        << e.width << " h " << e.textHeight << " s " << e.symbolSize << " rgb "
        << int(e.colour.red) << "," << int(e.colour.green) << "," << int(e.colour.blue)
        << " fill " << int(e.fillColour.red) << "," << int(e.fillColour.green) << ","
        << int(e.fillColour.blue) << "}";
}

namespace {

// Sets just the fields a line legend reads and leaves the rest at their defaults, which the
// comparison then expects to be untouched.
LegendEntry line(std::string key, LineStyle style, std::int16_t width, Rgb colour)
{
    LegendEntry e;
    e.key = std::move(key);
    e.lineStyle = style;
    e.width = width;
    e.colour = colour;
    return e;
}

// What a line with a key and nothing after it gives: every other field keeps its default.
LegendEntry keyOnly(std::string key)
{
    LegendEntry e;
    e.key = std::move(key);
    return e;
}

TEST(LegendTest, EntriesRunFromTheSecondLineToTheDirectivesMark)
{
    const LegendEntry rio = line("RIO", LineStyle::Solid, 25, {0, 0, 255});
    const LegendEntry estrada = line("ESTRADA", LineStyle::Dashed, 0, {200, 10, 10});
    // 98 characters is the longest piece read as one line. Text beyond it becomes a line of its
    // own, so a header of exactly 98 characters followed by an entry on the same line still gives
    // that entry.
    const std::string long98(98, 'A');
    // Numbers too large for their field keep their low bits: a width of 70000 becomes 70000 -
    // 65536 = 4464, and the colours 300, -1 and 256 become 44, 255 and 0. The mark must match the
    // whole line, so "#LEGENDA " with a space after it is an entry whose key is read without the
    // space, while a carriage return ends the line before the comparison.
    struct Case {
        const char* name;
        std::string text;
        std::vector<LegendEntry> expected;
    } cases[] = {
        {"header skipped, directives not entries",
         "Rios e estradas\nRIO SOLIDA 25 0 0 255\nESTRADA TRACOS 0 200 10 10\n#LEGENDA\n"
         "#TITULO\nRIO SOLIDA 1 1 1 1\n",
         {rio, estrada}},
        {"a first line reading #LEGENDA is still the header",
         "#LEGENDA\nRIO SOLIDA 25 0 0 255\n", {rio}},
        {"without the mark every line after the header is an entry",
         "h\r\nRIO SOLIDA 25 0 0 255\r\nESTRADA TRACOS 0 200 10 10", {rio, estrada}},
        {"the mark is compared exactly",
         "h\n#LEGENDA \n#legenda\n#LEGENDA", {keyOnly("#LEGENDA"), keyOnly("#legenda")}},
        {"a carriage return cuts the line",
         "h\nRIO SOLIDA 25 0 0 255\rESTRADA\n#LEGENDA\rX\n", {rio}},
        {"an empty line is an entry with an empty key", "h\n\nRIO SOLIDA 25 0 0 255\n",
         {keyOnly(""), rio}},
        {"a line longer than 98 characters is read as two",
         "h\n" + long98 + "RIO SOLIDA 25 0 0 255\n", {keyOnly(long98), rio}},
        {"so is a long header", "h" + long98.substr(1) + "RIO SOLIDA 25 0 0 255\n", {rio}},
        {"98 characters are one line", "h\n" + long98 + "\n", {keyOnly(long98)}},
        {"short lines leave the rest zero", "h\nRIO SOLIDA 25 7\nESTRADA\n",
         {line("RIO", LineStyle::Solid, 25, {7, 0, 0}), keyOnly("ESTRADA")}},
        {"a field that is no number ends the line",
         "h\nRIO SOLIDA x 1 2 3\nESTRADA TRACOS 5 9 z 9\n",
         {line("RIO", LineStyle::Solid, 0, {}), line("ESTRADA", LineStyle::Dashed, 5, {9, 0, 0})}},
        {"widths keep 16 bits, colours 8", "h\nRIO SOLIDA 70000 300 -1 256\nE PONTOS -2 0 0 0\n",
         {line("RIO", LineStyle::Solid, 4464, {44, 255, 0}),
          line("E", LineStyle::Dotted, -2, {})}},
        {"style names are case-sensitive", "h\nRIO solida 25 0 0 255\n",
         {line("RIO", LineStyle::Other, 25, {0, 0, 255})}},
        {"an empty file has no entries", "", {}},
        {"nor has a header alone", "only a header\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseLegend(TextReader(c.text), LegendLayout::Line).entries, c.expected)
            << c.name;
}

TEST(LegendTest, EachKindReadsItsOwnFields)
{
    // A polygon line gives its outline first, style then colour, and its fill after that in the
    // same order.
    LegendEntry polygon;
    polygon.key = "MATA";
    polygon.lineStyle = LineStyle::Null;
    polygon.colour = {1, 2, 3};
    polygon.fillStyle = FillStyle::DiagonalCross;
    polygon.fillColour = {10, 200, 30};
    LegendEntry text;
    text.key = "CIDADE";
    text.textHeight = 2.5f;
    text.colour = {4, 5, 6};
    // The symbol line has a number, 99, between the key and the size; no field of the expected
    // entry holds it, but it has to be read past to reach the 3.
    LegendEntry symbol;
    symbol.key = "IGREJA";
    symbol.symbolSize = 3;
    symbol.colour = {7, 8, 9};
    struct Case {
        LegendLayout layout;
        std::string line;
        LegendEntry expected;
    } cases[] = {
        {LegendLayout::Polygon, "MATA NULA 1 2 3 XADREZ 10 200 30", polygon},
        {LegendLayout::Text, "CIDADE 2.5 4 5 6", text},
        {LegendLayout::Symbol, "IGREJA 99 3 7 8 9", symbol},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseLegendEntry(c.line, c.layout), c.expected) << c.line;

    // The line stops after the outline colour. The fields already read are kept and the fill stays
    // at its default, so a short line does not lose its entry.
    LegendEntry shortPolygon;
    shortPolygon.key = "MATA";
    shortPolygon.lineStyle = LineStyle::Solid;
    shortPolygon.colour = {1, 2, 3};
    EXPECT_EQ(parseLegendEntry("MATA SOLIDA 1 2 3", LegendLayout::Polygon), shortPolygon)
        << "a polygon line without its fill has an unknown fill style";
}

TEST(LegendTest, AThousandEntriesAtMost)
{
    std::string text = "header\n";
    for (int i = 0; i < 1005; ++i)
        text += "K" + std::to_string(i) + " SOLIDA 1 0 0 0\n";
    const Legend legend = parseLegend(TextReader(text), LegendLayout::Line);
    // Of K0 to K1004 the first thousand are kept and the last five dropped without failing the
    // parse. The size is asserted first because front and back need a list that is not empty.
    ASSERT_EQ(legend.entries.size(), maxLegendEntries);
    EXPECT_EQ(legend.entries.front().key, "K0");
    EXPECT_EQ(legend.entries.back().key, "K999");
    EXPECT_EQ(findEntry(legend, "K1000"), nullptr);
}

TEST(LegendTest, TheFirstEqualKeyWinsAndCaseCounts)
{
    const Legend legend = parseLegend(
        TextReader("h\nRio SOLIDA 1 0 0 0\nRIO SOLIDA 2 0 0 0\nRIO SOLIDA 3 0 0 0\n"),
        LegendLayout::Line);
    // The search gives a null pointer when no key matches, so this is asserted before the pointer
    // is used below.
    ASSERT_NE(findEntry(legend, "RIO"), nullptr);
    // Two entries have the key RIO, with widths 2 and 3, and the earlier one is found. A key must
    // match in full: "RI" finds nothing.
    EXPECT_EQ(findEntry(legend, "RIO")->width, 2);
    EXPECT_EQ(findEntry(legend, "Rio")->width, 1);
    EXPECT_EQ(findEntry(legend, "rio"), nullptr);
    EXPECT_EQ(findEntry(legend, "RI"), nullptr);
}

TEST(LegendTest, IsReadFromTheMediumWhateverTheCaseOfItsName)
{
    test::TempDir dir;
    std::filesystem::create_directories(dir / "AREA");
    test::writeFile(dir / "AREA" / "rios.leg", "h\r\nRIO SOLIDA 25 0 0 255\r\n");
    DriveMap drives;
    drives.add('E', dir.path());
    // Directory and file name are both given in another case than on the disk. The file's lines
    // end in a carriage return and a line feed, which must not disturb the last colour value.
    const auto legend = readLegend(drives, "E:\\area\\RIOS.LEG", LegendLayout::Line);
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->entries,
              (std::vector<LegendEntry>{line("RIO", LineStyle::Solid, 25, {0, 0, 255})}));
    // A legend that is not there gives an empty result, which differs from a file that is there
    // but has no entries.
    EXPECT_FALSE(readLegend(drives, "E:\\AREA\\outra.leg", LegendLayout::Line));
}

}  // namespace
}  // namespace tavu
