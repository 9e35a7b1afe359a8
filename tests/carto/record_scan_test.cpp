#include "carto/record_scan.h"

#include "platform/binary_io.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;

// Elements pass the test when their first vertex lies east of 0.
bool eastern(const GeoElement& element)
{
    return !element.vertices.empty() && element.vertices.front().lon > 0;
}

// Appends an element and returns its position (from 1).
std::int32_t element(BinaryWriter& out, char kind, std::int32_t count,
                     const std::vector<GeoPoint>& vertices)
{
    const auto position = static_cast<std::int32_t>(out.data().size()) + 1;
    out.bytes({&kind, 1});
    out.i32(count);
    for (const GeoPoint& v : vertices) {
        out.f64(v.lon);
        out.f64(v.lat);
    }
    return position;
}

std::vector<bool> scanAll(BinaryReader& cor, const std::vector<RecordLocation>& records,
                          std::int64_t* elementsRead = nullptr)
{
    RecordScan scan(cor, [&records] { return recordStartsOf(records); }, eastern);
    std::vector<bool> found;
    for (const RecordLocation& r : records)
        found.push_back(scan.found(r));
    if (elementsRead)
        *elementsRead = scan.elementsRead();
    return found;
}

TEST(RecordScan, RecordsSharingALargeOrLyingElementReadEachElementAtMostTwice)
{
    TempDir dir;
    BinaryWriter cor;
    // A polygon whose count runs far past the end, then a western line of
    // 2000 vertices and an eastern point after it.
    const std::int32_t lying = element(cor, 'P', 100'000'000, {});
    const std::int32_t line = element(cor, 'L', 2000, std::vector<GeoPoint>(2000, {-10, -10}));
    const std::int32_t point = element(cor, 'M', 1, {{10, 10}});
    ASSERT_TRUE(cor.writeTo(dir / "a.cor"));
    BinaryReader file(dir / "a.cor");

    const struct {
        RecordLocation location;
        bool found;
    } kinds[] = {
        {{lying, 1}, false},  // the lie ends the record
        {{line, 1}, false},   // the line alone is western
        {{line, 2}, true},    // the point follows it
        {{lying, 3}, false},  // the lie comes before anything else
        {{point, 1}, true},
    };
    std::vector<RecordLocation> records;
    std::vector<bool> expected;
    for (int copy = 0; copy < 1000; ++copy)
        for (const auto& k : kinds) {
            records.push_back(k.location);
            expected.push_back(k.found);
        }

    std::int64_t read = 0;
    EXPECT_EQ(scanAll(file, records, &read), expected);
    EXPECT_LE(read, 2 * 3);
}

// Records of one point each whose element counts say far more, as a damaged
// .pnt might: each runs on into the records after it. Every point is still
// read at most twice, whether the first to pass is near or never comes, and
// whether the records come in the order of their points or the other way.
TEST(RecordScan, CountsRunningIntoTheRecordsAfterReadEachElementAtMostTwice)
{
    constexpr int points = 5000;
    for (auto [every, backwards] : {std::pair{0, false}, {97, false}, {0, true}, {97, true}}) {
        SCOPED_TRACE(testing::Message() << every << (backwards ? " backwards" : ""));
        TempDir dir;
        BinaryWriter cor;
        std::vector<RecordLocation> records;
        std::vector<bool> passes;
        for (int i = 0; i < points; ++i) {
            const bool east = every > 0 && i % every == every - 1;
            records.push_back({element(cor, 'M', 1, {{east ? 1.0 : -1.0, 0}}), 32767});
            passes.push_back(east);
        }
        ASSERT_TRUE(cor.writeTo(dir / "a.cor"));
        BinaryReader file(dir / "a.cor");
        // A record is found when a passing point comes at or after its own.
        std::vector<bool> expected(points);
        bool ahead = false;
        for (int i = points - 1; i >= 0; --i)
            expected[i] = ahead = ahead || passes[i];

        if (backwards) {
            std::reverse(records.begin(), records.end());
            std::reverse(expected.begin(), expected.end());
        }

        std::int64_t read = 0;
        EXPECT_EQ(scanAll(file, records, &read), expected);
        EXPECT_LE(read, 2 * (points + 1));
    }
}

// Records over a chain of elements, in any order and sharing their starts,
// answer what reading each record's elements from its position says.
TEST(RecordScan, AnswersAsFollowingEachRecordsElements)
{
    std::mt19937 random(7);
    TempDir dir;
    BinaryWriter cor;
    std::vector<std::int32_t> positions;
    std::vector<bool> passes;
    for (int i = 0; i < 300; ++i) {
        const int shape = static_cast<int>(random() % 5);
        const double lon = random() % 4 == 0 ? 5.0 : -5.0;
        const std::vector<GeoPoint> two{{lon, 1}, {lon + 1, 2}};
        switch (shape) {
        case 0: positions.push_back(element(cor, 'M', 1, {{lon, 1}})); break;
        case 1: positions.push_back(element(cor, 'L', 2, two)); break;
        case 2: positions.push_back(element(cor, 'P', 2, two)); break;
        case 3: positions.push_back(element(cor, 'L', 0, {})); break;  // no vertex: never passes
        default: positions.push_back(element(cor, 'M', -4, {})); break;
        }
        passes.push_back(shape < 3 && lon > 0);
    }
    // The chain ends in an element of no known kind.
    const std::int32_t damaged = element(cor, 'Q', 1, {{5, 5}});
    ASSERT_TRUE(cor.writeTo(dir / "a.cor"));
    BinaryReader file(dir / "a.cor");

    std::vector<RecordLocation> records;
    std::vector<bool> expected;
    for (int r = 0; r < 3000; ++r) {
        const std::size_t start = random() % (positions.size() + 1);
        const auto elements = static_cast<std::int16_t>(static_cast<int>(random() % 40) - 2);
        const std::int32_t position = start < positions.size() ? positions[start] : damaged;
        records.push_back({position, elements});
        const std::size_t last = start + static_cast<std::size_t>(std::max<int>(elements, 0));
        bool found = false;
        for (std::size_t j = start; j < positions.size() && j < last && !found; ++j)
            found = passes[j];
        expected.push_back(found);
    }
    // Positions without geometry, and past the end.
    const std::int32_t end = static_cast<std::int32_t>(cor.data().size()) + 1;
    for (RecordLocation none : {RecordLocation{0, 3}, RecordLocation{-8, 3},
                                RecordLocation{end, 1}, RecordLocation{end + 100, 1}}) {
        records.push_back(none);
        expected.push_back(false);
    }
    // The same records read in order once more, now all known.
    const std::size_t once = records.size();
    for (std::size_t i = 0; i < once; ++i) {
        records.push_back(records[i]);
        expected.push_back(expected[i]);
    }
    EXPECT_EQ(scanAll(file, records), expected);
    // Laid one after another, the same elements are read straight on.
    std::vector<RecordLocation> inOrder;
    std::vector<bool> eachFound;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        inOrder.push_back({positions[i], 1});
        eachFound.push_back(passes[i]);
    }
    std::int64_t read = 0;
    EXPECT_EQ(scanAll(file, inOrder, &read), eachFound);
    EXPECT_EQ(read, static_cast<std::int64_t>(positions.size()));
}

}  // namespace
}  // namespace tavu
