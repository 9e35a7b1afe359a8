#include "themes/text_theme.h"

#include "render/page_transform.h"
#include "themes/point_font.h"
#include "themes/theme_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tavu {
namespace {

using Op = RecordingSurface::Op;

const char* const legend = "Nomes\n"
                           "ZERO 0 0 0 0\n"
                           "MEIO 2.5 10 10 10\n"
                           "DOIS 2 255 0 0\n"
                           "DOISB 2 0 0 255\n"
                           "#LEGENDA\n";

// A surface that keeps the texts with their font and colour, and counts the
// fonts made: createPointFont measures each font it makes once.
class FontCountingSurface final : public DrawSurface {
public:
    FontCountingSurface() : DrawSurface({MappingMode::HundredthMillimetre, 96, 96, 1000, 800, true})
    {
    }
    struct Text {
        LogicalPoint at;
        std::string text;
        Font font;
        Colour colour;
        bool operator==(const Text&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Text& t)
        {
            return out << "(" << t.at.x << ", " << t.at.y << ") \"" << t.text << "\" font "
                       << t.font.height << " colour " << int(t.colour.rgb.red) << " "
                       << int(t.colour.rgb.green) << " " << int(t.colour.rgb.blue);
        }
    };
    std::vector<Text> texts;
    mutable int fontsMade = 0;

    TextMetrics textMetrics() const override
    {
        ++fontsMade;
        return {10, 8, 2, 0, 1, 5};
    }
    std::int32_t textWidth(std::string_view) const override { return 0; }

protected:
    void paintLine(LogicalPoint, LogicalPoint) override {}
    void paintPolyline(std::span<const LogicalPoint>) override {}
    void paintPolygon(std::span<const LogicalPoint>) override {}
    void paintRectangle(LogicalPoint, LogicalPoint) override {}
    void paintEllipse(LogicalPoint, LogicalPoint) override {}
    void paintFilledRectangle(LogicalPoint, LogicalPoint, const Brush&) override {}
    void paintPixel(LogicalPoint, Colour) override {}
    void paintText(LogicalPoint p, std::string_view text) override
    {
        texts.push_back({p, std::string(text), font(), textColour()});
    }
    void paintPath(const Figures&, bool) override {}
};

// A text record and its line.
std::string text(const char* key, double lon, double lat, long n, const std::string& line)
{
    return std::string(key) + " " + std::to_string(lon) + " " + std::to_string(lat) + " " +
           std::to_string(n) + "\n" + line + "\n";
}

RenderContext on(DrawSurface& surface, const RenderContext& c)
{
    return {surface,  c.transform,      c.visible, c.projection, c.forward, c.directory,
            c.referenceScale, c.drives, c.ui,      c.owner,   c.inverse, c.projectionName};
}

// Half a logical unit a metre at the reference scale 100000: a height of h
// millimetres is 50 h hundredths of a millimetre on the map, so 2 mm is 100
// (a 2-point font) and 2.5 mm 125 (3 points).
constexpr WorldTransform halfUnit{0, 0, 0.5};
constexpr LogicalRect window{0, 0, 1000, 800};

TEST(TextThemeTest, MakesAFontOnlyWhenTheHeightChangesAndDrawsEachTextInItsColour)
{
    test::ThemeFixture f;
    f.writeLegend("nomes.leg", legend);
    f.writeBytes("nomes.txt", text("ZERO", 100, 200, 3, "Nada") +   // never a font
                                  text("DOIS", 100, 200, 3, "Alfa") +
                                  text("DOISB", 100, 300, 3, "Beta") +  // the same font
                                  text("MEIO", 100, 400, 3, "Gama") +   // 2.5: made again
                                  text("MEIO", 100, 500, 3, "Delta") +  // at every text
                                  text("LAGO", 100, 500, 3, "Sem chave") +
                                  text("DOIS", 100, 600, 3, "Eta") +    // 2 points again
                                  text("ZERO", 100, 200, 3, "Nada"));
    FontCountingSurface surface;
    const Font before{"Courier", -5};
    surface.setFont(before);
    drawTextTheme(on(surface, f.context(halfUnit, window)), {"nomes.txt", "nomes.leg"});

    FontCountingSurface probe;
    const Font two = createPointFont(probe, textThemeFace, 20, 20, 0);
    const Font three = createPointFont(probe, textThemeFace, 30, 30, 0);
    ASSERT_NE(two.height, three.height);
    const auto red = Colour::nearest(255, 0, 0), blue = Colour::nearest(0, 0, 255),
               grey = Colour::nearest(10, 10, 10);
    using T = FontCountingSurface::Text;
    // The top-left corner of each text at its anchor; n + 1 characters.
    EXPECT_EQ(surface.texts, (std::vector<T>{{{50, 100}, "Alfa", two, red},
                                             {{50, 150}, "Beta", two, blue},
                                             {{50, 200}, "Gama", three, grey},
                                             {{50, 250}, "Delt", three, grey},
                                             {{50, 300}, "Eta\n", two, red}}));
    EXPECT_EQ(surface.fontsMade, 4);
    EXPECT_EQ(surface.font(), before);
    EXPECT_EQ(surface.backgroundMode(), BackgroundMode::Transparent);
    EXPECT_TRUE(f.ui.messages().empty());
}

TEST(TextThemeTest, TakesNoMoreCharactersThanTheLineHoldsAndReachesInFromLeftOfTheWindow)
{
    const std::string long120(120, 'x');
    const struct {
        const char* name;
        double lon;
        long n;
        std::string line;
        std::vector<std::pair<LogicalPoint, std::string>> drawn;
    } cases[] = {
        {"two characters", 100, 1, "Alfa", {{{50, 100}, "Al"}}},
        {"the line end too", 100, 4, "Alfa", {{{50, 100}, "Alfa\n"}}},
        {"never past the line", 100, 1000, "Alfa", {{{50, 100}, "Alfa\n"}}},
        {"none", 100, -1, "Alfa", {}},
        {"a line of 120 cut at 98", 100, 200, long120, {{{50, 100}, std::string(98, 'x') + "\n"}}},
        // Anchored 15 mm left of the window, its box (100 units of a mm of
        // height a character: 2000 for 10) reaches in: drawn from where it
        // crosses the edge of the rectangle 10 mm out, a quarter of the way.
        {"left of the window", -3000, 9, "Campinas!!", {{{-1000, 150}, "Campinas!!"}}},
        // Anchored 30 mm left, its box ends 10 mm out: it touches the edge.
        {"touching the edge", -6000, 9, "Campinas!!", {{{-1000, 300}, "Campinas!!"}}},
        {"all left of it", -6200, 9, "Campinas!!", {}},
    };
    for (const auto& c : cases) {
        test::ThemeFixture f;
        f.writeLegend("nomes.leg", legend);
        // The record after it must still be read as a record.
        f.writeBytes("nomes.txt",
                     text("DOIS", c.lon, 200, c.n, c.line) + text("DOIS", 100, 400, 2, "Fim"));
        drawTextTheme(f.context(halfUnit, window), {"nomes.txt", "nomes.leg"});
        std::vector<std::pair<LogicalPoint, std::string>> drawn;
        for (const auto& call : f.surface.calls()) {
            EXPECT_EQ(call.op, Op::Text);
            drawn.emplace_back(call.points.at(0), call.text);
        }
        auto expected = c.drawn;
        expected.emplace_back(LogicalPoint{50, 200}, "Fim");
        EXPECT_EQ(drawn, expected) << c.name;
    }
}

TEST(TextThemeTest, EndsAtARecordThatIsNotNumbersAndReportsMissingFiles)
{
    test::ThemeFixture f;
    f.writeLegend("nomes.leg", legend);
    f.writeBytes("nomes.txt", text("DOIS", 100, 200, 3, "Alfa") + "DOIS leste 200 3\nBeta\n" +
                                  text("DOIS", 100, 200, 3, "Gama"));
    drawTextTheme(f.context(halfUnit, window), {"nomes.txt", "nomes.leg"});
    ASSERT_EQ(f.surface.calls().size(), 1u);
    EXPECT_EQ(f.surface.calls()[0].text, "Alfa");

    const struct {
        const char* data;
        const char* legend;
        const char* message;
    } missing[] = {
        {"nomes.txt", "nada.leg", "O arquivo de legenda \n E:\\AREA\\nada.leg \n nao foi encontrado!"},
        {"nada.txt", "nomes.leg", "O arquivo de tema \n E:\\AREA\\nada.txt \n nao foi encontrado!"},
    };
    for (const auto& c : missing) {
        test::ThemeFixture g;
        g.writeLegend("nomes.leg", legend);
        g.writeBytes("nomes.txt", text("DOIS", 100, 200, 3, "Alfa"));
        drawTextTheme(g.context(halfUnit, window), {c.data, c.legend});
        EXPECT_TRUE(g.surface.calls().empty());
        ASSERT_EQ(g.ui.messages().size(), 1u);
        EXPECT_EQ(g.ui.messages()[0].text, c.message);
        EXPECT_EQ(g.ui.messages()[0].caption, "Desenhando textos");
    }
}

TEST(TextThemeTest, HeightsFollowTheScaleOfTheMapAndOfThePage)
{
    test::ThemeFixture f;
    RecordingSurface page({MappingMode::TenthMillimetre, 600, 600, 5000, 7000, false});
    struct Case {
        const char* name;
        RenderContext context;
        float height;
        double display;  // hundredths of a millimetre
        std::int32_t points;
    };
    RenderContext map = f.context({0, 0, 1}, window);
    map.referenceScale = 50000;
    RenderContext paper = on(page, f.context({0, 0, 0.05}, window));
    const Case cases[] = {
        // 1 : 100000 on the map, a reference scale of 50000: 2 mm is 1 mm.
        {"map", map, 2, 100, 2},
        {"map, under a point", map, 0.7f, 35, 0},
        // On paper h / 100 * R * k: 2 / 100 * 100000 * 0.05.
        {"page", paper, 2, 100, 2},
        {"page, larger", paper, 20, 1000, 28},
        // A height no map holds still makes a font.
        {"beyond any font", paper, 3e30f, 3e30 * 50, maxTextPoints},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(displayTextHeight(c.context, c.height) / c.display, 1, 1e-6) << c.name;
        EXPECT_EQ(textPointSize(displayTextHeight(c.context, c.height)), c.points) << c.name;
    }

    // On the page the texts stand where the plot transform puts their anchor.
    f.writeLegend("nomes.leg", legend);
    f.writeBytes("nomes.txt", text("DOIS", 3000, 4000, 3, "Alfa"));
    const PageTransform plot{1000, 2000, 0.05, 400, 300, 40, 500};
    drawTextTheme(on(page, f.context(plot.world(), plot.mapArea())), {"nomes.txt", "nomes.leg"});
    ASSERT_EQ(page.calls().size(), 1u);
    // (2000 * 0.05 + 40, 2000 * 0.05 - 500)
    EXPECT_EQ(page.calls()[0].points[0], (LogicalPoint{140, -400}));
    EXPECT_EQ(page.calls()[0].state.font, createPointFont(page, textThemeFace, 20, 20, 0));
}

}  // namespace
}  // namespace tavu
