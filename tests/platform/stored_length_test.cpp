#include "platform/stored_length.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;

TEST(StoredLength, RegularFilesTheirSizeOtherThingsNothing)
{
    TempDir dir;
    writeFile(dir / "empty", "");
    writeFile(dir / "ten", "0123456789");
    std::filesystem::create_directory(dir / "directory");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    EXPECT_EQ(storedLength(dir / "empty"), 0);
    EXPECT_EQ(storedLength(dir / "ten"), 10);
    // A FIFO with no writer would block an open that waits.
    for (const char* none : {"directory", "fifo", "missing"})
        EXPECT_FALSE(storedLength(dir / none)) << none;
}

TEST(StoredLength, ASparseFileHoldsWhatComesBeforeItsHole)
{
    TempDir dir;
    const auto path = dir / "sparse";
    writeFile(path, std::string(8192, 'x'));
    const std::uintmax_t claimed = std::uintmax_t{1} << 33;
    std::filesystem::resize_file(path, claimed);
    const auto length = storedLength(path);
    ASSERT_TRUE(length);
    if (static_cast<std::uintmax_t>(*length) == claimed)
        GTEST_SKIP() << "this file system keeps no holes";
    // The hole starts at a block boundary at or after the bytes written.
    EXPECT_GE(*length, 8192);
    EXPECT_LT(*length, std::int64_t{1} << 24);

    // Written again at its end, the file holds data after a hole: the hole
    // still ends what counts.
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "tail";
    }
    EXPECT_EQ(storedLength(path), length);
}

}  // namespace
}  // namespace tavu
