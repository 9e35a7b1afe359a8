/*
 * Draws polygon files onto a recording surface and checks how an entity's flat list of points
 * becomes the figures of one path, with the pen and brush its legend entry gives. One test covers
 * clipping, truncation, unknown keys and empty entities, the other the limit on rings. Both write
 * legend and data into the fixture before drawing and then read back its calls and messages.
 */
#include "themes/polygon_theme.h"

#include "themes/theme_fixture.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

using medium::ThemeEntity;
using medium::Vertex;
using Figures = std::vector<std::vector<LogicalPoint>>;
using Op = RecordingSurface::Op;

// NULA gives a null pen, so AGUA is filled without an outline.
constexpr const char* legendText =
    "Vegetacao\n"
    "MATA SOLIDA 0 100 0 SOLIDO 0 180 0\n"
    "AGUA NULA 0 0 0 PONTILHADO 0 0 200\n"
    "#LEGENDA\n";

TEST(PolygonThemeTest, DrawsAllRingsOfAnEntityAsOnePathClippedToTheWindow)
{
    test::ThemeFixture f;
    // Nothing in the data marks where a ring ends: a return to the ring's first point closes it,
    // and the next point starts another. The 13 points of entity 1 thus make rings of 5, 5 and 3
    // points.
    f.writeLegend("veg.leg", legendText);
    // Corner (10, 20), 2 units a metre: the outer ring is (100, 100)-(900, 700),
    // the hole (300, 300)-(500, 500), and an island in the hole is left open.
    f.writeData("veg.pol",
                {{1, "MATA",
                  {{60, 70}, {460, 70}, {460, 370}, {60, 370}, {60, 70},
                   {160, 170}, {260, 170}, {260, 270}, {160, 270}, {160, 170},
                   {185.75, 195.5}, {235.75, 195.5}, {210.5, 245.9}}},
                 // Reaches past the right edge of the window (x = 1000) to 1100.
                 {2, "AGUA", {{460, 320}, {560, 320}, {560, 370}, {460, 370}, {460, 320}}},
                 {3, "BREJO", {{60, 70}, {460, 70}, {460, 370}, {60, 70}}},
                 {4, "MATA", {}},
                 {5, "AGUA", {{60, 70}, {70, 70}, {70, 80}, {60, 70}}}});
    const Brush before{BrushStyle::Vertical, Colour::plain(9, 9, 9)};
    f.surface.setBrush(before);
    // The clip is at the window itself, with no margin: x = 560 is (560 - 10) * 2 = 1100 and is
    // cut to 1000.
    drawPolygonTheme(f.context({10, 20, 2}, {0, 0, 1000, 800}), {"veg.pol", "veg.leg"});

    // Five entities give three calls, since BREJO has no legend entry and entity 4 has no points.
    // The island keeps its three points: no closing point is added to an open ring here.
    struct Expected {
        Figures figures;
        Pen pen;
        Brush brush;
    } expected[] = {
        // Reals until clipped, then truncated: 351.5 -> 351 and 451.8 -> 451.
        {{{{100, 100}, {900, 100}, {900, 700}, {100, 700}, {100, 100}},
          {{300, 300}, {500, 300}, {500, 500}, {300, 500}, {300, 300}},
          {{351, 351}, {451, 351}, {401, 451}}},
         {PenStyle::Solid, 0, Colour::nearest(0, 100, 0)},
         {BrushStyle::Solid, Colour::nearest(0, 180, 0)}},
        // An unknown fill style is the crossed hatch.
        {{{{900, 600}, {1000, 600}, {1000, 700}, {900, 700}, {900, 600}}},
         Pen::null(),
         {BrushStyle::Cross, Colour::nearest(0, 0, 200)}},
        {{{{100, 100}, {120, 100}, {120, 120}, {100, 100}}},
         Pen::null(),
         {BrushStyle::Cross, Colour::nearest(0, 0, 200)}},
    };
    const auto& calls = f.surface.calls();
    // Stops the test on a wrong count, as the loop indexes expected by call number.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].op, Op::StrokeAndFillPath) << i;
        EXPECT_EQ(calls[i].figures, expected[i].figures) << i;
        EXPECT_EQ(calls[i].state.pen, expected[i].pen) << i;
        EXPECT_EQ(calls[i].state.brush, expected[i].brush) << i;
    }
    // The brush set before drawing must be back, although three entities selected their own.
    EXPECT_EQ(f.surface.brush(), before);

    ASSERT_EQ(f.ui.messages().size(), 1u) << "the empty entity is passed over silently";
    EXPECT_EQ(f.ui.messages()[0].text,
              "Chave nao encontrada na legenda!\nBREJO\nEntidade ignorada !");
    EXPECT_EQ(f.ui.messages()[0].caption, "Desenhando Poligonos");
    EXPECT_EQ(f.ui.messages()[0].icon, Icon::Stop);
}

TEST(PolygonThemeTest, AnEntityOfMoreThan999RingsIsSkipped)
{
    test::ThemeFixture f;
    f.writeLegend("veg.leg", legendText);
    // Each ring is three points, out and back to its start. All rings share that start, so the
    // point after a closing one opens a new ring even though it is equal to it.
    const auto rings = [](int count) {
        std::vector<Vertex> points;
        for (int i = 0; i < count; ++i)
            points.insert(points.end(), {{60, 70}, {70, 80}, {60, 70}});
        return points;
    };
    // 999 rings are the most that are drawn and 1000 the first count refused. The single ring
    // after them shows that the refused entity's 3000 points were passed over in full.
    f.writeData("veg.pol", {{1, "MATA", rings(999)}, {2, "MATA", rings(1000)},
                            {3, "MATA", rings(1)}});
    drawPolygonTheme(f.context({10, 20, 2}, {0, 0, 1000, 800}), {"veg.pol", "veg.leg"});

    const auto& calls = f.surface.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].figures.size(), 999u);
    // (60, 70) is (50 * 2, 50 * 2) = (100, 100), and (70, 80) is (120, 120).
    EXPECT_EQ(calls[1].figures, (Figures{{{100, 100}, {120, 120}, {100, 100}}}));
    ASSERT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(f.ui.messages()[0].text,
              "Poligono com mais de 999 aneis!\nMATA\nEntidade ignorada !");
    EXPECT_EQ(f.ui.messages()[0].caption, "Desenhando Poligonos");
}

}  // namespace
}  // namespace tavu
