/*
 * Runs the map command on the study area that the fixture writes to a temporary medium, and checks
 * its exit status, printed views, search lines, messages and recorded drawing. A test hands words
 * to run, printedBy or record and reads the result from the fixture's streams, its scripted user
 * interface or the record file. View lines are parsed back and compared with windows worked out in
 * pixels over baseScale. Each run empties the streams and the search count, but the session and
 * its messages last for the whole test, so a count of messages covers every run since the last
 * clear.
 */
#include "cli/map_fixture.h"

#include "carto/projection.h"
#include "render/world_transform.h"
#include "platform/recording_surface.h"
#include "themes/point_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tavu {
namespace {

using namespace test;
using MapCommandTest = MapCommandFixture;

struct View {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0, scale = 0;
};

// Keeps only lines that are a view and nothing more. The character read after the fifth number
// makes sscanf return 6 when anything follows the scale, so a line with trailing text is dropped
// too.
std::vector<View> viewLines(const std::string& printed)
{
    std::vector<View> views;
    std::istringstream in(printed);
    std::string line;
    while (std::getline(in, line)) {
        View v;
        char rest = 0;
        if (std::sscanf(line.c_str(), "view %lf %lf %lf %lf %lf%c", &v.xmin, &v.ymin, &v.xmax,
                        &v.ymax, &v.scale, &rest) == 5)
            views.push_back(v);
    }
    return views;
}

// The tolerances follow from the print format: six decimals put a corner at most half a millionth
// off, and ten significant digits are tight enough to compare the scale as a ratio.
void expectView(const View& actual, const View& expected)
{
    EXPECT_NEAR(actual.xmin, expected.xmin, 2e-6);
    EXPECT_NEAR(actual.ymin, expected.ymin, 2e-6);
    EXPECT_NEAR(actual.xmax, expected.xmax, 2e-6);
    EXPECT_NEAR(actual.ymax, expected.ymax, 2e-6);
    EXPECT_NEAR(actual.scale / expected.scale, 1, 1e-9);
}

// Every case opens the area afresh. Client rows count down from the top while projected y counts
// up, so at the base scale row r lies (800 - r) / s metres above the equator.
TEST_F(MapCommandTest, PrintsTheViewAfterOpeningAndAfterEveryStep)
{
    const auto opened = viewLines(printedBy({}));
    ASSERT_EQ(opened.size(), 1u);
    const View base = opened[0];
    // Only the top comes from the projection of the north corners.
    expectView(base, {originX, originY, originX + 2 * equatorDegree, base.ymax, baseScale});
    EXPECT_NEAR(base.ymax - originY, 110591, 5);  // a degree of meridian and a little more
    char first[200];
    std::snprintf(first, sizeof first, "view %.6f %.6f %.6f %.6f %.10g\n", base.xmin, base.ymin,
                  base.xmax, base.ymax, base.scale);
    EXPECT_EQ(out.str(), first);

    // Dividing base pixels by s gives metres. A stated scale comes out through the pixel size
    // instead: at 2540 dpi a pixel is 0.01 mm, which at 1 : 50000000 is 500 m, hence the 0.002
    // expected below.
    const double s = baseScale;
    const double x = originX, y = originY;
    // The client's lower-left quarter-ish box (250 x 200 pixels) at four times the scale.
    const View zoomed{x + 250 / s, y, x + 500 / s, y + 200 / s, 4 * s};
    // A zoom takes the smaller of the two client-to-box ratios and widens the window from the
    // box's lower-left corner. In the case cut at the top and right the box is 100 x 100 pixels:
    // 1000 / 100 = 10 and 800 / 100 = 8 give 8 s, so the window would reach 1025 and 500 base
    // pixels, past the area's 1000 and about 496.7, and both ends are cut back. The left and
    // bottom have no such limit, so a window may start at -100.
    const struct {
        const char* name;
        Words steps;
        View expected;  // after the last step
    } cases[] = {
        {"zoom", {"zoom", "250", "800", "500", "600"}, zoomed},
        {"zoom dragged the other way", {"zoom", "500", "600", "250", "800"}, zoomed},
        {"zoom cut at the top and right",
         {"zoom", "900", "400", "1000", "300"},
         {x + 900 / s, y + 400 / s, x + 2 * equatorDegree, base.ymax, 8 * s}},
        {"zoom not cut at the left and bottom",
         {"zoom", "-100", "900", "100", "700"},
         {x - 100 / s, y - 100 / s, x + 150 / s, y + 100 / s, 4 * s}},
        {"zoom of no height is ignored", {"zoom", "100", "300", "400", "300"}, base},
        {"pan 2 cm right and 1 cm up",
         {"pan", "100", "400", "2100", "-600"},
         {x - 2000 / s, y - 1000 / s, base.xmax - 2000 / s, base.ymax - 1000 / s, s}},
        {"out keeps the corner",
         {"zoom", "250", "800", "500", "600", "out"},
         {x + 250 / s, y, x + 750 / s, y + 400 / s, 2 * s}},
        {"back twice and once more at the base",
         {"zoom", "250", "800", "500", "600", "out", "back", "back", "back"},
         base},
        {"back to the first zoom", {"zoom", "250", "800", "500", "600", "pan", "0", "0", "5", "5",
                                    "back"}, zoomed},
        {"total", {"zoom", "250", "800", "500", "600", "pan", "0", "0", "5", "5", "out", "total"},
         base},
        {"scale set, windows kept", {"scale", "50000000"}, {x, y, base.xmax, base.ymax, 0.002}},
        {"scale 0, letters or nothing change nothing",
         {"scale", "0", "scale", "1:500", "scale", ""},
         base},
        {"resize refits the base's scale", {"resize", "500", "800"},
         {x, y, base.xmax, base.ymax, s / 2}},
        {"resize refits a zoom to its window",
         {"zoom", "250", "800", "500", "600", "resize", "500", "800"},
         {x + 250 / s, y, x + 500 / s, y + 400 / s, 2 * s}},
        {"pixels of the new size after a resize",
         {"resize", "500", "400", "zoom", "0", "400", "250", "300"},
         // 250 x 100 of the half scale, widened to 500 x 400 at the base's scale.
         {x, y, x + 500 / s, y + 400 / s, s}},
        {"frame and clip change no view", {"frame", "clip"}, base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto printed = viewLines(printedBy(c.steps));
        // A word that begins with a letter is a step; the values used here begin with a digit or a
        // minus sign, or are empty. One view is due for the opening and one after each step, even
        // a step that changes nothing.
        std::size_t steps = 0;
        for (const std::string& word : c.steps)
            steps += !word.empty() && std::isalpha(static_cast<unsigned char>(word[0]));
        ASSERT_EQ(printed.size(), steps + 1);
        expectView(printed.back(), c.expected);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MapCommandTest, ReadsOutAPointAndSearchesTheBaseUnderARectangle)
{
    const Words steps = {"--area", "E:0", "--dpi", "2540", "--base", "E:PONT",
                         // 46 W + 101/500 of two degrees on the equator: 45 47' 52.8" W.
                         "readout", "101", "800",
                         // The west half of the map (46 W to 45 W), dragged both ways.
                         "rectangle", "base", "0", "0", "500", "800",
                         "rectangle", "base", "500", "800", "0", "0",
                         // Everything, the east half included.
                         "rectangle", "base", "0", "0", "1000", "800"};
    ASSERT_EQ(run(steps), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 18u) << out.str();
    // Column 101 of 1000 across two degrees is 0.202 degrees, and 46 - 0.202 = 45.798 W. Row 800
    // is the bottom edge, which lies on the equator.
    EXPECT_EQ(lines[1], "LAT:0 0 0.0  LONG:45 47 52.8 ");
    for (std::size_t i : {0, 2, 7, 12, 17})
        EXPECT_EQ(lines[i], lines[0]) << "the view stays as it was";
    const struct {
        std::size_t line;
        const char* number;
        const char* count;
        const char* documents;
    } searches[] = {{3, "Pesquisa 1", "Documentos Recuperados:          1", "1"},
                    {8, "Pesquisa 2", "Documentos Recuperados:          1", "1"},
                    {13, "Pesquisa 3", "Documentos Recuperados:          2", "1 2"}};
    // Document 1 lies at 45.7 W and document 2 at 44.3 W, so the west half finds only the first
    // and the whole client finds both. Document 3, at 50 W, is outside all three rectangles.
    for (const auto& s : searches) {
        EXPECT_EQ(lines[s.line], s.number);
        EXPECT_EQ(lines[s.line + 2], s.count);
        EXPECT_EQ(lines[s.line + 3], s.documents);
    }
    EXPECT_NE(lines[4].find("-46.000000.4_<=_long_<=_-45.000000.4_E_0.000000.4_<=_lat_"),
              std::string::npos)
        << lines[4];
    EXPECT_EQ(lines[4], lines[9]) << "the same rectangle from both drag directions";
    EXPECT_FALSE(std::filesystem::exists(session.workFile("fcoord.tmp")));
    EXPECT_FALSE(std::filesystem::exists(session.workFile("restot.tmp")));

    // A search that cannot run is said and makes the status 1; the steps
    // after it still run.
    std::filesystem::remove(medium / "tavu/lorno/PONT/PONT.pnt");
    EXPECT_EQ(run({"--area", "E:0", "--base", "E:PONT", "rectangle", "base", "0", "0", "10", "10",
                   "out"}),
              1);
    // The three views belong to the opening, the failed rectangle and the out.
    EXPECT_EQ(viewLines(out.str()).size(), 3u);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "Pesquisa Espacial");
}

// What the renderers draw, worked out from the view: a line's metres are
// truncated before they are scaled, a polygon's logical reals only after.
TEST_F(MapCommandTest, RecordsTheDrawingPassOfTheLastView)
{
    // Panned 100.7 pixels up, so the equator runs inside the client.
    const double s = baseScale;
    const double ymin = originY - 100.7 / s;
    // Expected pixels of a river point. At 45.9 W it is 11131.9 m from the edge; cut to 11131 and
    // multiplied by s this gives 49.996, drawn at 49, where the uncut distance would come to 50.
    // The order of cutting and scaling thus shows as one pixel.
    const auto line = [&](double lon) {
        const double x = originX + (lon + 46) * equatorDegree;
        return std::to_string(WorldTransform::truncated(std::trunc(x - originX) * s)) + " " +
               std::to_string(WorldTransform::truncated(std::trunc(originY - ymin) * s));
    };
    // Expected pixels of a corner of the state. The metres keep their fraction here: 45.7777 W is
    // 0.2223 degrees from the edge, which gives 111.15 and is drawn at 111.
    const auto polygon = [&](double x, double y) {
        return std::to_string(WorldTransform::truncated((x - originX) * s)) + " " +
               std::to_string(WorldTransform::truncated((y - ymin) * s));
    };
    // Only the apex needs the projection itself, because it lies 0.4 degrees off the equator. The
    // parameters must agree with the study area the fixture writes.
    Projection polyconic;
    ASSERT_EQ(selectEllipsoid(polyconic, 3, -45, 0), 0);
    double apexX = 0, apexY = 0;
    polyconicForward(polyconic, apex.lon, apex.lat, apexX, apexY);
    const std::string west = polygon(originX + (46 - 45.7777) * equatorDegree, originY);
    const std::string ring = west + " " +
                             polygon(originX + (46 - 45.3333) * equatorDegree, originY) + " " +
                             polygon(apexX, apexY) + " " + west;
    const std::string river = "polyline 3 " + line(-45.9) + " " + line(-45.1) + " " + line(-44.05);
    EXPECT_EQ(river, "polyline 3 49 100 449 100 974 100") << "the truncations as worked out";

    const std::string pan = "pan 0 400 0 299.3";
    const auto words = [](const std::string& text) {
        Words list;
        std::istringstream in(text);
        for (std::string w; in >> w;)
            list.push_back(w);
        return list;
    };
    // The river is drawn first although record chooses the themes as 1,0. The state's legend
    // colour (198, 2, 0) comes out as (204, 0, 0) by default and as (200, 0, 0) with vermelho.pal,
    // while the river's pen stays the same. Priority 5 at position 0 reverses the drawing order;
    // 9x is not taken as a number and leaves it alone.
    const struct {
        const char* name;
        std::string steps;
        std::string expected;
    } cases[] = {
        {"in list order, colours by the system palette", pan,
         "pen solid 30 0 0 255\n" + river + "\n"
         "pen solid 0 0 0 0\nbrush solid 204 0 0\npath strokefill 1 4 " + ring + "\n"},
        {"a palette and a priority", pan + " palette vermelho.pal priority 0 5",
         "pen solid 0 0 0 0\nbrush solid 200 0 0\npath strokefill 1 4 " + ring + "\n"
         "pen solid 30 0 0 255\n" + river + "\n"},
        {"a priority typed without a change", pan + " priority 1 9x",
         "pen solid 30 0 0 255\n" + river + "\n"
         "pen solid 0 0 0 0\nbrush solid 204 0 0\npath strokefill 1 4 " + ring + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(record(words(c.steps)), c.expected);
    }
    EXPECT_TRUE(ui.messages().empty());

    // The frame is drawn first, in its pen; the clip cuts what follows.
    const std::string framed = record({"frame"});
    // Frame and clip are switches: given once, each puts its 21 points ahead of the themes, and
    // given twice it leaves no trace. The word polygon can only come from the frame, because the
    // state is recorded as a path.
    EXPECT_EQ(framed.rfind("pen solid 50 ", 0), 0u) << framed;
    EXPECT_NE(framed.find("\npolygon 21 "), std::string::npos) << framed;
    EXPECT_EQ(record({"frame", "frame"}).find("polygon"), std::string::npos);
    const std::string clipped = record({"clip"});
    EXPECT_EQ(clipped.rfind("clip 21 ", 0), 0u) << clipped;
    EXPECT_EQ(record({"clip", "clip"}).find("clip"), std::string::npos);
}

// At 1 : 50000 a logical unit is half a metre: s = 2, a millimetre at the
// reference scale 100000 is t = 200 units, and points on the equator lie
// 2 a (L + 46) in radians from the view's corner (45.999 W at 222.6).
TEST_F(MapCommandTest, RecordsTextsWithTheirFontHeightAndSymbolsAsPolylines)
{
    addPointThemes();
    // The text's 45.998 W is 222.6 m from the corner and lands at 445.3, cut to 445. The bar runs
    // from 222.6 to 422.6, cut to 222 and 422.
    ASSERT_EQ(run({"--area", "E:0", "--dpi", "2540", "--themes", "2,3", "scale", "50000",
                   "--record", (work / "map.txt").string()}),
              0)
        << err.str();
    // 1 mm at the reference scale is 200 hundredths on the map: 5 points.
    RecordingSurface probe({MappingMode::HundredthMillimetre, 2540, 2540, 1000, 800, true});
    // The expected height comes from the same font routine on a surface of equal resolution and
    // size, so the test holds the text to 5 points without fixing how a height is rounded.
    const std::int32_t height = createPointFont(probe, "Times New Roman", 50, 50, 0).height;
    EXPECT_EQ(readFile(work / "map.txt"),
              "text 445 0 " + std::to_string(height) + " \"Alfa\"\n"
              "pen solid 0 0 153 0\n"
              "polyline 2 222 0 422 0\n"
              // Turned: 200 sin(90 * 3.14159 / 180) is a hair under 200.
              "polyline 2 222 0 222 199\n");
    EXPECT_TRUE(ui.messages().empty());
}

// Options count only before the first step, so --size after out is taken for an unknown step. The
// fixture has no picture maker, which is why --png and legend are refused; legend without its file
// name is refused for the missing value instead, so the number of values is checked first.
TEST_F(MapCommandTest, CommandLineErrorsExitWithTwoAndDrawNothing)
{
    const Words area = {"--area", "E:0"};
    const auto with = [&](Words more) {
        Words args = area;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const struct {
        Words args;
        const char* says;
    } cases[] = {
        {{}, "--area L:POSITION"},
        {{"--area", "E0"}, "L:POSITION"},
        {{"--area"}, "needs a value"},
        {with({"--size", "0x100"}), "WxH"},
        {with({"--size", "100"}), "WxH"},
        {with({"--dpi", "0"}), "--dpi"},
        {with({"--dpi", "96.5"}), "--dpi"},
        {with({"--themes", "0,,1"}), "--themes"},
        {with({"--themes", "-1"}), "--themes"},
        {with({"--themes", "2"}), "no theme at line 2"},
        {with({"--base", "E:PONT", "--table", "E:0"}), "not both"},
        {with({"spin"}), "unknown map step spin"},
        {with({"zoom", "1", "2", "3"}), "zoom needs 4 values"},
        {with({"pan", "1", "2", "3", "x"}), "pixel coordinates, not x"},
        {with({"readout", "1", "inf"}), "pixel coordinates, not inf"},
        {with({"resize", "0", "10"}), "resize"},
        {with({"priority", "-1", "5"}), "list position"},
        {with({"--themes", "0", "priority", "1", "5"}), "no chosen theme at position 1"},
        {with({"palette", "azul.pal"}), "no palette azul.pal"},
        {with({"rectangle", "base", "0", "0", "10", "10"}), "needs --base"},
        {with({"--base", "E:PONT", "rectangle", "table", "0", "0", "10", "10"}), "needs --table"},
        {with({"rectangle", "mapa", "0", "0", "10", "10"}), "base or table, not mapa"},
        {with({"out", "--size", "10x10"}), "unknown map step --size"},
        {with({"--record"}), "--record needs a file"},
        {with({"--png", "x.png"}), "--png cannot be given"},
        {with({"legend", "x.png"}), "legend cannot be given"},
        {with({"legend"}), "legend needs 1 values"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& w : c.args)
            shown += "[" + w + "]";
        SCOPED_TRACE(shown);
        EXPECT_EQ(run(c.args), 2);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_EQ(out.str().find("Pesquisa"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(work / "x.png"));
    // A base the catalogue lacks is missing data, not a command-line error;
    // an area on a drive not mapped is one.
    err.str("");
    EXPECT_EQ(run(with({"--base", "E:NADA"})), 1);
    EXPECT_NE(err.str().find("no base NADA"), std::string::npos) << err.str();
    err.str("");
    EXPECT_EQ(run({"--area", "Q:0"}), 2);
    EXPECT_NE(err.str().find("drive Q is not mapped"), std::string::npos) << err.str();
}

// An area that cannot be opened gives status 1 and no output at all. A missing legend costs only
// its own theme: the views are still printed and the status stays 0.
TEST_F(MapCommandTest, AnAreaThatCannotBeOpenedExitsWithOne)
{
    std::filesystem::remove(medium / "tavu/aest/EQUADOR/uf.leg");
    session.drives.add('F', work);  // a drive without a catalogue
    const struct {
        Words args;
        int status;
        const char* says;  // on the error stream or as a message
    } cases[] = {
        {{"--area", "E:2"}, 1, "no study area at line 2 of E:\\tavu\\aest.inf"},
        {{"--area", "F:0"}, 1, "no catalogue F:\\tavu\\aest.inf on drive F"},
        {{"--area", "E:1"}, 1, "Area de Estudo: Projecao PLANA desconhecida !"},
        // The pass goes on past a theme it cannot draw, as the window's does.
        {{"--area", "E:0", "--themes", "0,1"}, 0, "Desenhando Poligonos: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // Messages pile up over runs, and run empties only the streams.
        ui.clear();
        EXPECT_EQ(run(c.args), c.status);
        // The reason may be on the error stream or in a message, so both are joined, a message as
        // its caption, a colon and its text, which is the form the expected strings take.
        std::string said = err.str();
        for (const auto& m : ui.messages())
            said += m.caption + ": " + m.text + "\n";
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(out.str().empty(), c.status != 0) << "no view without an area";
    }
    // The medium gone by the time of drawing: asked for once, declined.
    std::filesystem::remove(medium / "tavu/aest/EQUADOR/aest.dic");
    ui.clear();
    EXPECT_EQ(run({"--area", "E:0", "--record", (work / "map.txt").string()}), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "Onde esta a Area de Estudo ?");
    EXPECT_EQ(test::readFile(work / "map.txt"), "");
}

}  // namespace
}  // namespace tavu
