#include "medium/legend_writer.h"
#include "medium/point_theme_writer.h"
#include "medium/symbol_library_writer.h"
#include "platform/recording_surface.h"
#include "platform/scripted_ui.h"
#include "support/temp_dir.h"
#include "themes/legend.h"
#include "themes/symbol_library.h"
#include "themes/symbol_theme.h"
#include "themes/text_theme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu::medium {
namespace {

using test::readFile;
using test::TempDir;

void identity(const Projection&, double lon, double lat, double& x, double& y)
{
    x = lon;
    y = lat;
}

// What the writers write, read back by the renderers.
struct PointFixture {
    TempDir dir;
    DriveMap drives;
    ScriptedUi ui;
    RecordingSurface surface{{MappingMode::HundredthMillimetre, 96, 96, 1000, 800, true}};

    PointFixture() { drives.add('E', dir.path()); }

    RenderContext context()
    {
        return {surface, {0, 0, 10}, {0, 0, 100000, 100000}, {}, identity, "E:\\", 100000,
                drives,  ui,        {},     identity, "UTM"};
    }
};

TEST(PointThemeWriterTest, TextsAndSymbolsReadBackAsWritten)
{
    PointFixture f;
    std::string error;
    ASSERT_TRUE(writeTextTheme(f.dir / "nomes.txt",
                               {{"CIDADE", {10, 20}, "S\xe3o Paulo"}, {"CIDADE", {30, 40}, "X"}},
                               error))
        << error;
    EXPECT_EQ(readFile(f.dir / "nomes.txt"),
              "CIDADE 10 20 8\r\nS\xe3o Paulo\r\nCIDADE 30 40 0\r\nX\r\n");
    LegendWriter names("Nomes");
    ASSERT_TRUE(names.add(TextLegendEntry{"CIDADE", 2.5, {1, 2, 3}}, error)) << error;
    ASSERT_TRUE(names.write(f.dir / "nomes.leg", error)) << error;
    drawTextTheme(f.context(), {"nomes.txt", "nomes.leg"});
    ASSERT_EQ(f.surface.calls().size(), 2u);
    EXPECT_EQ(f.surface.calls()[0].text, "S\xe3o Paulo") << "the text whole, no line end";
    EXPECT_EQ(f.surface.calls()[1].points[0], (LogicalPoint{300, 400}));

    ASSERT_TRUE(writeSymbolLibrary(
        f.dir / "tavu.sim",
        {{"A", 3, 2, 1, "primeiro", 0, 0, 10, 10, {{{0, 0}, {10, 0}}}},
         {"B", 5, 1, 1, "segundo", 0, 0, 1, 1, {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}, {0.5, 0.25}}}}},
        error))
        << error;
    SymbolLibrary symbols({f.dir / "tavu.sim"});
    ASSERT_TRUE(symbols.loadSymbol(5));
    EXPECT_EQ(symbols.loaded()->nodes.size(), 5u);
    EXPECT_FLOAT_EQ(symbols.loaded()->nodes[4].u, 0.5f);
    EXPECT_FLOAT_EQ(symbols.loaded()->nodes[4].v, 0.25f);
    ASSERT_TRUE(symbols.loadSymbol(3));
    EXPECT_FLOAT_EQ(symbols.loaded()->width, 2);
    EXPECT_FLOAT_EQ(symbols.loaded()->nodes[1].u, 2);

    ASSERT_TRUE(writeSymbolTheme(f.dir / "pocos.sim", {{"POCO", {10, 20}, 5, -90}}, error)) << error;
    EXPECT_EQ(readFile(f.dir / "pocos.sim"), "POCO 10 20 5 -90\r\n");
    LegendWriter marks("Pocos");
    ASSERT_TRUE(marks.add(SymbolLegendEntry{"POCO", 4, {0, 0, 255}}, error)) << error;
    ASSERT_TRUE(marks.symbolSample(5, {0, 0, 255}, "Poco", error)) << error;
    ASSERT_TRUE(marks.write(f.dir / "pocos.leg", error)) << error;
    EXPECT_EQ(readFile(f.dir / "pocos.leg"),
              "Pocos\r\nPOCO 0 4 0 0 255\r\n#LEGENDA\r\n#BOX_SIM\r\n5 0 0 0 255\r\nPoco\r\n");
    const auto legend = readLegend(f.drives, "E:\\pocos.leg", LegendLayout::Symbol);
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->entries.at(0).symbolSize, 4);
    f.surface.clearCalls();
    drawSymbolTheme(f.context(), {"pocos.sim", "pocos.leg"}, symbols);
    EXPECT_EQ(f.surface.calls().size(), 2u) << "symbol 5's two strokes";
    EXPECT_TRUE(f.ui.messages().empty());
}

TEST(PointThemeWriterTest, RefusesWhatTheReadersWouldNotTakeBackAsGiven)
{
    TempDir dir;
    std::string error;
    const struct {
        const char* name;
        bool written;
    } cases[] = {
        {"a key with a blank", writeTextTheme(dir / "a.txt", {{"DUAS CHAVES", {0, 0}, "x"}}, error)},
        {"an empty text", writeTextTheme(dir / "b.txt", {{"K", {0, 0}, ""}}, error)},
        {"a text of two lines", writeTextTheme(dir / "c.txt", {{"K", {0, 0}, "a\nb"}}, error)},
        {"a text of 99", writeTextTheme(dir / "d.txt", {{"K", {0, 0}, std::string(99, 'x')}}, error)},
        {"a place off the earth", writeTextTheme(dir / "e.txt", {{"K", {200, 0}, "x"}}, error)},
        {"a rotation beyond 16 bits", writeSymbolTheme(dir / "f.sim", {{"K", {0, 0}, 1, 40000}}, error)},
        {"a number twice",
         writeSymbolLibrary(dir / "g.sim",
                            {{"A", 1, 1, 1, "n", 0, 0, 1, 1, {{{0, 0}, {1, 0}}}},
                             {"B", 1, 1, 1, "n", 0, 0, 1, 1, {{{0, 0}, {1, 0}}}}},
                            error)},
        {"a stroke of one point",
         writeSymbolLibrary(dir / "h.sim", {{"A", 1, 1, 1, "n", 0, 0, 1, 1, {{{0, 0}}}}}, error)},
        {"no extent", writeSymbolLibrary(dir / "i.sim", {{"A", 1, 1, 1, "n", 0, 0, 0, 1, {}}}, error)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(c.written) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    LegendWriter legend("L");
    EXPECT_FALSE(legend.add(SymbolLegendEntry{"K", 40000, {0, 0, 0}}, error));
    EXPECT_FALSE(legend.add(TextLegendEntry{"K", -1, {0, 0, 0}}, error));
    EXPECT_FALSE(legend.symbolSample(70000, {0, 0, 0}, "x", error));
}

}  // namespace
}  // namespace tavu::medium
