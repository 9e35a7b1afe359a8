#include "medium/geometry_writer.h"
#include "support/le_bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tavu::medium {
namespace {

using test::readFile;
using test::TempDir;

using Bytes = test::LeBytes;

// An element of .cor: kind, vertex count, longitude/latitude pairs.
Bytes& element(Bytes& out, char kind, const std::vector<Vertex>& vertices)
{
    out.raw(std::string(1, kind)).i32(static_cast<std::int64_t>(vertices.size()));
    for (const auto& v : vertices)
        out.f64(v.lon).f64(v.lat);
    return out;
}

const Vertex P{-43.5, -22.25}, Q{-43.0, -22.25}, R{-43.0, -22.0};
const Vertex S{-43.4, -22.2}, T{-43.1, -22.2}, U{-43.1, -22.1};

TEST(GeometryWriterTest, WritesPointsLinesAndRingsAfterOneAnother)
{
    TempDir dir;
    GeometryWriter writer(dir.path(), "TEST");
    std::string error;
    ASSERT_TRUE(writer.add({{ElementKind::Point, {{P}}}}, error)) << error;
    ASSERT_TRUE(writer.add({}, error)) << error;
    // The outer ring comes open, the hole already closed: both end closed.
    ASSERT_TRUE(writer.add(
        {{ElementKind::Line, {{P, Q, R}}}, {ElementKind::Polygon, {{P, Q, R}, {S, T, U, S}}}},
        error))
        << error;
    ASSERT_TRUE(writer.close(error)) << error;

    Bytes cor;
    element(cor, 'M', {P});
    const auto third = static_cast<std::uint32_t>(cor.data.size() + 1);
    EXPECT_EQ(third, 22u);
    element(element(cor, 'L', {P, Q, R}), 'P', {P, Q, R, P, S, T, U, S});
    EXPECT_EQ(readFile(dir / "TEST.cor"), cor.data);
    // A record without geometry has position 0 and no elements.
    EXPECT_EQ(readFile(dir / "TEST.pnt"),
              Bytes{}.i32(1).i16(1).i32(0).i16(0).i32(third).i16(2).data);
}

TEST(GeometryWriterTest, RefusesElementsReadersWouldTakeOtherwise)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        GeometryElement element;
        const char* reason;
    } cases[] = {
        {{ElementKind::Point, {{P, Q}}}, "one vertex"},
        {{ElementKind::Point, {}}, "one vertex"},
        {{ElementKind::Line, {{P}}}, "two or more"},
        {{ElementKind::Line, {{P, Q}, {R, S}}}, "two or more"},
        {{ElementKind::Polygon, {}}, "at least one ring"},
        {{ElementKind::Polygon, {{P, Q, P}}}, "three vertices"},
        {{ElementKind::Polygon, {{P, Q, R}, {S, T}}}, "three vertices"},
        // Readers would end the ring at the second P and start another at R.
        {{ElementKind::Polygon, {{P, Q, P, R}}}, "before its end"},
        {{ElementKind::Point, {{{181, 0}}}}, "outside"},
        {{ElementKind::Line, {{P, {0, -90.5}}}}, "outside"},
        {{ElementKind::Point, {{{nan, 0}}}}, "outside"},
    };
    TempDir dir;
    GeometryWriter writer(dir.path(), "TEST");
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(writer.add({c.element}, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(
        writer.add(std::vector<GeometryElement>(32768, {ElementKind::Point, {{P}}}), error));
    EXPECT_NE(error.find("32767"), std::string::npos) << error;

    ASSERT_TRUE(writer.add({{ElementKind::Point, {{{180, -90}}}}}, error)) << error;
    ASSERT_TRUE(writer.close(error));
    EXPECT_EQ(readFile(dir / "TEST.pnt"), Bytes{}.i32(1).i16(1).data)
        << "refused records leave nothing";
}

}  // namespace
}  // namespace tavu::medium
