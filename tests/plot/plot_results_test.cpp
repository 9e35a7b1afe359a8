#include "plot/plot_results.h"

#include "medium/geometry_writer.h"
#include "medium/key_writer.h"
#include "support/overlay_fixture.h"
#include "themes/point_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavu {
namespace {

using medium::ElementKind;
using test::point;
using Op = RecordingSurface::Op;

// A page where the map's units are two per metre (two per thousandth of a
// degree, see degreesAsThousands): the map is 1000 x 800 units, 100 units
// from the page's left edge, its bottom 1000 units below the page's top. So
// (lon, lat) lies at page (2000 lon + 100, 2000 lat - 1000), and what lies
// more than 100 units beyond the map is not drawn.
class PlotResultsTest : public test::OverlayFixture {
protected:
    PaperResults where() { return {printer, page, {}, &test::degreesAsThousands}; }

    // The record with every text's height as the identifiers' font has it.
    std::vector<std::string> recorded() const
    {
        std::vector<std::string> lines;
        std::istringstream in(drawingRecord(printer));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::string text(int x, int y, const std::string& label)
    {
        RecordingSurface probe(setup);
        const Font font = createPointFont(probe, "Times New Roman", 50, 0, 0);
        return "text " + std::to_string(x) + " " + std::to_string(y) + " " +
               std::to_string(font.height) + " \"" + label + "\"";
    }
    std::vector<RecordingSurface::Call> texts() const
    {
        std::vector<RecordingSurface::Call> out;
        for (const auto& call : printer.calls())
            if (call.op == Op::Text)
                out.push_back(call);
        return out;
    }

    const SurfaceSetup setup{MappingMode::TenthMillimetre, 254, 254, 2000, 2000, false};
    RecordingSurface printer{setup};
    PageTransform page{0, 0, 2, 1000, 800, 100, 1000};
    OverlaySlots slots;
};

// 1 a point whose metres are truncated before the scale (100.6 m is 200
// units, not 201), 2 a line that leaves the map by its right side, 3 a
// square with a square hole, 4 a point too far right, 5 no location, 6 a
// point on the right border of what is drawn.
class PlotResultsOfABaseTest : public PlotResultsTest {
protected:
    void SetUp() override
    {
        usePlaces({{point(0.1006, 0.2)},
                   {{ElementKind::Line, {{{0.05, 0.05}, {0.25, 0.15}, {0.6, 0.15}}}}},
                   {{ElementKind::Polygon,
                     {{{0.1, 0.1}, {0.1, 0.3}, {0.3, 0.3}, {0.3, 0.1}},
                      {{0.15, 0.15}, {0.15, 0.25}, {0.25, 0.25}, {0.25, 0.15}}}}},
                   {point(0.7, 0.2)},
                   {},
                   {point(0.55, 0.1)}});
        for (std::int32_t search : {1, 2, 3}) {
            storeSearch(search, {1, 2, 3, 4, 5, 6});
            slots.show(search);
        }
    }

    std::filesystem::path baseFile(const char* extension) const
    {
        return medium / "tavu/lorno/LUGA" / (std::string("LUGA") + extension);
    }
};

TEST_F(PlotResultsOfABaseTest, TheThirdSlotIsGreenWithUpwardTrianglesClippedSegmentsAndLabels)
{
    slots[2].currentDocument = 2;  // never highlighted on paper
    const Pen before = printer.pen();
    for (bool identifiers : {true, false}) {
        SCOPED_TRACE(identifiers ? "with identifiers" : "without");
        printer.clearCalls();
        plotResults(session, where(), slots[2], 2, identifiers);
        std::vector<std::string> expected{"pen solid 0 0 255 0", "brush solid 255 255 255",
                                          "polygon 3 293 -607 300 -593 307 -607"};
        const auto label = [&](std::initializer_list<std::string> lines) {
            if (identifiers)
                expected.insert(expected.end(), lines);
        };
        label({text(310, -600, "1")});
        // The line: its second segment cut at the right edge, 100 units beyond the map.
        expected.insert(expected.end(), {"line 200 -900 600 -700", "line 600 -700 1200 -700"});
        label({"line 1200 -700 1215 -705", text(1210, -705, "2")});
        // The outline, then the hole: nothing joins the ring's end to the hole.
        expected.insert(expected.end(),
                        {"line 300 -800 300 -400", "line 300 -400 700 -400",
                         "line 700 -400 700 -800", "line 700 -800 300 -800",
                         "line 400 -700 400 -500", "line 400 -500 600 -500",
                         "line 600 -500 600 -700", "line 600 -700 400 -700"});
        label({"line 400 -700 415 -700", text(410, -700, "3")});
        expected.push_back("polygon 3 1193 -807 1200 -793 1207 -807");
        label({text(1210, -800, "6")});
        EXPECT_EQ(recorded(), expected);
        for (const auto& call : texts()) {
            EXPECT_EQ(call.state.textColour, Colour::plain(0, 255, 0)) << call.text;
            EXPECT_EQ(call.state.backgroundMode, BackgroundMode::Transparent);
            EXPECT_EQ(call.state.font.face, "Times New Roman");
        }
        EXPECT_EQ(printer.pen(), before) << "the page's pen comes back";
        EXPECT_TRUE(ui.messages().empty());
    }
}

TEST_F(PlotResultsOfABaseTest, EachSlotHasItsColourItsStyleAndItsMarkerAtATenthOfTheMapsSize)
{
    storeSearch(4, {1});
    storeSearch(5, {1});
    for (std::int32_t search : {4, 5})
        slots.show(search);
    slots[1].lineStyle = "TRACOS";
    const struct {
        std::size_t slot;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {"pen solid 0 0 0 0", "rectangle 293 -593 307 -607"}},
        {1, {"pen dash 0 255 0 0", "polygon 3 293 -593 300 -607 307 -593"}},
        {2, {"pen solid 0 0 255 0", "polygon 3 293 -607 300 -593 307 -607"}},
        {3, {"pen solid 0 0 0 255", "rectangle 292 -598 308 -602", "rectangle 298 -592 302 -608"}},
        {4, {"pen solid 0 128 0 128", "ellipse 293 -593 307 -607"}},
    };
    for (const auto& c : cases) {
        printer.clearCalls();
        plotResults(session, where(), slots[c.slot], c.slot, false);
        auto lines = recorded();
        if (c.slot < 3)  // the first three searches hold every document: their point alone
            lines.resize(std::min<std::size_t>(lines.size(), c.calls.size() + 1));
        std::vector<std::string> expected = c.calls;
        expected.insert(expected.begin() + 1, "brush solid 255 255 255");
        EXPECT_EQ(lines, expected) << "slot " << c.slot;
    }
}

TEST_F(PlotResultsOfABaseTest, WithoutCoordinatesTheSearchIsReportedAndSkipped)
{
    std::filesystem::remove(baseFile(".pnt"));
    plotResults(session, where(), slots[0], 0, true);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "A base sendo exibida nao possui arquivo de coordenadas !");
    EXPECT_EQ(ui.messages()[0].caption, "Area de Estudo");
    EXPECT_EQ(ui.messages()[0].icon, Icon::Stop);
    EXPECT_TRUE(printer.calls().empty());
}

TEST_F(PlotResultsOfABaseTest, AMissingBaseIsAskedForAndCancellingSkipsTheSearch)
{
    std::filesystem::remove(baseFile(".dsc"));
    ui.answerNext(Answer::Cancel);
    plotResults(session, where(), slots[0], 0, true);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Dados inexistentes nesta MIDIA.\nColoque a Base : LUGA");
    EXPECT_TRUE(printer.calls().empty());
}

// Table CIDADES of E:\tavu\dados\cad.db: record 1 (key ALFA) a point,
// record 2 (key BETA) a square.
class PlotResultsOfATableTest : public PlotResultsTest {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(work);
        const auto directory = medium / "tavu/dados";
        test::writeFile(directory / "cad.db", "");
        std::string error;
        ASSERT_TRUE(medium::writeKeyFiles(directory, "CIDADES", {"BETA", "ALFA"}, 1, error))
            << error;
        medium::GeometryWriter geometry(directory, "CIDADES");
        ASSERT_TRUE(geometry.add({point(0.1006, 0.2)}, error)) << error;
        ASSERT_TRUE(geometry.add(
            {{ElementKind::Polygon, {{{0.1, 0.1}, {0.1, 0.3}, {0.3, 0.3}, {0.3, 0.1}}}}}, error))
            << error;
        ASSERT_TRUE(geometry.close(error)) << error;
        ASSERT_TRUE(appendResult(session, 1, 'R', "E:\\tavu\\dados", "cad.db", "CIDADES",
                                 std::vector<std::int32_t>{1, 2}));
        slots.show(1);
    }
};

TEST_F(PlotResultsOfATableTest, LabelsAreTheKeysAndAPolygonsHangsAsALinesDoes)
{
    plotResults(session, where(), slots[0], 0, true);
    const std::vector<std::string> expected{
        "pen solid 0 0 0 0",
        "brush solid 255 255 255",
        "rectangle 293 -593 307 -607",
        text(310, -600, "ALFA"),
        "line 300 -800 300 -400",
        "line 300 -400 700 -400",
        "line 700 -400 700 -800",
        "line 700 -800 300 -800",
        "line 300 -800 315 -805",
        text(310, -805, "BETA"),
    };
    EXPECT_EQ(recorded(), expected);

    // Without its key list the labels have no source: the geometry alone.
    std::filesystem::remove(medium / "tavu/dados/CIDADES.key");
    printer.clearCalls();
    plotResults(session, where(), slots[0], 0, true);
    std::vector<std::string> unlabelled = expected;
    std::erase_if(unlabelled, [](const std::string& line) {
        return line.starts_with("text ") || line == "line 300 -800 315 -805";
    });
    EXPECT_EQ(recorded(), unlabelled);
}

}  // namespace
}  // namespace tavu
