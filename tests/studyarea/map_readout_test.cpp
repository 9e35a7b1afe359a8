#include "carto/spatial_search.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "studyarea/map_readout.h"
#include "studyarea/map_session.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace tavu {
namespace {

using test::readFile;
using test::TempDir;

TEST(MapReadoutTest, DegreesAreTruncatedAndMinutesAndSecondsTakenFromWhatIsLeft)
{
    const struct {
        double longitude, latitude;
        const char* text;
    } cases[] = {
        {-45.25, -12.5, "LAT:-12 30 0.0  LONG:45 15 0.0 "},
        {-45.25, -0.5, "LAT:0 30 0.0  LONG:45 15 0.0 "},
        {-43.123456, 22.9875, "LAT:22 59 15.0  LONG:43 7 24.4 "},
        {0.75, -1.0, "LAT:-1 0 0.0  LONG:0 45 0.0 "},
        {-179.99999, 89.999, "LAT:89 59 56.4  LONG:179 59 60.0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(coordinateText(c.longitude, c.latitude), c.text);
    }
    EXPECT_EQ(coordinateText(std::nan(""), 0), "");
}

TEST(MapReadoutTest, TheStatusBarShowsSignedDecimalDegrees)
{
    const struct {
        double longitude, latitude;
        const char* text;
    } cases[] = {
        {-45.25, -12.5, "-45.2500 -12.5000"},
        {0.75, 1.0, "0.7500 1.0000"},
        {-0.00001, -0.00004, "0.0000 0.0000"},
        {-179.99999, 89.99996, "-180.0000 90.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimalDegreesText(c.longitude, c.latitude), c.text) << c.text;
    EXPECT_EQ(decimalDegreesText(0, std::nan("")), "");
}

TEST(MapReadoutTest, InformaEscalaTakesOnlyDigitsThatAreNotZero)
{
    const struct {
        const char* field;
        std::optional<double> denominator;
    } cases[] = {
        {"250000", 250000},
        {"0000100", 100},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"000", std::nullopt},
        {"250 000", std::nullopt},
        {"250.000", std::nullopt},
        {"1:250000", std::nullopt},
        {"-5", std::nullopt},
        // Only 19 characters are read.
        {"1000000000000000000999", 1e18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(scaleFromField(c.field), c.denominator);
    }
}

class MapOnUtm : public ::testing::Test {
protected:
    MapOnUtm() : session(ui, DriveMap{}, work.path())
    {
        StudyArea area;
        area.name = "Sudeste";
        area.projection = "UTM";
        area.ellipsoid = 2;
        area.centralMeridian = -45;
        area.west = -48;
        area.south = -24;
        area.east = -42;
        area.north = -18;
        map = *openMapSession(area, ui, {}, "Area de Estudo");
        map.setUpView({25400, 20320});
    }
    ExactLogicalPoint logicalOf(double longitude, double latitude) const
    {
        const WorldPoint w = map.projection.forward(longitude, latitude);
        return map.view.worldToLogical(w.x, w.y);
    }

    TempDir work;
    ScriptedUi ui;
    Session session;
    MapSession map;
};

TEST_F(MapOnUtm, TheReadOutShowsThePointUnderTheMouse)
{
    EXPECT_EQ(readoutAt(map, logicalOf(-45.2541, -20.5123)), "LAT:-20 30 44.3  LONG:45 15 14.8 ");
    ASSERT_TRUE(map.view.zoomToBox({1000, 1000}, {9000, 7000}));
    EXPECT_EQ(readoutAt(map, logicalOf(-44.0101, -19.9123)), "LAT:-19 54 44.3  LONG:44 0 36.4 ");
    EXPECT_EQ(decimalDegreesAt(map, logicalOf(-44.0101, -19.9123)), "-44.0101 -19.9123");
}

TEST_F(MapOnUtm, TheSearchRectangleIsTheSameDraggedEitherWay)
{
    ASSERT_TRUE(map.view.zoomToBox({2000, 3000}, {20000, 15000}));
    const ExactLogicalPoint sw = logicalOf(-46.5, -22.25), ne = logicalOf(-43.75, -20.5);
    // Another pair of opposite corners of the same rectangle.
    const ExactLogicalPoint nw{sw.u, ne.v}, se{ne.u, sw.v};
    std::string first;
    for (auto [p0, p1] : {std::pair{sw, ne}, std::pair{ne, sw}, std::pair{nw, se}, std::pair{se, nw}}) {
        ASSERT_TRUE(writeSearchRectangle(session, map, p0, p1));
        const std::string text = readFile(work / "fcoord.tmp");
        if (first.empty())
            first = text;
        EXPECT_EQ(text, first);
    }
    // West and south from the lower-left corner, east and north from the
    // upper-right one, whichever corners were dragged.
    const auto box = readSearchBox(session);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->west, -46.5, 1e-6);
    EXPECT_NEAR(box->south, -22.25, 1e-6);
    EXPECT_NEAR(box->east, -43.75, 1e-6);
    EXPECT_NEAR(box->north, -20.5, 1e-6);
    EXPECT_EQ(first, "-46.500000 -22.250000 -43.750000 -20.500000");
}

TEST_F(MapOnUtm, ScaleTextsShowTheTruncatedDenominator)
{
    // Whatever the fit gave, "Informa Escala" sets the denominator exactly.
    ASSERT_TRUE(map.view.setScaleDenominator(250000));
    EXPECT_EQ(currentScaleText(map), "1 : 250000");
    EXPECT_EQ(scaleDenominatorText(map), "250000");
    ASSERT_TRUE(map.view.setScaleDenominator(3));
    EXPECT_EQ(scaleDenominatorText(map), "3");
    ASSERT_TRUE(map.view.setScaleDenominator(7.9));
    EXPECT_EQ(scaleDenominatorText(map), "7");
}

}  // namespace
}  // namespace tavu
