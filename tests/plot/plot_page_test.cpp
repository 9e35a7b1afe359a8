#include "plot/plot_page.h"

#include "platform/recording_surface.h"
#include "platform/scripted_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tavu {
namespace {

using test::writeFile;
using Op = RecordingSurface::Op;

// Notes every theme and results pass it is handed, with whether a clip was on.
class NotingDrawer : public PageDrawer {
public:
    void plotTheme(const Theme& theme, const MapSession&, DrawSurface& printer,
                   const PageTransform&) override
    {
        calls.push_back(theme.name + (printer.clip() ? " clipped" : ""));
    }
    void plotResults(const MapSession&, DrawSurface&, const PageTransform&,
                     const OverlaySlot& search, std::size_t slot, bool identifiers) override
    {
        calls.push_back("search " + std::to_string(search.searchNumber) + " in slot " +
                        std::to_string(slot) + (identifiers ? " with identifiers" : ""));
    }
    std::vector<std::string> calls;
};

// Answers "Plotagem" with a written answer, noting the page data it was given.
class Answering : public PlotQuestion {
public:
    bool ask(const std::filesystem::path& scaleFile) override
    {
        pageData = test::readFile(scaleFile);
        if (answer.empty())
            return false;
        writeFile(scaleFile, answer);
        return true;
    }
    std::string answer;  // none: cancelled
    std::string pageData;
};

class PlotPageTest : public ::testing::Test {
protected:
    PlotPageTest()
    {
        drives.add('E', medium.path());
        StudyArea area;
        area.directory = "E:\\tavu\\aest\\SUL\\";
        area.name = "Sul";
        area.projection = "POLIC";
        area.ellipsoid = 2;
        area.centralMeridian = -52;
        area.west = -58.5;
        area.south = -34.25;
        area.east = -48;
        area.north = -22;
        map = *openMapSession(area, ui, {}, "Area de Estudo");
        map.setUpView({25400, 20320});
        map.view.zoomOut();  // the plot takes the full view, not the current one
        const std::pair<const char*, ThemeKind> themes[] = {{"Notas", ThemeKind::Annotation},
                                                            {"Estados", ThemeKind::Polygon},
                                                            {"Rios", ThemeKind::Line}};
        for (const auto& [name, kind] : themes) {
            ChosenTheme t;
            t.theme.name = name;
            t.theme.kind = kind;
            map.area.chosenThemes.push_back(t);
        }
        writeFile(medium / "tavu/aest/SUL/aest.dic", "");
    }

    PageOutcome plot()
    {
        return plotPage(page,
                        {ui, mainWindow, drives, map, work / "escala.tmp", question, drawer, searches});
    }
    std::vector<RecordingSurface::Call> texts() const
    {
        std::vector<RecordingSurface::Call> out;
        for (const auto& call : page.calls())
            if (call.op == Op::Text)
                out.push_back(call);
        return out;
    }

    test::TempDir medium, work;
    DriveMap drives;
    ScriptedUi ui;
    MapSession map;
    // 254 dpi: a pixel is a unit, the printable area 1900 x 2770 units. The
    // recording's fonts are as high as asked: labels of 7.5 points are 26
    // units (a band of 110), titles of 15 points 53.
    RecordingSurface page{{MappingMode::TenthMillimetre, 254, 254, 1901, 2771, false}};
    NotingDrawer drawer;
    OverlaySlots searches;
    Answering question;
    int mainWindowId = 0;
    WindowHandle mainWindow{&mainWindowId};
};

TEST_F(PlotPageTest, CancelledThePageKeepsItsBorderAndTheScaleFileIsGone)
{
    const PageOutcome outcome = plot();
    EXPECT_EQ(outcome.kind, PageOutcome::Kind::Cancelled);
    const WorldWindow full = map.view.base().drawn;
    const double dx = full.xmax - full.xmin, dy = full.ymax - full.ymin;
    const auto minimum = std::int64_t(10000 / std::min(1900 / dx, 2660 / dy));
    EXPECT_EQ(outcome.minimum, minimum);
    char expected[300];
    std::snprintf(expected, sizeof expected, "%lld %f %f 1900.000000 2660.000000 55.000000 53",
                  static_cast<long long>(minimum), dx, dy);
    EXPECT_EQ(question.pageData, expected);
    EXPECT_FALSE(std::filesystem::exists(work / "escala.tmp"));
    ASSERT_EQ(page.calls().size(), 1u);
    EXPECT_EQ(page.calls()[0].op, Op::Rectangle);
    EXPECT_EQ(page.calls()[0].points, (std::vector<LogicalPoint>{{0, 0}, {1900, -2770}}));
    EXPECT_TRUE(drawer.calls.empty());
}

TEST_F(PlotPageTest, ConfirmedTheMapComesWithLabelsScaleTitleFrameThemesAndResults)
{
    map.area.clipOn = 'S';
    for (std::int32_t search : {4, 7})
        searches.show(search);
    question.answer = "8000000 \nSS Bacia_do_Prata 55.000000 ";
    const PageOutcome outcome = plot();
    ASSERT_EQ(outcome.kind, PageOutcome::Kind::Plotted);
    EXPECT_EQ(outcome.layout.denominator, 8000000);
    const PageTransform& t = outcome.layout.transform;
    EXPECT_DOUBLE_EQ(t.k, 10000.0 / 8000000);
    EXPECT_NEAR(t.dx, (1900 - t.width) / 2, 1e-9);
    EXPECT_FALSE(std::filesystem::exists(work / "escala.tmp"));

    // The corners on the page: the south-west one's labels hang from the
    // map's bottom, the north-east one's stand above its top.
    const WorldPoint sw = map.projection.forward(-58.5, -34.25);
    const WorldPoint ne = map.projection.forward(-48, -22);
    const double xSW = (sw.x - t.x0) * t.k + t.dx, ySW = (sw.y - t.y0) * t.k - t.dy;
    const double yNE = (ne.y - t.y0) * t.k - t.dy;
    const double right = t.width + t.dx;
    struct Expected {
        const char* text;
        double x, y;
    } expected[] = {
        {"-58 30 0.0 lon", xSW + 3, ySW - 30},
        {"-34 15 0.0 lat", xSW + 3, ySW},
        // 19 characters of 13 units (half the recording's height) centred.
        {"Escala  1 : 8000000", 950 - 19 * 13 / 2.0, ySW - 30},
        {"-48 0 0.0 lon", right - 3 - 13 * 13, yNE + 30},
        {"-22 0 0.0 lat", right - 3 - 13 * 13, yNE + 65},
        // 26 units wide each; centred in the band of T above the map by the
        // cell and the leading below it (53 + 5).
        {"Bacia do Prata", 950 - 14 * 26 / 2.0, -(outcome.layout.titleBand - 58) / 2},
    };
    const auto written = texts();
    ASSERT_EQ(written.size(), std::size(expected));
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].text, expected[i].text);
        EXPECT_EQ(written[i].points[0].x, std::int32_t(expected[i].x)) << expected[i].text;
        EXPECT_EQ(written[i].points[0].y, std::int32_t(expected[i].y)) << expected[i].text;
    }
    EXPECT_EQ(written[5].state.textColour, Colour::plain(200, 0, 0));
    EXPECT_EQ(written[5].state.backgroundMode, BackgroundMode::Transparent);

    // The frame, whatever the map's switch, before the themes, which the clip cuts.
    const auto frame = std::ranges::find_if(page.calls(), [](const auto& c) {
        return c.op == Op::Polygon;
    });
    ASSERT_NE(frame, page.calls().end());
    EXPECT_EQ(frame->points.size(), 21u);
    EXPECT_EQ(frame->state.pen, (Pen{PenStyle::Solid, 5, Colour::plain(0, 25, 150)}));
    EXPECT_EQ(drawer.calls, (std::vector<std::string>{"Estados clipped", "Rios clipped",
                                                      "search 4 in slot 0 with identifiers",
                                                      "search 7 in slot 1 with identifiers"}));
}

TEST_F(PlotPageTest, AMissingMediumIsAskedForUntilTheUserGivesUp)
{
    std::filesystem::remove(medium / "tavu/aest/SUL/aest.dic");
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Cancel);
    EXPECT_EQ(plot().kind, PageOutcome::Kind::NoMedium);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, "Area de Estudo Sul\nNao foi encontrada. Recoloque a midia !");
    EXPECT_EQ(ui.messages()[0].caption, "Onde esta a Area de Estudo ?");
    EXPECT_EQ(ui.messages()[0].owner, mainWindow);
    EXPECT_TRUE(page.calls().empty());
    EXPECT_TRUE(question.pageData.empty()) << "Plotagem is not asked";
}

}  // namespace
}  // namespace tavu
