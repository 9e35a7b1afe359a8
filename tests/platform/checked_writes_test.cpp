#include "platform/replacement_file.h"
#include "platform/work_file_writer.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace tavu {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::readFile;
using test::TempDir;
using test::writeFile;

std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// A work file that cannot take what is written is told with its name and the
// system's reason, and put back: cut to what it held (appended to) or gone
// (written anew). One that fits is written whole.
TEST(CheckedWritesTest, AWorkFileThatFailsIsToldAndPutBack)
{
    TempDir dir;
    writeFile(dir / "respar.tmp", "antes");
    writeFile(dir / "pesq.atu", "antes");
    const std::string tooMuch(100, 'x');
    Written appended, replaced;
    {
        FileSizeLimit limit(64);
        WorkFileWriter partials(dir / "respar.tmp", WorkFileWriter::Mode::Append);
        EXPECT_TRUE(partials.write("         3 AGUA"));  // kept in its buffer
        partials.write(tooMuch);
        appended = partials.close();
        replaced = writeWorkFile(dir / "pesq.atu", tooMuch, WorkFileWriter::Mode::Replace);
    }
    ASSERT_FALSE(appended);
    EXPECT_EQ(appended.failure().file, "respar.tmp");
    EXPECT_EQ(appended.failure().cause, std::strerror(EFBIG));
    EXPECT_EQ(writeFailureText(appended.failure()),
              std::string("Nao foi possivel gravar o arquivo de trabalho respar.tmp: ") +
                  std::strerror(EFBIG));
    EXPECT_EQ(readFile(dir / "respar.tmp"), "antes");
    ASSERT_FALSE(replaced);
    EXPECT_FALSE(fs::exists(dir / "pesq.atu"));

    const Written nowhere =
        writeWorkFile(dir / "nada" / "restot.tmp", "x", WorkFileWriter::Mode::Append);
    ASSERT_FALSE(nowhere);
    EXPECT_EQ(nowhere.failure().cause, std::strerror(ENOENT));

    // Within the room there is: appended, or written anew, whole.
    const std::string large(200000, 'y');  // past the writer's buffer
    EXPECT_TRUE(writeWorkFile(dir / "respar.tmp", large, WorkFileWriter::Mode::Append));
    EXPECT_EQ(readFile(dir / "respar.tmp"), "antes" + large);
    EXPECT_TRUE(writeWorkFile(dir / "pesq.atu", "4 AGUA", WorkFileWriter::Mode::Replace));
    EXPECT_EQ(readFile(dir / "pesq.atu"), "4 AGUA");
}

// An output takes its name only when it is whole: one that ran out of room,
// or was given up, leaves the old file and no temporary one.
TEST(CheckedWritesTest, AnOutputIsThereWholeOrNotAtAll)
{
    TempDir dir;
    const fs::path target = dir / "mapa.txt";
    writeFile(target, "antigo");
    {
        FileSizeLimit limit(64);
        EXPECT_FALSE(writeWholeFile(target, std::string(100, 'x')));
    }
    {
        ReplacementFile abandoned(target);
        ASSERT_TRUE(abandoned);
        EXPECT_TRUE(abandoned.write("pela metade"));
        EXPECT_EQ(abandoned.temporary().parent_path(), dir.path()) << "beside the target";
    }
    EXPECT_EQ(readFile(target), "antigo");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"mapa.txt"});

    EXPECT_TRUE(writeWholeFile(target, "novo"));
    EXPECT_EQ(readFile(target), "novo");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"mapa.txt"});
}

}  // namespace
}  // namespace tavu
