#include "medium/feature_writer.h"
#include "support/le_bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tavu::medium {
namespace {

using test::LeBytes;
using test::readFile;
using test::TempDir;

// One entity: identifier, key in a 24-byte NUL-padded field, point count, points.
LeBytes& entity(LeBytes& out, std::int32_t id, const std::string& key,
                const std::vector<Vertex>& points)
{
    out.i32(id).raw(key).raw(std::string(24 - key.size(), '\0'));
    out.i32(static_cast<std::int64_t>(points.size()));
    for (const auto& p : points)
        out.f64(p.lon).f64(p.lat);
    return out;
}

const Vertex P{-43.5, -22.25}, Q{-43.0, -22.25}, R{-43.0, -22.0};
const Vertex S{-43.4, -22.2}, T{-43.1, -22.2}, U{-43.1, -22.1};

TEST(FeatureWriterTest, WritesEntitiesOneAfterAnotherWithTheirRingsAsGiven)
{
    TempDir dir;
    FeatureWriter out(dir / "a.pol");
    std::string error;
    ASSERT_TRUE(out.addLine(7, "RIO", {P, Q, R}, error)) << error;
    // Readers skip these, the format holds them.
    ASSERT_TRUE(out.addLine(8, "UM", {P}, error)) << error;
    ASSERT_TRUE(out.addLine(9, "", {}, error)) << error;
    // An outer ring closed, a last one left open: written exactly as given.
    ASSERT_TRUE(out.addPolygon(-1, std::string(23, 'k'), {{P, Q, R, P}, {S, T, U}}, error))
        << error;
    ASSERT_TRUE(out.close(error)) << error;

    LeBytes expected;
    entity(expected, 7, "RIO", {P, Q, R});
    EXPECT_EQ(expected.data.size(), 32u + 48u);
    entity(expected, 8, "UM", {P});
    entity(expected, 9, "", {});
    entity(expected, -1, std::string(23, 'k'), {P, Q, R, P, S, T, U});
    EXPECT_EQ(readFile(dir / "a.pol"), expected.data);
}

TEST(FeatureWriterTest, RefusesEntitiesReadersWouldCutOrSplitOtherwise)
{
    const std::vector<Vertex> limit(featurePointLimit, P);
    std::vector<Vertex> over = limit;
    over.push_back(Q);
    std::vector<Vertex> half(featurePointLimit / 2, Q);
    half.front() = half.back() = P;
    const std::vector<std::vector<Vertex>> tooManyRings(polygonRingLimit + 1, {P, Q, R, P});
    const double nan = std::numeric_limits<double>::quiet_NaN();

    TempDir dir;
    FeatureWriter out(dir / "bad.lin");
    std::string error;
    auto refusedLine = [&](const std::string& key, const std::vector<Vertex>& points,
                           const char* reason) {
        EXPECT_FALSE(out.addLine(1, key, points, error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    };
    auto refusedPolygon = [&](const std::vector<std::vector<Vertex>>& rings, const char* reason) {
        EXPECT_FALSE(out.addPolygon(1, "K", rings, error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    };
    refusedLine(std::string(24, 'k'), {P, Q}, "longer than 23");
    refusedLine(std::string("a\0b", 3), {P, Q}, "NUL");
    refusedLine("K", over, "20001 points");
    // Longitudes of 0..360 must have been brought to -180..180.
    refusedLine("K", {P, {311.9, -25.3}}, "outside");
    refusedLine("K", {P, {nan, 0}}, "outside");
    refusedLine("K", {P, {0, 90.5}}, "outside");
    refusedPolygon({half, half, {P, Q}}, "20002 points");
    refusedPolygon(tooManyRings, "1000 rings");
    refusedPolygon({{P, Q, R}, {S, T, U}}, "does not end with its first point");
    refusedPolygon({{P}, {S, T, U}}, "does not end with its first point");
    refusedPolygon({{P, Q, P, R, P}}, "before its end");
    refusedPolygon({{S, T, U, S}, {P, Q, P, R}}, "before its end");
    refusedPolygon({{S, T, U, S}, {}}, "empty ring");
    ASSERT_TRUE(out.close(error)) << error;
    EXPECT_EQ(readFile(dir / "bad.lin"), "") << "refused entities leave nothing";

    // At the limits.
    FeatureWriter ok(dir / "ok.pol");
    EXPECT_TRUE(ok.addLine(1, "K", limit, error)) << error;
    EXPECT_TRUE(ok.addPolygon(
        2, "K", std::vector<std::vector<Vertex>>(polygonRingLimit, {P, Q, R, P}), error))
        << error;
    ASSERT_TRUE(ok.close(error)) << error;
    EXPECT_EQ(readFile(dir / "ok.pol").size(),
              2 * 32 + 16 * (featurePointLimit + 4 * polygonRingLimit));
}

}  // namespace
}  // namespace tavu::medium
