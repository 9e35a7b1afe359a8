// The printer forms of the line and polygon renderers, where they differ
// from the map window's.
#include "themes/line_theme.h"
#include "themes/polygon_theme.h"

#include "themes/theme_fixture.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

using medium::ThemeEntity;
using Op = RecordingSurface::Op;
using Figures = std::vector<std::vector<LogicalPoint>>;

// Corner (100.5, -50.25), 2.5 units a metre, a map of 4000 x 3000 units put
// 10.7 units from the page's left edge with its bottom 300.2 below the top.
constexpr PageTransform page{100.5, -50.25, 2.5, 4000, 3000, 10.7, 300.2};

TEST(PlotFormsTest, LinesPlaceTheScaledDifferenceThenTheOffsetsWithTenthWidthsAndPlainColours)
{
    test::ThemeFixture f;
    f.writeLegend("rios.leg",
                  "Rios\n"
                  "RIO SOLIDA 25 0 0 255\n"
                  "CANAL ONDULADA 47 10 20 30\n"
                  "ESTRADA TRACOS 40 200 10 10\n");
    f.writeData("rios.lin",
                {// x: 10.9 m is 27.25 units, cut to 27, then 37.7 on the page;
                 // -3.2 m is -8 units, then 2.7. y: 25.625 -> 25 -> -275.2,
                 // 1001.5 -> 1001 -> 700.8; all toward zero.
                 ThemeEntity{1, "RIO", {{111.4, -40.0}, {97.3, 350.35}}},
                 ThemeEntity{2, "CANAL", {{111.4, -40.0}, {311.4, -40.0}}},
                 ThemeEntity{3, "LAGO", {{111.4, -40.0}, {311.4, -40.0}}},
                 // From 4010.7 out past the page's rectangle, 100 units beyond
                 // the map's right edge: 4000 + 100 + 10.7.
                 ThemeEntity{4, "ESTRADA", {{1700.5, -40.0}, {2700.5, -40.0}}}});
    plotLineTheme(f.context({}, {}), page, {"rios.lin", "rios.leg"});

    struct Expected {
        std::vector<LogicalPoint> points;
        Pen pen;
    } expected[] = {
        {{{37, -275}, {2, 700}}, {PenStyle::Solid, 2, Colour::plain(0, 0, 255)}},
        // An unknown style is solid on paper, a tenth of its width wide.
        {{{37, -275}, {537, -275}}, {PenStyle::Solid, 4, Colour::plain(10, 20, 30)}},
        {{{4010, -275}, {4110, -275}}, {PenStyle::Dash, 0, Colour::plain(200, 10, 10)}},
    };
    const auto& calls = f.surface.calls();
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].op, Op::Polyline) << i;
        EXPECT_EQ(calls[i].points, expected[i].points) << i;
        EXPECT_EQ(calls[i].state.pen, expected[i].pen) << i;
    }
    ASSERT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(f.ui.messages()[0].text,
              "Chave nao encontrada na legenda!\nLAGO\nEntidade ignorada !");
    EXPECT_EQ(f.ui.messages()[0].caption, "Plotando linhas");
}

TEST(PlotFormsTest, PolygonsClipToTheMapAreaCloseTheirRingsAndSkipUnknownKeysSilently)
{
    test::ThemeFixture f;
    f.writeLegend("veg.leg",
                  "Vegetacao\n"
                  "MATA SOLIDA 0 100 0 SOLIDO 0 180 0\n");
    f.writeData("veg.pol",
                {// (100.5, -50.25) is the map's (0, 0); the ring runs from
                 // (400, 200) out past the map's right edge (4000) to 4400.
                 ThemeEntity{1, "MATA", {{260.5, 29.75}, {1860.5, 29.75}, {1860.5, 429.75},
                                         {260.5, 429.75}, {260.5, 29.75}}},
                 ThemeEntity{2, "BREJO", {{260.5, 29.75}, {300.5, 29.75}, {300.5, 69.75}}},
                 // Open, and entirely on the map: the page closes it.
                 ThemeEntity{3, "MATA", {{260.5, 29.75}, {300.5, 29.75}, {300.5, 69.75}}}});
    plotPolygonTheme(f.context({}, {}), page, {"veg.pol", "veg.leg"});

    EXPECT_TRUE(f.ui.messages().empty());
    const auto& calls = f.surface.calls();
    ASSERT_EQ(calls.size(), 2u);
    // Map units plus (10.7, -300.2), truncated toward zero.
    const Figures clippedAtTheRight = {
        {{410, -100}, {4010, -100}, {4010, 899}, {410, 899}, {410, -100}}};
    const Figures closed = {{{410, -100}, {510, -100}, {510, -0}, {410, -100}}};
    EXPECT_EQ(calls[0].op, Op::StrokeAndFillPath);
    EXPECT_EQ(calls[0].figures, clippedAtTheRight);
    EXPECT_EQ(calls[1].figures, closed);
    EXPECT_EQ(calls[0].state.pen, (Pen{PenStyle::Solid, 0, Colour::plain(0, 100, 0)}));
    EXPECT_EQ(calls[0].state.brush, (Brush{BrushStyle::Solid, Colour::plain(0, 180, 0)}));
}

}  // namespace
}  // namespace tavu
