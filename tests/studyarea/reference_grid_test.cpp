#include "platform/recording_surface.h"
#include "platform/scripted_ui.h"
#include "studyarea/map_session.h"
#include "studyarea/reference_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace tavu {
namespace {

// 50 W to 40 W, 20 S to 10 S around the central meridian 45 W.
StudyArea exampleArea()
{
    StudyArea area;
    area.name = "EXEMPLO";
    area.projection = "UTM";
    area.ellipsoid = 3;
    area.centralMeridian = -45;
    area.baseLatitude = 0;
    area.west = -50;
    area.south = -20;
    area.east = -40;
    area.north = -10;
    return area;
}

struct Lines {
    std::vector<std::vector<WorldPoint>> all;
};

Lines linesOf(const GridPlan& plan)
{
    Lines lines;
    forEachGridLine(plan, [&](std::span<const WorldPoint> chain) {
        lines.all.emplace_back(chain.begin(), chain.end());
    });
    return lines;
}

class ReferenceGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto opened = openMapSession(exampleArea(), ui, {}, "Area de Estudo");
        ASSERT_TRUE(opened);
        map = std::move(*opened);
        ASSERT_TRUE(map.setUpView({25400, 25400}));
    }

    GridSettings confirmed(bool metres)
    {
        GridForm form({}, map.area, map.view.base().drawn);
        if (metres)
            form.clickMetres();
        auto grid = form.confirm();
        EXPECT_TRUE(grid);
        return grid.value_or(GridSettings{});
    }

    ScriptedUi ui;
    MapSession map;
};

TEST_F(ReferenceGridTest, DegreeDefaultsGiveTheParallelsAndMeridiansOfTheExample)
{
    const GridSettings grid = confirmed(false);
    EXPECT_EQ(grid.unit, 'g');
    EXPECT_EQ(grid.northSouth, 2);
    EXPECT_EQ(grid.eastWest, 2);
    const auto plan = planGrid(grid, map.area, map.projection);
    ASSERT_TRUE(plan);
    const Lines lines = linesOf(*plan);

    std::vector<double> parallels, meridians;
    const std::vector<double> chainLongitudes{-51, -49, -47, -45, -43, -41, -39};
    const std::vector<double> chainLatitudes{-10, -12, -14, -16, -18, -20, -22};
    for (const auto& line : lines.all) {
        const bool parallel = line.front().y == line.back().y;
        std::vector<double> along;
        for (const WorldPoint& p : line)
            along.push_back(parallel ? p.x : p.y);
        EXPECT_EQ(along, parallel ? chainLongitudes : chainLatitudes);
        (parallel ? parallels : meridians).push_back(parallel ? line[0].y : line[0].x);
    }
    EXPECT_EQ(parallels, chainLatitudes);
    EXPECT_EQ(meridians, chainLongitudes);
}

TEST_F(ReferenceGridTest, MetreLinesAreStraightAndDegreeLinesFollowTheProjection)
{
    for (const bool metres : {true, false}) {
        RecordingSurface surface;
        const LogicalSize client = map.view.client();
        const OverlayView view{surface, map.view.transform(),
                               widenedClient(client.width, client.height),
                               map.projection.parameters, map.projection.transforms.forward};
        drawGrid(view, map.area, map.projection, confirmed(metres));
        std::set<std::int32_t> heightsOfTheFirstLine;
        std::size_t segments = 0;
        for (const auto& call : surface.calls()) {
            ASSERT_EQ(call.op, RecordingSurface::Op::Line);
            const LogicalRect& r = view.visible;
            for (const LogicalPoint& p : call.points) {
                EXPECT_GE(p.x, r.left);
                EXPECT_LE(p.x, r.right);
                EXPECT_GE(p.y, r.bottom);
                EXPECT_LE(p.y, r.top);
            }
            if (segments++ < 3)  // the northernmost line's first segments
                heightsOfTheFirstLine.insert(call.points[0].y);
        }
        EXPECT_GT(segments, 20u);
        if (metres)
            EXPECT_EQ(heightsOfTheFirstLine.size(), 1u) << "a northing is a straight line";
        else
            EXPECT_GT(heightsOfTheFirstLine.size(), 1u) << "a parallel bends in UTM";
    }
}

TEST_F(ReferenceGridTest, SpacingsThatCannotBeDrawnAreRefused)
{
    const struct {
        double northSouth, eastWest;
        bool drawn;
    } cases[] = {
        {2, 2, true},     {0, 2, false},         {2, -1, false},
        {2, 1e-4, true},  {1e-6, 2, false},      {2, 1e-5, false},
        {NAN, 2, false},  {2, INFINITY, false},
    };
    for (const auto& c : cases) {
        const GridSettings grid{true, 'g', c.northSouth, c.eastWest};
        EXPECT_EQ(planGrid(grid, map.area, map.projection).has_value(), c.drawn)
            << c.northSouth << " " << c.eastWest;
        GridSettings metres = grid;
        metres.unit = 'm';
        if (c.northSouth <= 0 || c.eastWest <= 0) {
            EXPECT_FALSE(planGrid(metres, map.area, map.projection));
        }
    }
}

TEST_F(ReferenceGridTest, TheDialogShowsDefaultsOrTheGridOnAndReadsOnlyNumbers)
{
    GridForm off({}, map.area, map.view.base().drawn);
    EXPECT_FALSE(off.metres());
    EXPECT_EQ(off.unitLabel(), "em graus decimais :");
    EXPECT_EQ(off.northSouthText(), "    2.00");
    EXPECT_EQ(off.eastWestText(), "    2.00");
    off.clickMetres();
    EXPECT_EQ(off.unitLabel(), "em metros :");
    const WorldWindow& full = map.view.base().drawn;
    EXPECT_DOUBLE_EQ(std::stod(off.northSouthText()),
                     std::trunc(full.ymax - full.ymin) / 5.0);
    EXPECT_NE(off.northSouthText().find('.'), std::string::npos);

    GridForm on({true, 'm', 100000, 50000.5}, map.area, full);
    EXPECT_TRUE(on.metres());
    EXPECT_EQ(on.northSouthText(), "100000.00");
    EXPECT_EQ(on.eastWestText(), "50000.50");
    on.clickDegrees();
    EXPECT_EQ(on.northSouthText(), "    2.00");

    const struct {
        const char* typed;
        std::optional<double> value;
    } fields[] = {
        {" 1.5", 1.5}, {"+3", 3}, {"2a", std::nullopt}, {"1e3", std::nullopt},
        {"12345678901234", 1234567890123},  // 13 characters are read
    };
    for (const auto& f : fields) {
        GridForm form({}, map.area, full);
        form.typeEastWest(f.typed);
        const auto grid = form.confirm();
        EXPECT_EQ(grid.has_value(), f.value.has_value()) << f.typed;
        if (grid && f.value) {
            EXPECT_TRUE(grid->on);
            EXPECT_EQ(grid->unit, 'g');
            EXPECT_EQ(grid->northSouth, 2);
            EXPECT_EQ(grid->eastWest, *f.value) << f.typed;
        }
    }
}

}  // namespace
}  // namespace tavu
