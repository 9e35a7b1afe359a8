/*
 * Builds a binary line file in memory, draws it through a legend onto a recording surface and
 * checks the polylines, their pens and the one message that results. The fixture holds the files,
 * the surface and the message log, so legend and data are written before the draw call and the
 * results read from it afterwards. Entities that draw nothing stand between ones that do, which
 * shows that the reader keeps its place.
 */
#include "themes/line_theme.h"

#include "themes/theme_fixture.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

using medium::appendEntityHeader;
using medium::appendPoints;
using medium::Vertex;
using Op = RecordingSurface::Op;

TEST(LineThemeTest, DrawsEachEntityWithItsPenTruncatedToMetresAndClippedIntoRuns)
{
    test::ThemeFixture f;
    // RIO is listed twice and the first entry wins: its lines are solid and 25 wide.
    f.writeLegend("rios.leg",
                  "Rios e estradas\n"
                  "RIO SOLIDA 25 0 0 255\n"
                  "ESTRADA TRACOS 40 200 10 10\n"
                  "RIO PONTOS 5 1 2 3\n"
                  "#LEGENDA\n#TITULO\nRios\n");
    BinaryWriter out;
    const auto entity = [&](const char* key, const std::vector<Vertex>& points) {
        appendEntityHeader(out, 7, key, std::int32_t(points.size()));
        appendPoints(out, points);
    };
    // With the corner at (100.5, -50.25) and 2.5 units a metre, x = 111.4 is
    // 10.9 m, cut to 10, so 25 (not 27); x = 97.3 is -3.2 m, cut to -3, so
    // -7.5 and -7 toward zero.
    entity("RIO", {{111.4, -40.0}, {97.3, 350.35}, {1300.9, 950.0}});
    // Out past the right edge of the drawing rectangle (4000 + 1000) and back.
    entity("ESTRADA", {{1700.7, -10.0}, {2500.7, -10.0}, {2500.7, 70.0}, {1700.7, 70.0}});
    entity("RIO", {{111.4, -40.0}});  // one point draws nothing
    entity("RIO", {});
    // A negative count is followed by no points, so the next header comes at once and the RIO
    // after it must still be drawn.
    appendEntityHeader(out, 7, "RIO", -3);  // only its header
    entity("RIO", {{111.4, -40.0}, {311.4, -40.0}});
    entity("LAGO", {{111.4, -40.0}, {311.4, -40.0}});
    entity("ESTRADA", {{111.4, -40.0}, {111.4, 350.35}});
    f.writeBytes("rios.lin", out.data());

    // Differs from both legend pens, so the last pen check can tell a restored pen from a leftover
    // one.
    const Pen before{PenStyle::Solid, 3, Colour::plain(1, 1, 1)};
    f.surface.setPen(before);
    drawLineTheme(f.context({100.5, -50.25, 2.5}, {0, 0, 4000, 3000}), {"rios.lin", "rios.leg"});

    const Pen rio{PenStyle::Solid, 25, Colour::nearest(0, 0, 255)};
    // The legend's width of 40 is not kept for the dashed style, while the solid pen keeps its 25.
    const Pen estrada{PenStyle::Dash, 0, Colour::nearest(200, 10, 10)};
    // x = 2500.7 is 2400 m, so 6000 units, past the limit of 5000. The side drawn out there
    // vanishes, which splits the first ESTRADA into two calls.
    struct Expected {
        std::vector<LogicalPoint> points;
        Pen pen;
    } expected[] = {
        {{{25, 25}, {-7, 1000}, {3000, 2500}}, rio},
        {{{4000, 100}, {5000, 100}}, estrada},
        {{{5000, 300}, {4000, 300}}, estrada},
        {{{25, 25}, {525, 25}}, rio},
        {{{25, 25}, {25, 1000}}, estrada},
    };
    const auto& calls = f.surface.calls();
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].op, Op::Polyline) << i;
        EXPECT_EQ(calls[i].points, expected[i].points) << i;
        EXPECT_EQ(calls[i].state.pen, expected[i].pen) << i;
    }
    EXPECT_EQ(f.surface.pen(), before);

    // Only LAGO, which has no legend entry, is reported; the entities with too few points pass
    // silently.
    ASSERT_EQ(f.ui.messages().size(), 1u);
    const auto& m = f.ui.messages()[0];
    EXPECT_EQ(m.text, "Chave nao encontrada na legenda!\nLAGO\nEntidade ignorada !");
    EXPECT_EQ(m.caption, "Desenhando linhas");
    EXPECT_EQ(m.icon, Icon::Stop);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.owner, (WindowHandle{&f.ownerTag}));
}

}  // namespace
}  // namespace tavu
