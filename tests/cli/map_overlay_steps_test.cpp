/*
 * Drives the steps that lay search results and a grid over the map, and checks what they print,
 * the order in which they are drawn and which input is refused. Searches are numbered from 1 in
 * the order they run, and show, hide and current name them by that number. Printed output goes
 * through stepLines, which drops the views so that the rest can be checked by position.
 */
#include "cli/map_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace tavu {
namespace {

using test::Words;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines that are not view lines.
std::vector<std::string> stepLines(const std::string& text)
{
    auto lines = linesOf(text);
    std::erase_if(lines, [](const std::string& l) { return l.rfind("view ", 0) == 0; });
    return lines;
}

// The places follow from 500 pixels a degree: 45.7 W is 0.3 degrees from the west edge, so x =
// 150, and 44.3 W gives 850. Document 3, at 50 W, is found by the search but lies off the client.
class MapOverlayStepsTest : public test::MapCommandFixture {
protected:
    // Documents 1 and 2 of base PONT lie about (150, 650) and (850, 650) on
    // the client at 2540 dpi; the pick reaches 250 pixels.
    static inline const Words search = {"search", "E:PONT", "LUGAR"};
};

TEST_F(MapOverlayStepsTest, APickPrintsItsHitsAndTheCurrentDocumentsItChanged)
{
    Words steps = search;
    steps.insert(steps.end(), {"search", "E:PONT", "LUGAR", "show", "1", "show", "2",
                               "pick", "160", "640",   // document 1: already current
                               "pick", "840", "660",   // document 2
                               "pick", "500", "100"});  // nothing
    const auto lines = stepLines(printedBy(steps));
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Pesquisa 1");
    EXPECT_EQ(lines[3], "1 2 3");
    EXPECT_EQ(lines[4], "Pesquisa 2");
    const std::vector<std::string> picks(lines.begin() + 8, lines.end());
    EXPECT_EQ(picks, (std::vector<std::string>{"pick 1 0", "pick 2 0", "pick 1 1", "pick 2 1",
                                              "current 1 2", "current 2 2", "pick 1", "pick 2"}));
}

TEST_F(MapOverlayStepsTest, SeveralHitsTakeTheChoiceGivenOrNone)
{
    // With the whole area in a quarter of the client, documents 1 and 2 are
    // 175 pixels apart: a click between them hits both.
    for (const auto& [choice, current] :
         {std::pair<const char*, const char*>{"1", "current 1 2"}, {"", nullptr}}) {
        // At 125 pixels a degree the documents stand at x = 37.5 and 212.5, each about 94 pixels
        // from the click. Choice 1 takes the second hit, document 2; without a choice the current
        // document stays as it was.
        Words steps = search;
        steps.insert(steps.end(), {"resize", "250", "200", "show", "1", "pick", "125", "130"});
        if (*choice)
            steps.push_back(choice);
        const auto lines = stepLines(printedBy(steps));
        std::vector<std::string> expected{"pick 1 0 1"};
        if (current)
            expected.push_back(current);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()), expected)
            << "choice " << choice;
    }
}

TEST_F(MapOverlayStepsTest, TheRecordHoldsTheOverlaysInSlotOrderThenTheGrid)
{
    Words steps = search;
    steps.insert(steps.end(), {"search", "E:PONT", "LUGAR", "search", "E:PONT", "LUGAR", "show",
                               "1", "show", "2", "show", "3", "hide", "1", "current", "3", "2",
                               "grid", "g", "0.5", "0.5"});
    const auto lines = linesOf(record(steps));
    const auto at = [&](const std::string& prefix, std::size_t from = 0) {
        return std::size_t(std::find_if(lines.begin() + std::ptrdiff_t(from), lines.end(),
                                        [&](const std::string& l) {
                                            return l.rfind(prefix, 0) == 0;
                                        }) -
                           lines.begin());
    };
    // Search 2 now in slot 0 (squares), search 3 in slot 1 (triangles down).
    const std::size_t squares = at("rectangle ");
    const std::size_t triangles = at("polygon 3 ", squares);
    const std::size_t grid = at("line ", triangles);
    // One check covers all three shapes: a missing one yields the end of the list, and since each
    // lookup starts where the last one stopped, grid would then be the end as well.
    ASSERT_LT(grid, lines.size());
    EXPECT_EQ(lines[squares - 1], "brush solid 0 0 0");
    EXPECT_EQ(lines[squares - 2], "pen solid 0 0 0 0");
    EXPECT_LT(at("pen solid 1 255 0 0"), triangles) << "search 2's document 1 in red";
    // Search 3: documents 1 and 2 black, then document 2 red.
    const std::size_t red = at("pen solid 1 255 0 0", triangles);
    ASSERT_LT(red, grid);
    EXPECT_EQ(lines[red + 1], "brush solid 255 0 0");
    EXPECT_EQ(lines[red + 2].substr(0, 10), "polygon 3 ");
    // The two black triangles are adjacent lines, so the one after the first belongs to document
    // 2, and the red one must repeat its points exactly.
    EXPECT_EQ(lines[red + 2], lines[triangles + 1]) << "the second document";
    EXPECT_EQ(lines[grid - 1], "pen solid 0 0 0 0");
    EXPECT_EQ(at("rectangle ", grid), lines.size()) << "nothing of the overlays after the grid";
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MapOverlayStepsTest, ASixthSearchShownIsRefusedAndHidingOneMakesRoom)
{
    // One search can fill several slots. Five fit; the sixth show brings a message but no failing
    // status, since printedBy expects 0.
    Words steps = search;
    for (int i = 0; i < 6; ++i)
        steps.insert(steps.end(), {"show", "1"});
    printedBy(steps);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Estou no limite de pesquisas exibidas !");
    EXPECT_EQ(ui.messages()[0].caption, "Area de Estudo");

    ui.clear();
    // The second run repeats the refused sixth show before hide frees a slot, so one message is
    // due again. A second one would mean that the last show was refused too.
    steps.insert(steps.end(), {"hide", "1", "show", "1"});
    printedBy(steps);
    EXPECT_EQ(ui.messages().size(), 1u) << "only the sixth of the first six";
}

TEST_F(MapOverlayStepsTest, AGridThatCannotBeDrawnIsRefusedAndTheGridStaysAsItWas)
{
    // A spacing that is not a number draws no grid, so this record serves below as the map without
    // one.
    const std::string withoutGrid = record({"grid", "g", "1a", "1"});
    EXPECT_TRUE(ui.messages().empty()) << "other characters close the dialog silently";
    // A spacing of 0 is refused with a message, and the earlier grid must be recorded as if the
    // second step had not been given.
    EXPECT_EQ(record({"grid", "g", "0.5", "0.5", "grid", "m", "0", "1000"}),
              record({"grid", "g", "0.5", "0.5"}));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().front().caption, "Grid");
    EXPECT_EQ(record({"grid", "g", "0.5", "0.5", "grid", "off"}), withoutGrid);
    EXPECT_NE(record({"grid", "m", "10000", "10000"}), withoutGrid);
}

TEST_F(MapOverlayStepsTest, ASearchStepIsTypedAsItsDialogTakesIt)
{
    EXPECT_EQ(printedBy({"search", "E:PONT", "lugar"}), printedBy(search));

    EXPECT_EQ(run({"--area", "E:0", "search", "E:PONT", "LUGAR E"}), 2);
    EXPECT_EQ(out.str().find("Pesquisa"), std::string::npos) << "nothing searched";
    EXPECT_NE(err.str().find("'E' e 'OU' nao podem aparecer no fim !"), std::string::npos)
        << err.str();
}

// The output must lack even the opening view, so one bad step keeps the whole run from starting.
// Search numbers begin at 1, which makes show 0 an error.
TEST_F(MapOverlayStepsTest, StepsOfTheOverlaysAreCheckedBeforeAnythingRuns)
{
    const Words bad[] = {
        {"show", "0"},          {"hide", "x"},         {"current", "1"},
        {"pick", "10"},         {"grid", "x", "1", "1"}, {"grid", "g", "1"},
        {"search", "E:PONT"},   {"search", "PONT", "LUGAR"}, {"table", "E:x", "A = 1"},
        {"table", "E:0", "A = 1 OU B = 2 SENAO C = 3"},
    };
    for (const Words& steps : bad) {
        Words args = {"--area", "E:0"};
        args.insert(args.end(), steps.begin(), steps.end());
        EXPECT_EQ(run(args), 2) << steps[0] << " " << steps.back();
        EXPECT_TRUE(out.str().empty()) << steps[0];
    }
}

}  // namespace
}  // namespace tavu
