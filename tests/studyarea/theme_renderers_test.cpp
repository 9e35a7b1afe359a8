#include "medium/theme_data_writer.h"
#include "platform/recording_surface.h"
#include "platform/scripted_ui.h"
#include "studyarea/theme_renderers.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tavu {
namespace {

using Op = RecordingSurface::Op;

// A polyconic study area whose chosen line, polygon and grid themes go
// through the drawing pass to the map's renderers.
TEST(MapThemeDrawerTest, DrawsLinesAndPolygonsUnderTheMapsViewAndProjection)
{
    test::TempDir medium;
    DriveMap drives;
    drives.add('E', medium.path());
    const auto dir = medium / "tavu/aest/SUL";
    std::filesystem::create_directories(dir);
    test::writeFile(dir / "aest.dic", "");
    test::writeFile(dir / "rios.leg", "Rios\nRIO SOLIDA 0 0 0 255\n#LEGENDA\n");
    test::writeFile(dir / "uf.leg", "Estados\nRS SOLIDA 0 0 0 0 SOLIDO 200 0 0\n#LEGENDA\n");
    std::string error;
    ASSERT_TRUE(medium::writeThemeData(dir / "rios.lin",
                                       {{1, "RIO", {{-55, -30}, {-50, -28}}}}, error))
        << error;
    ASSERT_TRUE(medium::writeThemeData(
        dir / "uf.pol", {{1, "RS", {{-56, -32}, {-50, -32}, {-50, -28}, {-56, -32}}}}, error))
        << error;

    StudyArea area;
    area.directory = "E:\\tavu\\aest\\SUL";
    area.name = "Sul";
    area.projection = "POLIC";
    area.ellipsoid = 2;
    area.centralMeridian = -52;
    area.west = -58;
    area.south = -34;
    area.east = -48;
    area.north = -26;
    ScriptedUi ui;
    auto map = openMapSession(area, ui, {}, "Area de Estudo");
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->setUpView({25400, 20320}));
    const std::tuple<ThemeKind, const char*, const char*> themes[] = {
        {ThemeKind::Grid, "relevo.grd", "relevo.leg"},
        {ThemeKind::Polygon, "uf.pol", "uf.leg"},
        {ThemeKind::Line, "rios.lin", "rios.leg"}};
    for (const auto& [kind, file, legend] : themes) {
        ChosenTheme chosen;
        chosen.theme.kind = kind;
        chosen.theme.file = file;
        chosen.theme.legend = legend;
        map->area.chosenThemes.push_back(chosen);
    }

    RecordingSurface surface({MappingMode::HundredthMillimetre, 96, 96, 960, 768, true});
    SymbolLibrary symbols({});
    MapThemeDrawer drawer(drives, ui, {}, symbols);
    ASSERT_TRUE(drawStudyArea(ui, {}, drives, *map, surface, drawer));

    // The grid's descriptor is not there: said, and the other themes drawn.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Nao foi encontrado o arquivo .DOG !");
    ASSERT_EQ(surface.calls().size(), 2u);
    EXPECT_EQ(surface.calls()[0].op, Op::StrokeAndFillPath);
    const auto& line = surface.calls()[1];
    ASSERT_EQ(line.op, Op::Polyline);
    ASSERT_EQ(line.points.size(), 2u);
    // The first vertex where the view puts the projected point, with the
    // metres truncated first and the logical units after.
    double x = 0, y = 0;
    map->projection.transforms.forward(map->projection.parameters, -55, -30, x, y);
    const auto expected = map->view.worldToLogical(std::trunc(x), std::trunc(y));
    EXPECT_EQ(line.points[0], (LogicalPoint{WorldTransform::truncated(expected.u),
                                            WorldTransform::truncated(expected.v)}));
}

}  // namespace
}  // namespace tavu
