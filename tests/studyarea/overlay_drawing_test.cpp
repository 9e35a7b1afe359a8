#include "carto/coordinate_files.h"
#include "studyarea/overlay_drawing.h"
#include "studyarea/overlay_slots.h"
#include "support/overlay_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tavu {
namespace {

using medium::ElementKind;
using test::point;

std::vector<std::string> linesOf(const RecordingSurface& surface)
{
    std::vector<std::string> lines;
    std::istringstream in(drawingRecord(surface));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(OverlaySlotsTest, SlotsFollowTheOrderOfShowingAndCloseUpWhenOneIsHidden)
{
    OverlaySlots slots;
    for (std::int32_t search : {3, 5, 7})
        slots.show(search);
    EXPECT_EQ(slots.find(3), 0u);  // square
    EXPECT_EQ(slots.find(5), 1u);  // triangle down
    EXPECT_EQ(slots.find(7), 2u);  // triangle up
    slots[2].lineStyle = "TRACOS";
    slots[2].currentDocument = 4;

    EXPECT_TRUE(slots.hide(5));
    EXPECT_FALSE(slots.hide(5));
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots.find(7), 1u) << "search 7 now has the downward triangle";
    EXPECT_EQ(slots[1].lineStyle, "TRACOS");
    EXPECT_EQ(slots[1].currentDocument, 4);

    for (std::int32_t search : {8, 9, 10})
        EXPECT_TRUE(slots.show(search));
    EXPECT_FALSE(slots.show(11)) << "five at most";
    EXPECT_EQ(slots.inUse().back().searchNumber, 10);
}

TEST(OverlayMarkerTest, EachSlotHasItsShapeNormalOrRed)
{
    const struct {
        std::size_t slot;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {"rectangle 930 2070 1070 1930"}},
        {1, {"polygon 3 930 2070 1000 1930 1070 2070"}},
        {2, {"polygon 3 930 1930 1000 2070 1070 1930"}},
        {3, {"rectangle 920 2025 1080 1975", "rectangle 975 2080 1025 1920"}},
        {4, {"ellipse 930 2070 1070 1930"}},
        {5, {}},
    };
    for (const auto& c : cases)
        for (bool highlighted : {false, true}) {
            SCOPED_TRACE("slot " + std::to_string(c.slot) + (highlighted ? " red" : ""));
            RecordingSurface surface;
            surface.setPen(overlayPen("TRACOS", false));
            drawMarker(surface, 1000, 2000, c.slot, highlighted);
            std::vector<std::string> expected;
            if (!c.calls.empty()) {
                expected.push_back(highlighted ? "pen solid 1 255 0 0" : "pen dash 0 0 0 0");
                expected.push_back(highlighted ? "brush solid 255 0 0" : "brush solid 0 0 0");
                expected.insert(expected.end(), c.calls.begin(), c.calls.end());
            }
            EXPECT_EQ(linesOf(surface), expected);
            EXPECT_EQ(surface.pen(), overlayPen("TRACOS", false)) << "the pen is put back";
        }
}

TEST(OverlayPenTest, StyleWordsGiveTheirDashesAndAnyOtherIsSolid)
{
    const std::pair<const char*, PenStyle> cases[] = {
        {"SOLIDA", PenStyle::Solid},        {"TRACOS", PenStyle::Dash},
        {"PONTOS", PenStyle::Dot},          {"TRACO_PONTO", PenStyle::DashDot},
        {"TRACO_PONTO_PONTO", PenStyle::DashDotDot}, {"NULA", PenStyle::Solid},
        {"ONDULADA", PenStyle::Solid},
    };
    for (const auto& [word, style] : cases) {
        EXPECT_EQ(overlayPen(word, false), (Pen{style, 0, Colour::plain(0, 0, 0)})) << word;
        EXPECT_EQ(overlayPen(word, true), (Pen{style, 0, Colour::plain(255, 0, 0)})) << word;
    }
}

class OverlayDrawingTest : public test::OverlayFixture {
protected:
    // 1 a point, 2 a line, 3 a square with a square hole, 4 a point beyond
    // the widened client, 5 no location, 6 a point on its right border.
    void SetUp() override
    {
        usePlaces({{point(1, 2)},
                   {{ElementKind::Line, {{{2, 2}, {3, 3}, {4, 2}}}}},
                   {{ElementKind::Polygon,
                     {{{5, 5}, {5, 8}, {8, 8}, {8, 5}}, {{6, 6}, {6, 7}, {7, 7}, {7, 6}}}}},
                   {point(20, 20)},
                   {},
                   {point(11, 3)}});
        storeSearch(1, {1, 2, 3, 4, 5, 6});
        slots.show(1);
    }

    std::filesystem::path baseFile(const char* extension) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(medium / "tavu/lorno/LUGA"))
            if (entry.path().extension() == extension)
                return entry.path();
        return {};
    }

    OverlaySlots slots;
};

TEST_F(OverlayDrawingTest, EveryDocumentInListOrderThenTheCurrentOneInRed)
{
    slots[0].currentDocument = 2;
    drawOverlay(session, view(), slots, 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{
                              "pen solid 0 0 0 0",
                              "brush solid 0 0 0",
                              "rectangle 930 2070 1070 1930",
                              "polyline 3 2000 2000 3000 3000 4000 2000",
                              "path stroke 2 5 5000 5000 5000 8000 8000 8000 8000 5000 5000 5000 "
                              "5 6000 6000 6000 7000 7000 7000 7000 6000 6000 6000",
                              "rectangle 10930 3070 11070 2930",
                              "pen solid 0 255 0 0",
                              "polyline 3 2000 2000 3000 3000 4000 2000",
                          }));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(OverlayDrawingTest, MarkingAnotherDocumentRedrawsTheOldOneNormallyAndKeepsTheNew)
{
    markCurrentDocument(session, view(), slots, 0, 6);
    EXPECT_EQ(recorded(), (std::vector<std::string>{
                              "pen solid 0 0 0 0",
                              "brush solid 0 0 0",
                              "rectangle 930 2070 1070 1930",
                              "pen solid 1 255 0 0",
                              "brush solid 255 0 0",
                              "rectangle 10930 3070 11070 2930",
                          }));
    EXPECT_EQ(slots[0].currentDocument, 6);
}

TEST_F(OverlayDrawingTest, AnElementOfAnUnknownKindEndsItsRecordOnly)
{
    // Document 1 becomes an unknown element followed by what was its point.
    BinaryReader pnt(baseFile(".pnt"));
    const auto first = locateRecord(pnt, 1);
    ASSERT_TRUE(first);
    {
        std::fstream cor(baseFile(".cor"), std::ios::in | std::ios::out | std::ios::binary);
        cor.seekp(first->position - 1);
        cor.put('X');
    }
    drawOverlay(session, view(), slots, 0);
    const auto lines = recorded();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "rectangle 930 2070 1070 1930"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "rectangle 10930 3070 11070 2930"), 1)
        << "the later records are drawn";
}

TEST_F(OverlayDrawingTest, WithoutCoordinatesEachDrawingSaysSoAndDrawsNothing)
{
    std::filesystem::remove(baseFile(".pnt"));
    drawOverlay(session, view(), slots, 0);
    drawOverlay(session, view(), slots, 0);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, "A base sendo exibida nao possui arquivo de coordenadas !");
    EXPECT_EQ(ui.messages()[0].caption, "Area de Estudo");
    EXPECT_EQ(ui.messages()[0].icon, Icon::Stop);
    EXPECT_TRUE(surface.calls().empty());
}

TEST_F(OverlayDrawingTest, AMissingBaseIsAskedForUntilTheUserCancels)
{
    std::filesystem::remove(baseFile(".dsc"));
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Cancel);
    markCurrentDocument(session, view(), slots, 0, 6);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].text, "Dados inexistentes nesta MIDIA.\nColoque a Base : LUGA");
    EXPECT_EQ(ui.messages()[1].caption, "Base Textual");
    EXPECT_EQ(ui.messages()[1].buttons, Buttons::OkCancel);
    EXPECT_TRUE(surface.calls().empty());
    EXPECT_EQ(slots[0].currentDocument, 1) << "an abandoned mark keeps the current document";
}

}  // namespace
}  // namespace tavu
