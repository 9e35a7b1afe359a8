#include "fuzz_map.h"

#include "carto/projection.h"
#include "fuzz_medium.h"
#include "fuzz_parts.h"
#include "platform/scripted_ui.h"
#include "render/plot_clip_region.h"
#include "studyarea/study_area.h"
#include "studyarea/study_area_catalogue.h"
#include "studyarea/theme_renderers.h"
#include "theme_poles.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tavu::fuzz {

namespace {

constexpr std::int64_t lineMargin = 1000;  // the line renderer's 10 mm
// Polygons are clipped in doubles, lines in floats: across a segment of the
// whole 32-bit range a float is off by up to 2^32 / 2^23 units.
constexpr std::int64_t rounding = 2;
constexpr std::int64_t lineRounding = 1024;

bool inside(const LogicalPoint& p, const LogicalRect& v, std::int64_t margin)
{
    return p.x >= v.left - margin && p.x <= v.right + margin && p.y >= v.bottom - margin &&
           p.y <= v.top + margin;
}

}  // namespace

bool endsTheProgram(const StudyArea& area, const DriveMap& drives)
{
    if (area.projection != "LAMBERT")
        return false;
    if (std::fabs(area.parallel1 * degToRad + area.parallel2 * degToRad) < zeroTolerance)
        return true;
    for (const PlanePoint& p : framePolygon(area.limits()))
        if (atAPole(p.y))
            return true;
    for (const ChosenTheme& chosen : area.chosenThemes)
        if ((chosen.theme.kind == ThemeKind::Line || chosen.theme.kind == ThemeKind::Polygon) &&
            reachesAPole(drives, studyAreaFile(area, chosen.theme.file)))
            return true;
    return false;
}

RecordingSurface mapSurface()
{
    return RecordingSurface({MappingMode::HundredthMillimetre, 96, 96, 960, 768, true});
}

std::vector<MapSession> sampleMaps(const DriveMap& drives)
{
    ScriptedUi ui;
    std::vector<MapSession> maps;
    const auto names = listStudyAreas(drives, fuzzDrive);
    for (int position = 0; names && position < static_cast<int>(names->lineCount()); ++position) {
        auto area = readStudyArea(ui, {}, drives, position, fuzzDrive);
        auto map = area ? openMapSession(*area, ui, {}, "Area de Estudo") : std::nullopt;
        expect(map && map->setUpView(mapClient), "the sample's study areas open");
        maps.push_back(std::move(*map));
    }
    expect(!maps.empty(), "the sample has study areas");
    return maps;
}

RenderContext mapContext(const MapSession& map, DrawSurface& surface, const DriveMap& drives,
                         Ui& ui, std::string_view directory)
{
    RenderContext context = renderContextOf(map, surface, drives, ui, {});
    context.directory = directory;
    return context;
}

void expectInside(const RecordingSurface& surface, const LogicalRect& visible)
{
    for (const auto& call : surface.calls()) {
        for (const LogicalPoint& p : call.points)
            expect(inside(p, visible, lineMargin + lineRounding), "lines are clipped");
        for (const auto& figure : call.figures)
            for (const LogicalPoint& p : figure)
                expect(inside(p, visible, rounding), "polygons are clipped");
    }
}

void drawAtZoomBoxes(MapSession map, std::string_view boxes, std::size_t limit,
                     const std::function<void(const MapSession&)>& draw)
{
    const auto fraction = [](double value) {
        return value == value ? std::clamp(value, -10.0, 10.0) : 0;
    };
    draw(map);
    for (const std::string& line : partLines(boxes, limit)) {
        std::istringstream in(line);
        double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        if (!(in >> u0 >> v0 >> u1 >> v1))
            continue;
        const LogicalSize c = mapClient;
        if (map.view.zoomToBox({fraction(u0) * c.width, fraction(v0) * c.height},
                               {fraction(u1) * c.width, fraction(v1) * c.height}))
            draw(map);
    }
}

}  // namespace tavu::fuzz
