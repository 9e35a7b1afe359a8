#include "themes/symbol_library.h"

#include "platform/recording_surface.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

using Op = RecordingSurface::Op;
using test::TempDir;
using test::writeFile;

// Three symbols: 7 (a bar from the frame's origin to its far corner, with W
// and H apart so that both scalings show), 2 (two strokes), 9 (last).
const char* const library =
    "BARRA 7 2 4\n"
    "uma barra\n"
    "QUADRO 10 20 5 10\n"
    "TRACOS 1\n"
    "TRACO 2\n"
    "10 20\n"
    "15 30\n"
    "CRUZ 2 1 1\n"
    "duas linhas\n"
    "QUADRO 0 0 1 1\n"
    "TRACOS 2\n"
    "TRACO 2\n"
    "0 0\n"
    "1 1\n"
    "TRACO 3\n"
    "1 0\n"
    "0 1\n"
    "0 0\n"
    "ULTIMO 9 1 1\n"
    "o ultimo\n"
    "QUADRO 0 0 1 1\n"
    "TRACOS 1\n"
    "TRACO 2\n"
    "0 0\n"
    "1 0\n";

struct LibraryFixture {
    TempDir dir;
    SymbolLibrary symbols{{dir / "tavu.sim"}};
    RecordingSurface surface{{MappingMode::HundredthMillimetre, 96, 96, 1000, 800, true}};

    explicit LibraryFixture(const std::string& text = library) { writeFile(dir / "tavu.sim", text); }

    std::vector<std::vector<LogicalPoint>> strokes() const
    {
        std::vector<std::vector<LogicalPoint>> out;
        for (const auto& call : surface.calls()) {
            EXPECT_EQ(call.op, Op::Polyline);
            out.push_back(call.points);
        }
        return out;
    }
};

TEST(SymbolLibraryTest, FindsTheFirstAndTheLastSymbolAndKeepsBothCoordinatePairs)
{
    LibraryFixture f;
    ASSERT_TRUE(f.symbols.loadSymbol(7));
    const SymbolDrawing& bar = *f.symbols.loaded();
    ASSERT_EQ(bar.nodes.size(), 2u);
    // (u, v) from the frame's origin, (bx, by) from (15, -45), both in W and H.
    const SymbolNode start{'M', 0, 0, (10 - 15) * 2 / 5.f, (20 + 45) * 4 / 10.f};
    const SymbolNode end{'P', 2, 4, 0, (30 + 45) * 4 / 10.f};
    for (const auto& [node, expected] : {std::pair{bar.nodes[0], start}, {bar.nodes[1], end}}) {
        EXPECT_EQ(node.kind, expected.kind);
        EXPECT_FLOAT_EQ(node.u, expected.u);
        EXPECT_FLOAT_EQ(node.v, expected.v);
        EXPECT_FLOAT_EQ(node.bx, expected.bx);
        EXPECT_FLOAT_EQ(node.by, expected.by);
    }
    ASSERT_TRUE(f.symbols.loadSymbol(9));
    EXPECT_EQ(f.symbols.loaded()->nodes.size(), 2u);
    ASSERT_TRUE(f.symbols.loadSymbol(2));
    std::string kinds;
    for (const auto& node : f.symbols.loaded()->nodes)
        kinds += node.kind;
    EXPECT_EQ(kinds, "MPMPP");
    EXPECT_TRUE(f.symbols.loadSymbol(7));
    EXPECT_EQ(f.symbols.reads(), 1);
}

// The library is read once and kept while its file stays as it was; a theme
// drawn after it changed reads it again.
TEST(SymbolLibraryTest, IsReadOnceAndAgainOnlyWhenItsFileChanged)
{
    LibraryFixture f;
    for (int pass = 0; pass < 3; ++pass) {
        f.symbols.forgetMissing();
        for (std::int16_t number : {7, 2, 9, 7, 5})
            f.symbols.loadSymbol(number);
    }
    EXPECT_EQ(f.symbols.reads(), 1);
    writeFile(f.dir / "tavu.sim", "OUTRO 5 1 1\nx\nQUADRO 0 0 1 1\nTRACOS 1\nTRACO 2\n0 0\n1 0\n");
    EXPECT_TRUE(f.symbols.loadSymbol(7));  // not yet: the theme under way keeps its library
    f.symbols.forgetMissing();
    EXPECT_TRUE(f.symbols.loadSymbol(5));
    EXPECT_FALSE(f.symbols.loadSymbol(7));
    EXPECT_EQ(f.symbols.reads(), 2);
    // The first of two symbols of one number counts.
    LibraryFixture twice(std::string(library) + "OUTRA 7 9 9\nx\nQUADRO 0 0 1 1\nTRACOS 0\n");
    ASSERT_TRUE(twice.symbols.loadSymbol(7));
    EXPECT_FLOAT_EQ(twice.symbols.loaded()->width, 2);
}

TEST(SymbolLibraryTest, RemembersWhatItDidNotFindAndLooksInTheNextPlace)
{
    LibraryFixture f;
    EXPECT_FALSE(f.symbols.loadSymbol(5));
    EXPECT_TRUE(f.symbols.isMissingSymbol(5));
    EXPECT_FALSE(f.symbols.loaded());
    EXPECT_FALSE(f.symbols.isMissingSymbol(7));
    f.symbols.forgetMissing();
    EXPECT_FALSE(f.symbols.isMissingSymbol(5));

    // No library where it is looked for first: the program's directory has it.
    TempDir empty;
    SymbolLibrary second({empty / "tavu.sim", f.dir / "tavu.sim"});
    EXPECT_TRUE(second.loadSymbol(9));
    SymbolLibrary none({empty / "tavu.sim"});
    EXPECT_FALSE(none.loadSymbol(9));
    EXPECT_TRUE(none.isMissingSymbol(9));
    // A library too large to read at every search is none: the next place is looked at.
    test::writeSparseFile(empty / "tavu.sim", symbolLibraryLimit + 1);
    SymbolLibrary huge({empty / "tavu.sim", f.dir / "tavu.sim"});
    EXPECT_TRUE(huge.loadSymbol(9));
}

TEST(SymbolLibraryTest, ReadsBlankAndMalformedLinesWithoutLosingItsPlace)
{
    const struct {
        const char* name;
        std::string text;
        std::size_t nodesOf9;
    } cases[] = {
        // Blank lines anywhere are passed over.
        {"blank lines", "\n  \nCRUZ 2 1 1\nlinha\n\nQUADRO 0 0 1 1\nTRACOS 1\nTRACO 2\n0 0\n\n1 1\n"
                        "\n\nULTIMO 9 1 1\nx\nQUADRO 0 0 1 1\nTRACOS 1\nTRACO 2\n0 0\n1 0\n",
         2},
        // A header that cannot be read is passed over until one can.
        {"bad header", "lixo sem numero\nULTIMO 9 1 1\nx\nQUADRO 0 0 1 1\nTRACOS 1\nTRACO 2\n"
                       "0 0\n1 0\n",
         2},
        // A point line that cannot be read gives no point.
        {"bad point", "ULTIMO 9 1 1\nx\nQUADRO 0 0 1 1\nTRACOS 1\nTRACO 3\n0 0\nnada\n1 0\n", 2},
        // Counts that lie end at the end of the file.
        {"lying count", "ULTIMO 9 1 1\nx\nQUADRO 0 0 1 1\nTRACOS 2000000000\nTRACO 2000000000\n"
                        "0 0\n1 0\n",
         2},
        // A count that cannot be read counts nothing.
        {"bad count", "ULTIMO 9 1 1\nx\nQUADRO 0 0 1 1\nTRACOS muitos\n0 0\n", 0},
    };
    for (const auto& c : cases) {
        LibraryFixture f(c.text);
        ASSERT_TRUE(f.symbols.loadSymbol(9)) << c.name;
        EXPECT_EQ(f.symbols.loaded()->nodes.size(), c.nodesOf9) << c.name;
        // A number the file lacks is searched to its end, without hanging.
        EXPECT_FALSE(f.symbols.loadSymbol(4)) << c.name;
    }
    LibraryFixture lying("A 1 1 1\nx\nQUADRO 0 0 1 1\nTRACOS 2000000000\nTRACO 2000000000\n");
    EXPECT_FALSE(lying.symbols.loadSymbol(4));
}

TEST(SymbolLibraryTest, DrawsEachStrokeScaledTurnedAndTruncatedAroundTheAnchor)
{
    // The bar of symbol 7 runs from its origin to nominal (2, 4), W 2 and H
    // 4: a size of 4 scales it by 2 across and by 1 up, to (4, 4).
    const struct {
        const char* name;
        std::int16_t rotation, size;
        std::int32_t t;
        LogicalPoint end;
    } cases[] = {
        // t = 1: one logical unit per unit of the scaled symbol.
        {"t = 1", 0, 4, 1, {104, 204}},
        {"t = 10", 0, 4, 10, {140, 240}},
        // Rotation 90 turns (4, 4) into (-4, 4).
        {"rotation 90", 90, 4, 10, {60, 240}},
        // Below one unit a millimetre every point falls on the anchor.
        {"t = 0", 45, 4, 0, {100, 200}},
    };
    for (const auto& c : cases) {
        LibraryFixture f;
        ASSERT_TRUE(drawSymbol(f.surface, f.symbols, 100, 200, 7, c.rotation, c.size, c.t))
            << c.name;
        EXPECT_EQ(f.strokes(), (std::vector<std::vector<LogicalPoint>>{{{100, 200}, c.end}}))
            << c.name;
    }

    // Rotation 90 turns the nominal point (1, 0) into (0, 1), counter-clockwise
    // with y up (symbol 9's stroke runs from its origin to (1, 0)); 3.14159
    // for pi leaves the sine a hair under 1, so 100 units truncate to 99.
    LibraryFixture turned;
    ASSERT_TRUE(drawSymbol(turned.surface, turned.symbols, 0, 0, 9, 90, 1, 100));
    EXPECT_EQ(turned.strokes(), (std::vector<std::vector<LogicalPoint>>{{{0, 0}, {0, 99}}}));

    LibraryFixture two;
    ASSERT_TRUE(drawSymbol(two.surface, two.symbols, 0, 0, 2, 0, 1, 10));
    EXPECT_EQ(two.strokes(), (std::vector<std::vector<LogicalPoint>>{
                                 {{0, 0}, {10, 10}}, {{10, 0}, {0, 10}, {0, 0}}}));

    LibraryFixture missing;
    EXPECT_FALSE(drawSymbol(missing.surface, missing.symbols, 0, 0, 3, 0, 1, 10));
    EXPECT_TRUE(missing.surface.calls().empty());
}

TEST(SymbolLibraryTest, FitsALegendSampleIntoItsBoxKeepingTheSymbolsProportions)
{
    // Symbol 7 is half as wide as high (W 2, H 4); its bar's box points are
    // (-2, 26) and (0, 30) in nominal units.
    const struct {
        double boxHeight, boxWidth;
        std::vector<LogicalPoint> points;
    } cases[] = {
        // A box 10 wide and 10 high is cut to 5 wide: bw / W = 2.5, bh / H = 2.5.
        {10, 10, {{5, 65}, {10, 75}}},
        // 2 wide and 10 high is cut to 4 high: 1 unit a nominal unit.
        {10, 2, {{8, 26}, {10, 30}}},
    };
    for (const auto& c : cases) {
        LibraryFixture f;
        ASSERT_TRUE(drawSymbolInBox(f.surface, f.symbols, 10, 0, 7, c.boxHeight, c.boxWidth));
        EXPECT_EQ(f.strokes(), (std::vector<std::vector<LogicalPoint>>{c.points}));
    }
}

}  // namespace
}  // namespace tavu
