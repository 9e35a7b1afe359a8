#include "themes/projected_features.h"

#include "platform/drawing_record.h"
#include "themes/line_theme.h"
#include "themes/polygon_theme.h"

#include "themes/theme_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavu {
namespace {

using medium::ThemeEntity;

const char* const lineLegend = "h\nA SOLIDA 1 0 0 0\nB TRACOS 1 200 0 0\n";
const char* const polygonLegend = "h\nA SOLIDA 0 0 0 SOLIDO 0 0 200\nB SOLIDA 0 0 0 SOLIDO 0 200 0\n";

struct Kind {
    const char* name;
    void (*draw)(const RenderContext&, const ThemeFiles&, ProjectedThemes*);
    const char* legend;
};
const Kind kinds[] = {{"lines", drawLineTheme, lineLegend},
                      {"polygons", drawPolygonTheme, polygonLegend}};

// Squares of ten units in a row, closed rings, keys in turn; one of two
// rings (an island with a hole) and one whose key the legend lacks.
std::vector<ThemeEntity> squares(double shift)
{
    std::vector<ThemeEntity> entities;
    for (int i = 0; i < 12; ++i) {
        const double x = shift + i * 40, y = 30 + i * 25;
        entities.push_back({i + 1, i % 2 ? "B" : "A",
                            {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x, y}}});
    }
    entities[3].points.insert(entities[3].points.end(),
                              {{shift + 122, 107}, {shift + 128, 107}, {shift + 125, 113}, {shift + 122, 107}});
    entities[5].key = "C";
    return entities;
}

// The record of a pass and its messages, as text.
std::string pass(test::ThemeFixture& f, const Kind& kind, WorldTransform view,
                 ProjectedThemes* held)
{
    f.surface.clearCalls();
    f.ui.clear();
    kind.draw(f.context(view, {0, 0, 1000, 800}), {"dados.bin", "k.leg"}, held);
    std::string text = drawingRecord(f.surface);
    for (const auto& m : f.ui.messages())
        text += "message: " + m.text + "\n";
    return text;
}

// Views of the whole row, of parts of it (most squares off the window) and
// of none of it: from memory each draws what the file draws.
TEST(ProjectedThemesTest, EveryViewFromMemoryDrawsWhatTheFileDraws)
{
    const WorldTransform views[] = {{0, 0, 2}, {100, 50, 10}, {300, 200, 40}, {-50, -30, 1.5},
                                    {5000, 5000, 3}, {415, 305, 100}};
    for (const Kind& kind : kinds) {
        test::ThemeFixture f;
        f.writeLegend("k.leg", kind.legend);
        f.writeData("dados.bin", squares(20));
        ProjectedThemes held;
        pass(f, kind, views[0], &held);
        ASSERT_EQ(held.themes(), 1u) << kind.name;
        ASSERT_GT(held.bytes(), 0u) << kind.name;
        for (const WorldTransform& view : views) {
            const std::string fromFile = pass(f, kind, view, nullptr);
            EXPECT_FALSE(fromFile.empty());
            EXPECT_EQ(pass(f, kind, view, &held), fromFile)
                << kind.name << " at " << view.xmin << ", " << view.ymin << " x" << view.scale;
        }
        EXPECT_EQ(held.themes(), 1u) << kind.name;

        // What the pass reads is what it holds: the same bytes' length and
        // time, other points, still draw the squares held.
        const auto dataFile = f.dir / "AREA" / "dados.bin";
        const auto written = std::filesystem::last_write_time(dataFile);
        const std::string held20 = pass(f, kind, views[0], &held);
        f.writeData("dados.bin", squares(50));
        std::filesystem::last_write_time(dataFile, written);
        EXPECT_NE(pass(f, kind, views[0], nullptr), held20);
        EXPECT_EQ(pass(f, kind, views[0], &held), held20) << kind.name;
    }
}

// A data or legend file replaced between two passes, by a new file renamed
// into place or rewritten where it stands, is read again.
TEST(ProjectedThemesTest, AThemeFileReplacedBetweenTwoPassesIsReadAgain)
{
    const WorldTransform view{0, 0, 2};
    for (const Kind& kind : kinds) {
        for (const bool renamed : {true, false}) {
            test::ThemeFixture f;
            f.writeLegend("k.leg", kind.legend);
            f.writeData("dados.bin", squares(20));
            ProjectedThemes held;
            const std::string before = pass(f, kind, view, &held);
            EXPECT_EQ(pass(f, kind, view, &held), before);

            // The squares moved 30 units east.
            const auto dataFile = f.dir / "AREA" / "dados.bin";
            if (renamed) {
                f.writeData("novo.bin", squares(50));
                std::filesystem::rename(f.dir / "AREA" / "novo.bin", dataFile);
            } else {
                f.writeData("dados.bin", squares(50));
                // Its size is the same: a later time tells it apart.
                std::filesystem::last_write_time(
                    dataFile, std::filesystem::last_write_time(dataFile) + std::chrono::seconds(1));
            }
            const std::string moved = pass(f, kind, view, nullptr);
            ASSERT_NE(moved, before);
            EXPECT_EQ(pass(f, kind, view, &held), moved) << kind.name << (renamed ? " renamed" : " rewritten");
            EXPECT_EQ(pass(f, kind, view, &held), moved) << kind.name;

            // The legend without B: those squares are reported instead.
            f.writeLegend("k.leg", std::string(kind.legend).substr(0, std::string(kind.legend).find("B ")));
            const std::string fewer = pass(f, kind, view, nullptr);
            ASSERT_NE(fewer, moved);
            EXPECT_EQ(pass(f, kind, view, &held), fewer) << kind.name;
            EXPECT_EQ(held.themes(), 1u);
        }
    }
}

// Themes are given up, the one drawn longest ago first, to stay within the
// limit; one larger than the limit is drawn and not kept.
TEST(ProjectedThemesTest, WhatIsHeldStaysWithinItsLimit)
{
    test::ThemeFixture f;
    f.writeLegend("k.leg", lineLegend);
    f.writeData("dados.bin", squares(20));
    f.writeData("outro.bin", squares(60));
    ProjectedThemes measure;
    drawLineTheme(f.context({0, 0, 2}, {0, 0, 1000, 800}), {"dados.bin", "k.leg"}, &measure);
    const std::size_t one = measure.bytes();
    ASSERT_GT(one, 0u);

    ProjectedThemes held(one + one / 2);
    const RenderContext context = f.context({0, 0, 2}, {0, 0, 1000, 800});
    drawLineTheme(context, {"dados.bin", "k.leg"}, &held);
    drawLineTheme(context, {"outro.bin", "k.leg"}, &held);
    EXPECT_EQ(held.themes(), 1u);
    EXPECT_LE(held.bytes(), one + one / 2);

    ProjectedThemes small(one - 1);
    drawLineTheme(context, {"dados.bin", "k.leg"}, &small);
    EXPECT_EQ(small.themes(), 0u);
    EXPECT_FALSE(f.surface.calls().empty());
}

}  // namespace
}  // namespace tavu
