#include "platform/binary_io.h"
#include "platform/drive_map.h"
#include "platform/read_only_file.h"
#include "platform/text_reader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace tavu {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeFile;

const char* nameOf(OpenRefusal refusal)
{
    switch (refusal) {
    case OpenRefusal::None: return "opened";
    case OpenRefusal::Missing: return "missing";
    case OpenRefusal::BadName: return "bad name";
    case OpenRefusal::OutsideDrive: return "outside the drive";
    case OpenRefusal::NotRegular: return "not a regular file";
    case OpenRefusal::Unreadable: return "unreadable";
    }
    return "?";
}

// A name holding NULs, as a catalogue line can give it.
template <std::size_t N>
std::string withNuls(const char (&text)[N])
{
    return std::string(text, N - 1);
}

// Drive E is `root/medium`; beside it lies a directory the medium must not reach.
class MediumOpenTest : public ::testing::Test {
protected:
    MediumOpenTest()
    {
        drives.add('E', root / "medium");
        writeFile(root / "medium/tavu/lorno/bases.inf", "Geologia\n");
        writeFile(root / "medium/tavu/lorno/GE", "what a name cut at its NUL would open\n");
        writeFile(root / "outside/passwd", "root:x:0:0\n");
        fs::create_directories(root / "medium/tavu/lorno/GEOL");
        EXPECT_EQ(::mkfifo((root / "medium/tavu/lorno/GEOL/GEOL.dsc").c_str(), 0644), 0);
        const fs::path lorno = root / "medium/tavu/lorno";
        fs::create_symlink("bases.inf", lorno / "alias.inf");
        fs::create_symlink("../lorno", lorno / "again");
        fs::create_symlink("GEOL/GEOL.dsc", lorno / "pipe.inf");
        fs::create_symlink(root / "outside/passwd", lorno / "senhas.inf");
        fs::create_symlink("../../../outside", lorno / "fora");
        fs::create_symlink("/dev/null", lorno / "GEOL/GEOL.pnt");
        fs::create_symlink("nowhere", lorno / "broken.inf");
    }

    TempDir root;
    DriveMap drives;
};

TEST_F(MediumOpenTest, OnlyRegularFilesInsideTheDriveOpen)
{
    struct Case {
        std::string path;
        OpenRefusal refusal;
        bool resolves;  // whether the name leads to something inside the drive
    } cases[] = {
        {"E:\\tavu\\lorno\\bases.inf", OpenRefusal::None, true},
        {"E:\\TAVU\\LORNO\\BASES.INF", OpenRefusal::None, true},
        {"E:\\tavu\\lorno\\alias.inf", OpenRefusal::None, true},          // a link inside
        {"E:\\tavu\\lorno\\again\\bases.inf", OpenRefusal::None, true},   // a directory link inside
        {"E:\\tavu\\lorno", OpenRefusal::NotRegular, true},
        {"E:\\tavu\\lorno\\GEOL\\GEOL.dsc", OpenRefusal::NotRegular, true},  // a FIFO
        {"E:\\tavu\\lorno\\pipe.inf", OpenRefusal::NotRegular, true},     // a link to the FIFO
        {"E:\\tavu\\lorno\\GEOL\\GEOL.pnt", OpenRefusal::OutsideDrive, false},  // to a device
        {"E:\\tavu\\lorno\\senhas.inf", OpenRefusal::OutsideDrive, false},
        {"E:\\tavu\\lorno\\fora\\passwd", OpenRefusal::OutsideDrive, false},
        {"E:\\tavu\\lorno\\broken.inf", OpenRefusal::Missing, false},
        {"E:\\tavu\\lorno\\absent.inf", OpenRefusal::Missing, false},
        {"E:\\tavu\\..\\..\\outside\\passwd", OpenRefusal::Missing, false},
        {"F:\\tavu\\lorno\\bases.inf", OpenRefusal::Missing, false},
        // Cut at the NUL, these would name the file GE and the directory lorno.
        {withNuls("E:\\tavu\\lorno\\GE\0L\\GE\0L.dsc"), OpenRefusal::BadName, false},
        {withNuls("E:\\tavu\\lorno\\\0\0\0\0\\\0\0\0\0.dsc"), OpenRefusal::BadName, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.c_str()) + (c.path.find('\0') != std::string::npos
                                                        ? " (with a NUL)"
                                                        : ""));
        ReadOnlyFile file = drives.openFile(c.path);
        EXPECT_STREQ(nameOf(file.refusal()), nameOf(c.refusal));
        EXPECT_EQ(file.isOpen(), c.refusal == OpenRefusal::None);
        EXPECT_EQ(drives.exists(c.path), c.resolves);
        if (file.isOpen()) {
            std::string text(static_cast<std::size_t>(file.size()), '\0');
            EXPECT_TRUE(file.readAt(0, text.data(), text.size()));
            EXPECT_EQ(text, "Geologia\n");
        }
    }
}

TEST_F(MediumOpenTest, ALinkPutOnTheWayAfterTheNameWasFoundIsRefused)
{
    // As if a directory on the way had become a link between the look and the
    // open: the canonical name is walked component by component.
    const fs::path medium = fs::canonical(root / "medium");
    EXPECT_TRUE(ReadOnlyFile::openBeneath(medium, "tavu/lorno/bases.inf").isOpen());
    EXPECT_EQ(ReadOnlyFile::openBeneath(medium, "tavu/lorno/again/bases.inf").refusal(),
              OpenRefusal::OutsideDrive);
    EXPECT_EQ(ReadOnlyFile::openBeneath(medium, "tavu/lorno/alias.inf").refusal(),
              OpenRefusal::OutsideDrive);
    EXPECT_EQ(ReadOnlyFile::openBeneath(medium, "tavu/lorno/bases.inf/x").refusal(),
              OpenRefusal::Missing);
}

TEST_F(MediumOpenTest, WorkFilesFollowLinksButStillOpenOnlyRegularFiles)
{
    const fs::path lorno = root / "medium/tavu/lorno";
    EXPECT_TRUE(ReadOnlyFile::open(lorno / "senhas.inf").isOpen());
    EXPECT_EQ(ReadOnlyFile::open(lorno / "GEOL").refusal(), OpenRefusal::NotRegular);
    EXPECT_EQ(ReadOnlyFile::open(lorno / "GEOL/GEOL.dsc").refusal(), OpenRefusal::NotRegular);
    EXPECT_EQ(ReadOnlyFile::open(lorno / "GEOL/GEOL.pnt").refusal(), OpenRefusal::NotRegular);
    EXPECT_EQ(ReadOnlyFile::open(lorno / "absent").refusal(), OpenRefusal::Missing);
    EXPECT_EQ(ReadOnlyFile::open(withNuls("a\0b")).refusal(), OpenRefusal::BadName);
}

TEST_F(MediumOpenTest, AMediumTextFileLargerThanItsLimitIsNotRead)
{
    test::writeSparseFile(root / "medium/tavu/lorno/tabelas.inf", TextReader::mediumLimit + 1);
    EXPECT_TRUE(drives.openFile("E:\\tavu\\lorno\\tabelas.inf").isOpen());
    EXPECT_FALSE(TextReader::open(drives, "E:\\tavu\\lorno\\tabelas.inf"));
    test::writeSparseFile(root / "medium/tavu/lorno/tabelas.inf", TextReader::mediumLimit);
    EXPECT_TRUE(TextReader::open(drives, "E:\\tavu\\lorno\\tabelas.inf"));
}

TEST(BinaryReaderTest, ReadsThroughItsBufferAndNeverPastTheSizeItOpenedWith)
{
    TempDir dir;
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    writeFile(dir / "f.bin", bytes);
    BinaryReader in(dir / "f.bin");
    ASSERT_TRUE(in.isOpen());
    // The file grows after it was opened: the reader keeps the size it saw.
    writeFile(dir / "f.bin", bytes + "more");
    EXPECT_EQ(in.size(), 200000);

    struct Read {
        std::int64_t at;
        std::size_t count;
        bool ok;
    } reads[] = {
        {0, 10, true},           // fills the buffer
        {65530, 12, true},       // across the buffer's end
        {5, 3, true},            // back inside an earlier stretch
        {100000, 70000, true},   // larger than the buffer: read straight
        {199990, 10, true},      // the last bytes
        {199990, 11, false},     // one past the end
        {200000, 0, true},
        {300000, 1, false},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.at);
        ASSERT_TRUE(in.seek(r.at));
        std::string out(r.count, '\0');
        EXPECT_EQ(in.bytes(out.data(), out.size()), r.ok);
        if (r.ok) {
            EXPECT_EQ(out, bytes.substr(static_cast<std::size_t>(r.at), r.count));
            EXPECT_EQ(in.position(), r.at + static_cast<std::int64_t>(r.count));
        } else {
            EXPECT_EQ(in.position(), r.at) << "a refused read leaves the position";
        }
    }
    ASSERT_TRUE(in.seek(199996));
    EXPECT_EQ(in.remaining(), 4);
    std::vector<std::int32_t> numbers;
    EXPECT_FALSE(in.i32s(numbers, 2));
    EXPECT_TRUE(in.i32s(numbers, 1));
    EXPECT_FALSE(in.seek(-1));
    EXPECT_FALSE(BinaryReader().bytes(nullptr, 0));
}

// A file kept open tells, by one fstat, whether it is still the file opened.
TEST(ReadOnlyFileTest, AKeptFileTellsWhetherItChangedSinceItWasOpened)
{
    struct Case {
        const char* change;
        void (*apply)(const fs::path&);
        bool unchanged;
    };
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}, true},
        {"appended", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "more"; }, false},
        {"touched",
         [](const fs::path& p) {
             fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5));
         },
         false},
        {"removed", [](const fs::path& p) { fs::remove(p); }, false},
        {"replaced",
         [](const fs::path& p) {
             writeFile(p.string() + ".new", "text");
             fs::rename(p.string() + ".new", p);
         },
         false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir / "base.sho", "text");
        ReadOnlyFile file = ReadOnlyFile::open(dir / "base.sho");
        ASSERT_TRUE(file.isOpen());
        c.apply(dir / "base.sho");
        EXPECT_EQ(file.unchanged(), c.unchanged) << c.change;
    }
    EXPECT_FALSE(ReadOnlyFile().unchanged());
}

TEST(ReadOnlyFileTest, ASparseFileHoldsWhatComesBeforeItsHole)
{
    TempDir dir;
    const auto path = dir / "sparse";
    writeFile(path, std::string(8192, 'x'));
    EXPECT_EQ(ReadOnlyFile::open(path).storedLength(), 8192);
    const std::uintmax_t claimed = std::uintmax_t{1} << 33;
    fs::resize_file(path, claimed);
    const auto length = ReadOnlyFile::open(path).storedLength();
    if (static_cast<std::uintmax_t>(length) == claimed)
        GTEST_SKIP() << "this file system keeps no holes";
    // The hole starts at a block boundary at or after the bytes written.
    EXPECT_GE(length, 8192);
    EXPECT_LT(length, std::int64_t{1} << 24);

    // Written again at its end, the file holds data after a hole: the hole
    // still ends what counts.
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "tail";
    }
    EXPECT_EQ(ReadOnlyFile::open(path).storedLength(), length);
    EXPECT_EQ(ReadOnlyFile().storedLength(), 0);
}

}  // namespace
}  // namespace tavu
