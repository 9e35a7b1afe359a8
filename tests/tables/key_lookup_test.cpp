#include "tables/key_lookup.h"

#include "medium/key_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;

KeyFiles keyFilesIn(const TempDir& dir, const std::string& name)
{
    return KeyFiles(ReadOnlyFile::open(dir / (name + ".pky")), ReadOnlyFile::open(dir / (name + ".key")));
}

KeyFiles written(const TempDir& dir, const std::vector<std::string>& keys, int type)
{
    std::string error;
    EXPECT_TRUE(medium::writeKeyFiles(dir.path(), "CAD", keys, type, error)) << error;
    return keyFilesIn(dir, "CAD");
}

TEST(KeyLookupTest, FindsTextKeysByTheirQuotedValues)
{
    TempDir dir;
    // Record order: ana, Bia, CARLOS, davi, Eva.
    const KeyFiles keys = written(dir, {"davi", "Bia", "Eva", "ana", "CARLOS"}, 12);
    ASSERT_EQ(keys.count(), 5);
    struct Case {
        const char* value;
        std::int32_t record;
    };
    const Case cases[] = {
        {"\"ana\"", 1}, {"\"BIA\"", 2}, {"\"carlos\"", 3}, {"\"Davi\"", 4}, {"\"Eva\"", 5},
        {"\"Fabio\"", -1}, {"\"\"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(recordOfKey(keys, c.value, 12), c.record);
    }
}

TEST(KeyLookupTest, FindsNumericKeysByTheIntegerPartOfTheirDifference)
{
    TempDir dir;
    const KeyFiles keys = written(dir, {"30", "10", "20.5", "40", "50"}, 4);
    EXPECT_EQ(recordOfKey(keys, "10", 4), 1);
    EXPECT_EQ(recordOfKey(keys, "20.5", 4), 2);
    EXPECT_EQ(recordOfKey(keys, "20", 4), 2);  // less than 1 apart compares equal
    EXPECT_EQ(recordOfKey(keys, "50", 4), 5);
    EXPECT_EQ(recordOfKey(keys, "35", 4), -1);
    EXPECT_EQ(recordOfKey(keys, "NULO", 4), -1);
}

// Text keys the binary search misses (a .key not in order) are looked for line by line.
TEST(KeyLookupTest, FallsBackToTheKeyLinesForText)
{
    TempDir dir;
    test::writeFile(dir / "CAD.key", "ZZ\r\n  AA\r\nMM\r\n");
    std::string offsets;
    for (char c : {0, 4, 10})
        offsets += std::string{c, 0, 0, 0};
    test::writeFile(dir / "CAD.pky", offsets);
    const KeyFiles keys = keyFilesIn(dir, "CAD");
    EXPECT_EQ(keys.keyOf(2), "  AA");
    EXPECT_EQ(recordOfKey(keys, "\"aa\"", 1), 2);
    EXPECT_EQ(recordOfKey(keys, "\"zz\"", 1), 1);
    EXPECT_EQ(recordOfKey(keys, "30", 4), -1);

    const KeyFiles none = keyFilesIn(dir, "falta");
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(recordOfKey(none, "\"AA\"", 1), -1);
}

// Each file is read whole: one larger than the limit, or no regular file,
// reads as empty instead of asking for its size in memory.
TEST(KeyLookupTest, KeyFilesBeyondTheLimitOrNotRegularReadAsEmpty)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(medium::writeKeyFiles(dir.path(), "CAD", {"1", "2"}, 4, error)) << error;
    test::writeSparseFile(dir / "BIG.pky", std::int64_t{3} << 30);
    test::writeSparseFile(dir / "BIG.key", KeyFiles::fileLimit + 1);
    const KeyFiles big(ReadOnlyFile::open(dir / "BIG.pky"), ReadOnlyFile::open(dir / "BIG.key"));
    EXPECT_EQ(big.count(), 0);
    EXPECT_EQ(big.lineEqualTo(""), -1);

    std::filesystem::create_directory(dir / "DIR.key");
    ASSERT_EQ(::mkfifo((dir / "DIR.pky").c_str(), 0644), 0);
    const KeyFiles strange(ReadOnlyFile::open(dir / "DIR.pky"),
                           ReadOnlyFile::open(dir / "DIR.key"));
    EXPECT_EQ(strange.count(), 0);

    const KeyFiles keysTooLarge(ReadOnlyFile::open(dir / "CAD.pky"),
                              ReadOnlyFile::open(dir / "BIG.key"));
    EXPECT_EQ(keysTooLarge.count(), 2);
    EXPECT_FALSE(keysTooLarge.keyOf(1)) << "no key text: .key was not read";
}

}  // namespace
}  // namespace tavu
