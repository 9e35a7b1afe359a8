#include "studyarea/document_pick.h"
#include "support/file_size_limit.h"
#include "support/overlay_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tavu {
namespace {

using medium::ElementKind;
using test::point;

class DocumentPickTest : public test::OverlayFixture {
protected:
    // 1 a point at (1, 1), 2 a line up x = 3, 3 a square 5..9 with a hole
    // 6..8, 4 a point at (1.1, 1): 1000 units a degree, 250 the tolerance.
    void SetUp() override
    {
        usePlaces({{point(1, 1)},
                   {{ElementKind::Line, {{{3, 1}, {3, 5}}}}},
                   {{ElementKind::Polygon,
                     {{{5, 5}, {5, 9}, {9, 9}, {9, 5}}, {{6, 6}, {6, 8}, {8, 8}, {8, 6}}}}},
                   {point(1.1, 1)}});
    }

    std::vector<SearchPick> pickAt(double u, double v, std::optional<std::size_t> choice = {})
    {
        return pickDocument(session, view(), slots, {u, v},
                            [&, choice](std::span<const std::int32_t> lines) {
                                offered.emplace_back(lines.begin(), lines.end());
                                return choice;
                            });
    }

    OverlaySlots slots;
    std::vector<std::vector<std::int32_t>> offered;
};

TEST_F(DocumentPickTest, PointsLinesAndPolygonsAreHitWithinTheirReach)
{
    storeSearch(1, {1, 2, 3});
    slots.show(1);
    const struct {
        const char* where;
        double u, v;
        std::vector<std::int32_t> hits;
    } cases[] = {
        {"2 mm left of the point", 800, 1000, {0}},
        {"3 mm below the point", 1000, 700, {}},
        {"on the line between its vertices", 3100, 3000, {1}},
        {"2.6 mm beside the line", 3260, 3000, {}},
        {"inside the polygon, outside its hole", 5500, 7000, {2}},
        {"inside the hole", 7000, 7000, {}},
        {"outside the polygon", 9500, 7000, {}},
    };
    for (const auto& c : cases) {
        const auto picks = pickAt(c.u, c.v);
        ASSERT_EQ(picks.size(), 1u) << c.where;
        EXPECT_EQ(picks[0].hits, c.hits) << c.where;
        const std::optional<std::int32_t> chosen =
            c.hits.empty() ? std::nullopt : std::optional<std::int32_t>(c.hits[0]);
        EXPECT_EQ(picks[0].chosen, chosen) << c.where;
    }
    EXPECT_TRUE(offered.empty()) << "one hit needs no choice";
    EXPECT_FALSE(exists(pickWorkFile));
}

TEST_F(DocumentPickTest, SeveralHitsInASearchAreChosenFromTheirPositionsAndEverySearchIsPicked)
{
    storeSearch(1, {4, 2, 1});
    storeSearch(2, {1});
    slots.show(1);
    slots.show(2);
    auto picks = pickAt(1050, 1000, 1);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0].searchNumber, 1);
    EXPECT_EQ(picks[0].hits, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(picks[0].chosen, 2) << "the second line offered";
    EXPECT_EQ(offered, (std::vector<std::vector<std::int32_t>>{{1, 3}}))
        << "the dialog lists positions from 1";
    EXPECT_EQ(picks[1].hits, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(picks[1].chosen, 0);

    picks = pickAt(1050, 1000);
    EXPECT_FALSE(picks[0].chosen) << "the dialog closed without a choice";
    EXPECT_EQ(picks[1].chosen, 0);
    EXPECT_FALSE(exists(pickWorkFile));
}

TEST_F(DocumentPickTest, ABaseWithoutCoordinatesHitsNothingQuietlyAndACancelEndsThePick)
{
    storeSearch(1, {1});
    storeSearch(2, {1});
    slots.show(1);
    slots.show(2);
    const auto pnt = medium / "tavu/lorno/LUGA/LUGA.pnt";
    ASSERT_TRUE(std::filesystem::exists(pnt));
    std::filesystem::rename(pnt, medium / "kept.pnt");
    auto picks = pickAt(1000, 1000);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_TRUE(picks[0].hits.empty());
    EXPECT_TRUE(ui.messages().empty());

    std::filesystem::rename(medium / "kept.pnt", pnt);
    std::filesystem::remove(medium / "tavu/lorno/LUGA/LUGA.dsc");
    picks = pickAt(1000, 1000);  // the medium message, cancelled
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(ui.messages().size(), 1u) << "the second search is not asked for";
}

// Hits that do not fit the disk (writes past 4 bytes a file fail) end the
// pick with the message that names qpesq.tmp: nothing is picked from a list
// cut short, and the file is gone.
TEST_F(DocumentPickTest, APickWhoseHitsCannotBeWrittenEndsSaidSo)
{
    storeSearch(1, {4, 2, 1});
    slots.show(1);
    std::vector<SearchPick> picks;
    {
        test::FileSizeLimit full(4);
        picks = pickAt(1050, 1000, 1);
    }
    EXPECT_TRUE(picks.empty());
    EXPECT_TRUE(offered.empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              std::string("Nao foi possivel gravar o arquivo de trabalho qpesq.tmp: ") +
                  std::strerror(EFBIG));
    EXPECT_FALSE(exists(pickWorkFile));
}

TEST(PointInRingTest, CountsCrossingsWithHorizontalEdgesTilted)
{
    const std::vector<PlanePoint> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    const struct {
        double u, v;
        bool inside;
    } cases[] = {
        {5, 5, true},
        {15, 5, false},
        {-1, 5, false},
        {0, 0, true},  // a vertex
        {5, 10, true},
        {5, -0.001, false},
        // The top edge, raised 0.01 at its end, leaves a sliver above y = 10
        // right of its middle, which the next edge, starting raised, closes.
        {6, 10.005, true},
        {4, 10.005, false},
        {11, 10.005, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointInRing(square, c.u, c.v), c.inside) << c.u << " " << c.v;
}

}  // namespace
}  // namespace tavu
