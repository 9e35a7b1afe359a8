#include "themes/symbol_theme.h"

#include "render/page_transform.h"
#include "themes/theme_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

using Op = RecordingSurface::Op;

// Symbol 1 a bar from its origin one unit east, symbol 2 one unit north.
const char* const library = "LESTE 1 1 1\nx\nQUADRO 0 0 1 1\nTRACOS 1\nTRACO 2\n0 0\n1 0\n"
                            "NORTE 2 1 1\nx\nQUADRO 0 0 1 1\nTRACOS 1\nTRACO 2\n0 0\n0 1\n";
const char* const legend = "Pontos\nPOCO 0 2 255 0 0\nCIDADE 0 3 0 0 255\n#LEGENDA\n";

struct SymbolFixture : test::ThemeFixture {
    SymbolLibrary symbols{{dir / "tavu.sim"}};

    SymbolFixture()
    {
        test::writeFile(dir / "tavu.sim", library);
        writeLegend("pontos.leg", legend);
    }

    struct Drawn {
        std::vector<LogicalPoint> points;
        Pen pen;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> drawn() const
    {
        std::vector<Drawn> out;
        for (const auto& call : surface.calls()) {
            EXPECT_EQ(call.op, Op::Polyline);
            out.push_back({call.points, call.state.pen});
        }
        return out;
    }
};

Pen penOf(int red, int green, int blue)
{
    return {PenStyle::Solid, 0, Colour::nearest(red, green, blue)};
}

TEST(SymbolThemeTest, DrawsEachKnownRecordInItsEntrysPenAndSkipsMissingSymbolsWithoutSearching)
{
    SymbolFixture f;
    // World = the file's numbers; half a logical unit a metre, so a
    // millimetre at the reference scale 100000 is trunc(100000 * 0.001 * 0.5)
    // = 50 units, and a symbol of size 2 is 100 units long.
    f.writeBytes("pontos.sim",
                 "POCO 100 200 1 0\n"
                 "CIDADE 300 400 2 0\n"
                 "CIDADE\n 300\t402 2\n0\n"  // fields may run over lines
                 "POCO 100 200 7 0\n"         // symbol 7 is missing: searched once
                 "LAGO 100 200 7 0\n"
                 "POCO 100 200 7 0\n"
                 "LAGO 100 200 1 0\n"        // no such key: skipped, no message
                 "POCO 3998 200 1 0\n"       // x = 1999, inside the 10 mm margin
                 "POCO 4002 200 1 0\n"       // x = 2001, beyond it
                 "POCO 100 -2002 1 0\n");    // y = -1001
    const Pen before{PenStyle::Dash, 3, Colour::plain(1, 2, 3)};
    f.surface.setPen(before);
    drawSymbolTheme(f.context({0, 0, 0.5}, {0, 0, 1000, 800}), {"pontos.sim", "pontos.leg"},
                    f.symbols);

    using D = SymbolFixture::Drawn;
    EXPECT_EQ(f.drawn(), (std::vector<D>{
                             {{{50, 100}, {150, 100}}, penOf(255, 0, 0)},
                             {{{150, 200}, {150, 350}}, penOf(0, 0, 255)},
                             {{{150, 201}, {150, 351}}, penOf(0, 0, 255)},
                             {{{1999, 100}, {2099, 100}}, penOf(255, 0, 0)},
                         }));
    EXPECT_TRUE(f.ui.messages().empty());
    // Symbols 1, 2, 7 and 1 again, 7 missing: the library is read once.
    EXPECT_EQ(f.symbols.reads(), 1);
    EXPECT_TRUE(f.symbols.isMissingSymbol(7));
    EXPECT_EQ(f.surface.pen(), before);

    // The next drawing starts with none missing.
    f.surface.clearCalls();
    f.writeBytes("pontos.sim", "POCO 100 200 7 0\n");
    drawSymbolTheme(f.context({0, 0, 0.5}, {0, 0, 1000, 800}), {"pontos.sim", "pontos.leg"},
                    f.symbols);
    EXPECT_TRUE(f.symbols.isMissingSymbol(7));
    // The library unchanged is kept.
    EXPECT_EQ(f.symbols.reads(), 1);
}

TEST(SymbolThemeTest, ReportsMissingFilesAndEndsAtARecordThatIsNotNumbers)
{
    const struct {
        const char* data;
        const char* legend;
        const char* message;
    } missing[] = {
        {"pontos.sim", "nada.leg", "O arquivo de legenda \n E:\\AREA\\nada.leg \n nao foi encontrado!"},
        {"nada.sim", "pontos.leg", "O arquivo de tema \n E:\\AREA\\nada.sim \n nao foi encontrado!"},
    };
    for (const auto& c : missing) {
        SymbolFixture f;
        f.writeBytes("pontos.sim", "POCO 100 200 1 0\n");
        drawSymbolTheme(f.context({0, 0, 0.5}, {0, 0, 1000, 800}), {c.data, c.legend}, f.symbols);
        EXPECT_TRUE(f.surface.calls().empty());
        ASSERT_EQ(f.ui.messages().size(), 1u);
        EXPECT_EQ(f.ui.messages()[0].text, c.message);
        EXPECT_EQ(f.ui.messages()[0].caption, "Desenhando simbolos");
        EXPECT_EQ(f.ui.messages()[0].icon, Icon::Stop);
    }

    SymbolFixture f;
    f.writeBytes("pontos.sim", "POCO 100 200 1 0\nPOCO 100 norte 1 0\nPOCO 100 200 1 0\n");
    drawSymbolTheme(f.context({0, 0, 0.5}, {0, 0, 1000, 800}), {"pontos.sim", "pontos.leg"},
                    f.symbols);
    EXPECT_EQ(f.surface.calls().size(), 1u);
    EXPECT_TRUE(f.ui.messages().empty());
}

TEST(SymbolThemeTest, OnAPrinterPageTheSameRecordsLandWhereThePlotTransformPutsThem)
{
    // A page in 0.1 mm: X0 = 1000, Y0 = 2000, k = 0.25, the map 400 x 300
    // with its lower-left corner 40 right of the page's left edge and 500
    // below its top. t = trunc(100000 * 0.001 * 0.25) = 25 units a millimetre.
    SymbolFixture f;
    RecordingSurface page({MappingMode::TenthMillimetre, 600, 600, 5000, 7000, false});
    const PageTransform plot{1000, 2000, 0.25, 400, 300, 40, 500};
    RenderContext context = f.context(plot.world(), plot.mapArea());
    RenderContext onPage{page,         context.transform, context.visible, context.projection,
                         context.forward, context.directory, context.referenceScale,
                         context.drives, context.ui,      context.owner,
                         context.inverse, context.projectionName};
    // (1400, 2400) is (100, 100) on the map: page (140, -400). (1000 - 440,
    // 2000) is 110 left of the map, beyond the 100 units of the page's margin.
    f.writeBytes("pontos.sim", "POCO 1400 2400 1 0\nPOCO 560 2000 1 0\nPOCO 636 2000 2 0\n");
    drawSymbolTheme(onPage, {"pontos.sim", "pontos.leg"}, f.symbols);

    ASSERT_EQ(page.calls().size(), 2u);
    EXPECT_EQ(page.calls()[0].points, (std::vector<LogicalPoint>{{140, -400}, {190, -400}}));
    // 91 left of the map: drawn.
    EXPECT_EQ(page.calls()[1].points, (std::vector<LogicalPoint>{{-51, -500}, {-51, -450}}));
}

}  // namespace
}  // namespace tavu
