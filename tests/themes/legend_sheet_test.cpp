#include "themes/legend_sheet.h"

#include "platform/recording_surface.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

using Op = RecordingSurface::Op;
using test::writeFile;

// A grid descriptor: title, projection, lines 3 to 8, the type on line 9,
// lines 10 and 11, then line 12 and what follows it.
std::string descriptor(int type, const std::string& fromLine12)
{
    return "Relevo em metros\nNENHUMA\n0\n0\n0\n0\n0\n0\n" + std::to_string(type) + "\n0\n0\n" +
           fromLine12;
}

std::string values(int count, int first)
{
    std::string text = std::to_string(count) + "\n";
    for (int k = 0; k < count; ++k)
        text += std::to_string(first + k) + ".5\n";
    return text;
}

const char* const everyDirective = "Cabecalho\n"
                                   "CHAVE SOLIDA 0 0 0 0\n"
                                   "#LEGENDA\n"
                                   "#TITULO e mais palavras\nTitulo\n"
                                   "#SEPARADOR\n"
                                   "#ESPACO\n"
                                   "#TEXTO\nUm texto\n"
                                   "#BOX_POL\nNULO 255 0 0\nVazio\n"
                                   "#BOX_LIN\nNULA 3 0 0 255\nNula\n"
                                   "#BOX_SIM\n8 0 0 0 0\nSem simbolo\n"
                                   "#BOX_SIM\n1 0 0 128 0\nPoco\n"
                                   "qualquer outra\n";

struct LegendFixture {
    test::TempDir dir;
    DriveMap drives;
    SymbolLibrary symbols{{dir / "tavu.sim"}};
    // Device pixels; the recording surface's default font is 10 high with
    // an external leading of 1 and characters 5 wide.
    RecordingSurface surface{{MappingMode::Pixels, 96, 96, 1920, 400, true}};
    const LegendMetrics metrics = legendMetricsOf(surface);

    LegendFixture()
    {
        drives.add('E', dir.path());
        std::filesystem::create_directories(dir / "AREA");
        // Drawn in the units legend boxes count from (15, -45).
        writeFile(dir / "tavu.sim",
                  "UM 1 1 1\nx\nQUADRO 15 -45 1 1\nTRACOS 1\nTRACO 2\n15 -45\n16 -45\n");
    }
    void write(const std::string& name, const std::string& text) { writeFile(dir / "AREA" / name, text); }
    static std::string path(const std::string& name) { return "E:\\AREA\\" + name; }

    std::int32_t count(const std::vector<LegendTheme>& themes) const
    {
        return countLegendLines(themes, drives, "E:\\AREA", metrics.lineHeight);
    }
    void build(const std::vector<LegendTheme>& themes)
    {
        buildLegendImage(surface, {themes, drives, "E:\\AREA", metrics, 1920, symbols});
    }
};

TEST(LegendSheetTest, CountsTheLinesEachThemeTakesFromItsFileOrItsGrid)
{
    LegendFixture f;
    ASSERT_EQ(f.metrics.lineHeight, 11);
    ASSERT_EQ(f.metrics.charWidth, 5);
    f.write("todas.leg", everyDirective);
    f.write("sem.leg", "Cabecalho\nCHAVE SOLIDA 0 0 0 0\n");
    f.write("vazia.leg", "Cabecalho\n#LEGENDA\n");
    // The window looks for the line from the file's first line on.
    f.write("primeira.leg", "#LEGENDA\n#ESPACO\n#ESPACO\n");
    f.write("classes.dog", descriptor(1, values(120, 1)));
    f.write("posicoes.dog", descriptor(0, values(3, 0)));
    f.write("sem_n.dog", descriptor(0, "muitos\n"));
    f.write("mentira.dog", descriptor(1, "100000\n1\n2\n"));
    f.write("cores.dog", descriptor(2, "todas.leg\n"));
    f.write("cores_sem.dog", descriptor(2, "nenhuma.leg\n"));
    // A title of 150 characters is read as two lines (98 and 52): every line
    // after it comes one later, so line 9 holds the 0 of line 8 and line 12
    // the 0 of line 11: a scale of one colour.
    f.write("longa.dog", descriptor(1, values(120, 1)).replace(0, 16, std::string(150, 'T')));
    const struct {
        const char* name;
        LegendTheme theme;
        std::int32_t lines;
    } cases[] = {
        {"every directive", {false, f.path("todas.leg")}, 9},
        {"no #LEGENDA", {false, f.path("sem.leg")}, 0},
        {"nothing after it", {false, f.path("vazia.leg")}, 0},
        {"#LEGENDA first", {false, f.path("primeira.leg")}, 2},
        {"a file that is not there", {false, f.path("nenhuma.leg")}, 0},
        // (120 + 1) / 11 + 2
        {"120 classes", {true, f.path("classes.dog")}, 13},
        {"3 palette positions", {true, f.path("posicoes.dog")}, 2},
        {"line 12 unreadable", {true, f.path("sem_n.dog")}, 0},
        // A count beyond the palette is cut to its 256 colours: 256 / 11 + 2.
        {"a count that lies", {true, f.path("mentira.dog")}, 25},
        {"packed colours: the legend line 12 names", {true, f.path("cores.dog")}, 9},
        {"packed colours, no such legend", {true, f.path("cores_sem.dog")}, 0},
        {"a grid without its descriptor", {true, f.path("nenhum.dog")}, 0},
        {"an overlong title", {true, f.path("longa.dog")}, 2},
    };
    std::vector<LegendTheme> all;
    std::int32_t total = 1;
    for (const auto& c : cases) {
        EXPECT_EQ(f.count({c.theme}), 1 + c.lines) << c.name;
        all.push_back(c.theme);
        total += c.lines;
    }
    EXPECT_EQ(f.count(all), total);
    EXPECT_EQ(f.count({}), 1);
}

TEST(LegendSheetTest, DrawsEachDirectiveOnItsLineAndLeavesOutTheSampleOfAMissingSymbol)
{
    LegendFixture f;
    f.write("todas.leg", everyDirective);
    f.symbols.loadSymbol(8);  // a drawing found it missing
    ASSERT_TRUE(f.symbols.isMissingSymbol(8));
    f.build({{false, f.path("todas.leg")}});

    // Line n from row (n + 1) * 11; cw = 5.
    struct Drawn {
        Op op;
        std::vector<LogicalPoint> points;
        std::string text;
    };
    const std::vector<Drawn> expected{
        {Op::Text, {{25, 11}}, "Titulo"},
        {Op::Line, {{0, 27}, {1920, 27}}, ""},  // trunc(22 + 5.5)
        {Op::Text, {{5, 44}}, "Um texto"},      // line 2 is the space
        {Op::Rectangle, {{5, 55}, {15, 66}}, ""},
        {Op::Text, {{35, 55}}, "Vazio"},
        {Op::Line, {{5, 71}, {15, 71}}, ""},
        {Op::Text, {{25, 66}}, "Nula"},
        // The sample of symbol 8 took no line: symbol 1 is on line 6.
        {Op::Polyline, {{5, 77}, {10, 77}}, ""},
        {Op::Text, {{25, 77}}, "Poco"},
    };
    const auto& calls = f.surface.calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].op, expected[i].op) << i;
        EXPECT_EQ(calls[i].points, expected[i].points) << i;
        EXPECT_EQ(calls[i].text, expected[i].text) << i;
    }
    EXPECT_EQ(calls[1].state.pen, (Pen{PenStyle::Solid, 0, Colour::plain(0, 0, 0)}));
    // "NULO" is not known here: a cross hatch, outlined with the window's pen.
    EXPECT_EQ(calls[3].state.brush, (Brush{BrushStyle::Cross, Colour::nearest(255, 0, 0)}));
    EXPECT_EQ(calls[3].state.pen, Pen{});
    // "NULA" draws a dotted sample; the width is not used.
    EXPECT_EQ(calls[5].state.pen, (Pen{PenStyle::Dot, 0, Colour::nearest(0, 0, 255)}));
    EXPECT_EQ(calls[7].state.pen, (Pen{PenStyle::Solid, 0, Colour::nearest(0, 128, 0)}));
    // Each sample's pen and brush are gone after it.
    EXPECT_EQ(f.surface.pen(), Pen{});
    EXPECT_EQ(f.surface.brush(), Brush{});
}

TEST(LegendSheetTest, AGridShowsOneRowAColourWithItsValueEveryFiftyThenTheNextTheme)
{
    LegendFixture f;
    Palette palette{};
    for (int k = 0; k < 256; ++k)
        palette[std::size_t(k)] = {std::uint8_t(k), std::uint8_t(255 - k), std::uint8_t(k / 2)};
    f.surface.setPalette(palette);
    f.write("classes.dog", descriptor(1, values(120, 10)));
    f.write("depois.leg", "Depois\n#LEGENDA\n#TITULO\nDepois\n");
    f.build({{true, f.path("classes.dog")}, {false, f.path("depois.leg")}});

    std::vector<int> rows;
    std::vector<std::pair<int, std::string>> labels;
    const auto& calls = f.surface.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().op, Op::Text);
    EXPECT_EQ(calls.front().points[0], (LogicalPoint{25, 11}));
    EXPECT_EQ(calls.front().text, "Relevo em metros");
    for (const auto& call : calls) {
        if (call.op == Op::FillRectangle) {
            const int k = int(rows.size());
            EXPECT_EQ(call.points, (std::vector<LogicalPoint>{{5, 23 + k}, {15, 24 + k}})) << k;
            EXPECT_EQ(f.surface.resolve(call.fill.colour), palette[std::size_t(k)]) << k;
            rows.push_back(call.points[0].y);
        } else if (call.op == Op::Text && call.points[0].x == 35) {
            labels.emplace_back(call.points[0].y - 23, call.text);
        }
    }
    EXPECT_EQ(rows.size(), 121u);
    EXPECT_EQ(labels, (std::vector<std::pair<int, std::string>>{
                          {0, "10.500000"}, {50, "60.500000"}, {100, "110.500000"}}));
    // The next theme on line (120 + 1) / 11 + 2 = 13.
    EXPECT_EQ(calls.back().text, "Depois");
    EXPECT_EQ(calls.back().points[0], (LogicalPoint{25, 14 * 11}));
}

}  // namespace
}  // namespace tavu
