#include "textsearch/doc_list.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <random>
#include <string>

namespace tavu {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

DocList referenceIntersection(const DocList& a, const DocList& b)
{
    DocList out;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

DocList referenceUnion(const DocList& a, const DocList& b)
{
    DocList out;
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

DocList referenceDifference(const DocList& a, const DocList& b)
{
    DocList out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

DocList reference(MergeOp op, const DocList& a, const DocList& b)
{
    return op == MergeOp::Intersect ? referenceIntersection(a, b)
           : op == MergeOp::Unite   ? referenceUnion(a, b)
                                    : referenceDifference(a, b);
}

constexpr MergeOp allOps[] = {MergeOp::Intersect, MergeOp::Unite, MergeOp::Subtract};

const char* nameOf(MergeOp op)
{
    return op == MergeOp::Intersect ? "intersect" : op == MergeOp::Unite ? "unite" : "subtract";
}

// `count` distinct numbers from 1..range, ascending.
DocList randomList(std::mt19937& random, std::size_t count, std::int32_t range)
{
    DocList all(static_cast<std::size_t>(range));
    std::iota(all.begin(), all.end(), 1);
    DocList picked;
    std::sample(all.begin(), all.end(), std::back_inserter(picked), count, random);
    return picked;
}

TEST(DocListTest, IntersectionAndUnionOfSmallLists)
{
    struct Case {
        DocList a, b, both, either;
    };
    const Case cases[] = {
        {{}, {}, {}, {}},
        {{}, {1, 2, 3}, {}, {1, 2, 3}},
        {{4}, {}, {}, {4}},
        {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
        {{1, 3, 5}, {2, 4, 6}, {}, {1, 2, 3, 4, 5, 6}},
        {{1, 2, 3}, {7, 8, 9}, {}, {1, 2, 3, 7, 8, 9}},
        {{1, 5, 9, 12}, {5, 6, 12, 40}, {5, 12}, {1, 5, 6, 9, 12, 40}},
        {{2147483647}, {1, 2147483647}, {2147483647}, {1, 2147483647}},
        {{3}, {1, 2, 3, 4, 5}, {3}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intersectLists(c.a, c.b), c.both);
        EXPECT_EQ(intersectLists(c.b, c.a), c.both);
        EXPECT_EQ(uniteLists(c.a, c.b), c.either);
        EXPECT_EQ(uniteLists(c.b, c.a), c.either);
    }
}

TEST(DocListTest, MergesAgreeWithAReferenceMergeOnRandomLists)
{
    std::mt19937 random(20240611);
    struct Sizes {
        std::size_t a, b;
        std::int32_t range;
    };
    // Similar sizes take the two-ended merge; a ratio beyond 32 gallops.
    const Sizes sizes[] = {
        {1, 1, 3},       {2, 3, 6},        {5, 7, 12},       {40, 40, 60},
        {100, 90, 150},  {1000, 1000, 5000}, {3000, 200, 4000}, {10, 1000, 2000},
        {1, 5000, 6000}, {7, 5000, 5000},  {50, 20000, 40000}, {20000, 20000, 20000},
    };
    for (const Sizes& s : sizes) {
        for (int round = 0; round < 20; ++round) {
            DocList a = randomList(random, s.a, s.range);
            DocList b = randomList(random, s.b, s.range);
            ASSERT_EQ(intersectLists(a, b), referenceIntersection(a, b))
                << s.a << " and " << s.b << " of " << s.range;
            ASSERT_EQ(uniteLists(a, b), referenceUnion(a, b))
                << s.a << " and " << s.b << " of " << s.range;
            ASSERT_EQ(subtractLists(a, b), referenceDifference(a, b))
                << s.a << " and " << s.b << " of " << s.range;
            ASSERT_EQ(subtractLists(b, a), referenceDifference(b, a))
                << s.b << " and " << s.a << " of " << s.range;
        }
    }
    // Every small pair of sizes, where the two ends of a merge meet.
    for (std::size_t na = 0; na < 12; ++na) {
        for (std::size_t nb = 0; nb < 12; ++nb) {
            for (int round = 0; round < 10; ++round) {
                DocList a = randomList(random, na, 16);
                DocList b = randomList(random, nb, 16);
                ASSERT_EQ(intersectLists(a, b), referenceIntersection(a, b));
                ASSERT_EQ(uniteLists(a, b), referenceUnion(a, b));
            }
        }
    }
}

// Both forms of the linear merge against a reference on the edges of eight
// numbers a step (lists of 0 to 40, shorter than a block, a block and a
// number), equal, disjoint, nested and interleaved lists, the ends of the
// number range, and random lists of every density.
TEST(DocListTest, VectorAndScalarMergesGiveTheSameNumbers)
{
    std::vector<std::pair<DocList, DocList>> pairs;
    auto range = [](std::int64_t first, std::int32_t count, std::int32_t step = 1) {
        DocList list;
        for (std::int32_t i = 0; i < count; ++i)
            list.push_back(static_cast<std::int32_t>(first + std::int64_t{i} * step));
        return list;
    };
    constexpr std::int64_t top = 2147483647, bottom = -top - 1;
    for (std::int32_t n : {0, 1, 7, 8, 9, 16, 17, 40}) {
        pairs.push_back({range(1, n), range(1, n)});                // equal
        pairs.push_back({range(1, n), range(1000, n)});             // disjoint, a first
        pairs.push_back({range(1000, n), range(1, n)});             // disjoint, b first
        pairs.push_back({range(1, n, 2), range(2, n, 2)});          // interleaved
        pairs.push_back({range(10, n), range(1, 3 * n + 20)});      // a inside b
        pairs.push_back({range(1, 3 * n + 20), range(10, n)});      // b inside a
        pairs.push_back({range(top - n + 1, n), range(top - 2 * n + 1, 2 * n)});
        pairs.push_back({range(bottom, n, 3), range(bottom, n, 2)});
    }
    std::mt19937 random(99);
    for (std::size_t na : {5u, 8u, 31u, 64u, 1000u})
        for (std::size_t nb : {3u, 8u, 33u, 64u, 1000u})
            for (std::int32_t spread : {1, 2, 10})
                for (int round = 0; round < 4; ++round) {
                    const auto wide = static_cast<std::int32_t>(std::max(na, nb)) * spread + 16;
                    pairs.push_back({randomList(random, na, wide), randomList(random, nb, wide)});
                }

    const bool vectors = kernelAvailable(MergeKernel::Avx2);
    for (const auto& [a, b] : pairs)
        for (MergeOp op : allOps) {
            const DocList expected = reference(op, a, b);
            ASSERT_EQ(linearMerge(op, a, b, MergeKernel::Scalar), expected)
                << nameOf(op) << " scalar, " << a.size() << " and " << b.size();
            if (vectors) {
                ASSERT_EQ(linearMerge(op, a, b, MergeKernel::Avx2), expected)
                    << nameOf(op) << " vectors, " << a.size() << " and " << b.size();
            }
        }
    if (!vectors)
        GTEST_SKIP() << "this processor has no AVX2: only the scalar form was checked";
}

TEST(DocListTest, ComplementIsEveryOtherDocumentOfTheBase)
{
    struct Case {
        DocList list;
        std::int32_t total;
        DocList complement;
    };
    const Case cases[] = {
        {{}, 5, {1, 2, 3, 4, 5}},
        {{1, 2, 3, 4, 5}, 5, {}},
        {{2, 4}, 5, {1, 3, 5}},
        {{1, 5}, 5, {2, 3, 4}},
        {{}, 0, {}},
        {{3}, 0, {}},
        {{3, 9, 12}, 6, {1, 2, 4, 5, 6}},  // numbers past the total are no documents
        {{-4, 0, 2}, 3, {1, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(complementList(c.list, c.total), c.complement);

    std::mt19937 random(7);
    DocList list = randomList(random, 300, 1000);
    DocList complement = complementList(list, 1000);
    EXPECT_EQ(complement.size(), 700u);
    EXPECT_TRUE(intersectLists(list, complement).empty());
    EXPECT_EQ(uniteLists(list, complement), complementList({}, 1000));
}

TEST(DocListTest, ListFileIsTheCountThenTheNumbers)
{
    TempDir dir;
    ASSERT_TRUE(writeListFile(dir / "f21.tmp", {1, 258, 70000}));
    EXPECT_EQ(readFile(dir / "f21.tmp"), std::string("\3\0\0\0"
                                                     "\1\0\0\0"
                                                     "\2\1\0\0"
                                                     "\x70\x11\1\0",
                                                     16));

    ASSERT_TRUE(writeListFile(dir / "empty.tmp", {}));
    EXPECT_EQ(readFile(dir / "empty.tmp"), std::string(4, '\0'));
    EXPECT_FALSE(writeListFile(dir / "no/such/dir.tmp", {1}));
}

}  // namespace
}  // namespace tavu
