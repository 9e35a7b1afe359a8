#include "platform/recording_surface.h"
#include "platform/scripted_ui.h"
#include "studyarea/drawing_pass.h"
#include "studyarea/frame_clip.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;

// Notes every theme it is handed, with whether a clip was on.
class NotingDrawer : public ThemeDrawer {
public:
    void drawTheme(const Theme& theme, const MapSession&, DrawSurface& surface) override
    {
        calls.push_back("draw " + theme.name + (surface.clip() ? " clipped" : ""));
    }
    void openThemeWindow(const Theme& theme, const MapSession&) override
    {
        calls.push_back("open " + theme.name);
    }
    std::vector<std::string> calls;
};

class DrawingPassTest : public ::testing::Test {
protected:
    DrawingPassTest()
    {
        drives.add('E', medium.path());
        StudyArea area;
        area.directory = "E:\\tavu\\aest\\SUL\\";
        area.name = "Sul";
        area.projection = "POLIC";
        area.ellipsoid = 2;
        area.centralMeridian = -52;
        area.west = -58;
        area.south = -34;
        area.east = -48;
        area.north = -22;
        map = *openMapSession(area, ui, {}, "Area de Estudo");
        map.setUpView({25400, 20320});
        const std::pair<const char*, ThemeKind> themes[] = {
            {"Notas", ThemeKind::Annotation}, {"Estados", ThemeKind::Polygon},
            {"Sombra", ThemeKind::Unknown},   {"Foto", ThemeKind::Bitmap},
            {"Rios", ThemeKind::Line},        {"Cidades", ThemeKind::Text}};
        for (const auto& [name, kind] : themes) {
            ChosenTheme t;
            t.theme.name = name;
            t.theme.kind = kind;
            map.area.chosenThemes.push_back(t);
        }
        writeFile(medium / "tavu/aest/SUL/aest.dic", "");
    }
    bool draw() { return drawStudyArea(ui, mainWindow, drives, map, surface, drawer); }

    TempDir medium;
    DriveMap drives;
    ScriptedUi ui;
    MapSession map;
    RecordingSurface surface{{MappingMode::HundredthMillimetre, 96, 96, 1000, 800, true}};
    NotingDrawer drawer;
    int mainWindowId = 0;
    WindowHandle mainWindow{&mainWindowId};
};

TEST_F(DrawingPassTest, PictureThemesInListOrderThenTheWindowsUnknownKindsNowhere)
{
    ASSERT_TRUE(draw());
    EXPECT_EQ(drawer.calls, (std::vector<std::string>{"draw Estados", "draw Rios", "draw Cidades",
                                                      "open Notas", "open Foto"}));
    EXPECT_TRUE(surface.calls().empty());  // neither frame nor clip is on
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(DrawingPassTest, FrameAndClipComeFirstEachOnItsSwitch)
{
    map.area.frameOn = 'S';
    ASSERT_TRUE(draw());
    const auto outline = frameOutline(map.area, map.projection, map.view.transform());
    ASSERT_EQ(surface.calls().size(), 1u);
    EXPECT_EQ(surface.calls()[0].points, outline);
    EXPECT_FALSE(surface.clip());
    EXPECT_EQ(drawer.calls[0], "draw Estados");

    map.area.clipOn = 'S';
    surface.clearCalls();
    drawer.calls.clear();
    ASSERT_TRUE(draw());
    EXPECT_EQ(surface.calls().size(), 1u);
    EXPECT_EQ(drawer.calls[0], "draw Estados clipped");
    ASSERT_TRUE(surface.clip());
    EXPECT_EQ(surface.clip()->logical, outline);

    // After a zoom the frame is drawn free of the last view's clip, and the
    // clip follows the new frame.
    ASSERT_TRUE(map.view.zoomToBox({0, 0}, {5000, 5000}));
    surface.clearCalls();
    ASSERT_TRUE(draw());
    EXPECT_FALSE(surface.calls()[0].state.clip);
    EXPECT_EQ(surface.clip()->logical,
              frameOutline(map.area, map.projection, map.view.transform()));

    map.area.frameOn = 'N';
    surface.clearCalls();
    ASSERT_TRUE(draw());
    EXPECT_TRUE(surface.calls().empty());
    EXPECT_TRUE(surface.clip());
}

TEST_F(DrawingPassTest, AMissingMediumIsAskedForUntilCancelled)
{
    std::filesystem::remove(medium / "tavu/aest/SUL/aest.dic");
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    EXPECT_FALSE(draw());
    ASSERT_EQ(ui.messages().size(), 3u);  // two retries, then the Cancel
    const auto& m = ui.messages()[2];
    EXPECT_EQ(m.text, "Area de Estudo Sul\nNao foi encontrada. Recoloque a midia !");
    EXPECT_EQ(m.caption, "Onde esta a Area de Estudo ?");
    EXPECT_EQ(m.buttons, Buttons::OkCancel);
    EXPECT_EQ(m.icon, Icon::Exclamation);
    EXPECT_EQ(m.owner, mainWindow);
    EXPECT_TRUE(drawer.calls.empty());
}

}  // namespace
}  // namespace tavu
