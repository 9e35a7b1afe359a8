#include "medium/palette_writer.h"
#include "platform/recording_surface.h"
#include "studyarea/palette_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;

// Through the medium's palette writer.
bool writePal(const std::filesystem::path& file, const std::vector<PaletteRecord>& records)
{
    std::vector<medium::PaletteRecord> out;
    for (const PaletteRecord& r : records)
        out.push_back({r.index, {r.colour.red, r.colour.green, r.colour.blue}});
    std::string error;
    return medium::writePalette(file, out, error);
}

std::vector<int> differingEntries(const Palette& a, const Palette& b)
{
    std::vector<int> out;
    for (int i = 0; i < 256; ++i)
        if (a[i] != b[i])
            out.push_back(i);
    return out;
}

TEST(PaletteFileTest, RecordsSetTheirEntriesOverTheSystemPalette)
{
    TempDir dir;
    ASSERT_TRUE(writePal(dir / "one.pal", {{1, {255, 0, 0}}}));
    auto one = readPalette(dir / "one.pal");
    ASSERT_TRUE(one);
    EXPECT_EQ(differingEntries(*one, systemPalette()), std::vector<int>{1});
    EXPECT_EQ((*one)[1], (Rgb{255, 0, 0}));

    // The same records in descending order build the same palette; a later
    // record for an index wins.
    std::vector<PaletteRecord> records;
    for (int i = 0; i < 256; ++i)
        records.push_back({i, {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)}});
    std::vector<PaletteRecord> descending(records.rbegin(), records.rend());
    descending.push_back({7, {1, 2, 3}});
    records.push_back({7, {1, 2, 3}});
    ASSERT_TRUE(writePal(dir / "up.pal", records));
    ASSERT_TRUE(writePal(dir / "down.pal", descending));
    auto up = readPalette(dir / "up.pal");
    auto down = readPalette(dir / "down.pal");
    ASSERT_TRUE(up && down);
    EXPECT_EQ(*up, *down);
    EXPECT_EQ((*up)[7], (Rgb{1, 2, 3}));
    EXPECT_EQ((*up)[200], (Rgb{200, 55, 100}));
}

TEST(PaletteFileTest, DamagedRecordsAreSkippedOrEndTheReading)
{
    TempDir dir;
    struct Case {
        std::string what;
        std::string text;
        std::vector<int> changed;
    } cases[] = {
        {"index past 255", "256 1 1 1\n3 9 9 9\n", {3}},
        {"negative index", "-1 1 1 1\n3 9 9 9\n", {3}},
        {"intensity past 255", "4 300 0 0\n3 9 9 9\n", {3}},
        {"huge number", "99999999999999999999999 0 0 0\n3 9 9 9\n", {3}},
        {"not a number: reading ends", "3 9 9 9\n5 x 0 0\n6 9 9 9\n", {3}},
        {"cut short: reading ends", "3 9 9 9\n6 9 9", {3}},
        {"records across lines, CR LF", "3 9\r\n 9 9 6\t9 9 9\r\n", {3, 6}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir / "p.pal", c.text);
        auto palette = readPalette(dir / "p.pal");
        ASSERT_TRUE(palette);
        EXPECT_EQ(differingEntries(*palette, systemPalette()), c.changed);
        for (int i : c.changed)
            EXPECT_EQ((*palette)[i], (Rgb{9, 9, 9}));
    }
}

TEST(PaletteFileTest, LoadingSetsTheSurfacesPaletteOrLeavesItAlone)
{
    TempDir dir;
    SurfaceSetup setup;
    setup.hasPalette = true;
    RecordingSurface surface(setup);
    ASSERT_TRUE(writePal(dir / "red.pal", {{0, {250, 0, 0}}}));
    ASSERT_TRUE(loadPalette(surface, dir / "red.pal"));
    EXPECT_EQ(surface.palette()[0], (Rgb{250, 0, 0}));
    EXPECT_EQ(surface.resolve(Colour::nearest(240, 10, 10)), (Rgb{250, 0, 0}));
    EXPECT_FALSE(loadPalette(surface, dir / "missing.pal"));
    EXPECT_EQ(surface.palette()[0], (Rgb{250, 0, 0}));
}

TEST(PaletteFileTest, TheChooserListsPalFilesAndStartsOnTheCurrentOne)
{
    TempDir dir;
    for (const char* name : {"gsmap.pal", "Relevo.PAL", "agua.pal", "notes.txt", "pal"})
        writeFile(dir / name, "0 0 0 0\n");
    std::filesystem::create_directory(dir / "dir.pal");
    const auto files = listPaletteFiles({dir.path()});
    EXPECT_EQ(files, (std::vector<std::string>{"Relevo.PAL", "agua.pal", "gsmap.pal"}));
    EXPECT_EQ(initialPaletteChoice(files, "gsmap.pal"), 2u);
    EXPECT_EQ(initialPaletteChoice(files, "GSMAP.pal"), 0u);  // names compare exactly
    EXPECT_FALSE(initialPaletteChoice({}, "gsmap.pal"));
    EXPECT_TRUE(listPaletteFiles({dir / "none"}).empty());
}

TEST(PaletteFileTest, TheChooserListsTheUsersAndTheProgramsPalettesEachNameOnce)
{
    TempDir user, data;
    writeFile(user / "gsmap.pal", "0 1 2 3\n");
    writeFile(user / "meu.pal", "0 0 0 0\n");
    writeFile(data / "gsmap.pal", "0 9 9 9\n");
    writeFile(data / "cinza.pal", "0 0 0 0\n");
    EXPECT_EQ(listPaletteFiles({user.path(), data.path()}),
              (std::vector<std::string>{"cinza.pal", "gsmap.pal", "meu.pal"}));
}

TEST(PaletteFileTest, ThePreviewStripCentresCellsOfWidthOver256)
{
    const struct {
        int width, cell, margin;
    } geometries[] = {{300, 1, 22}, {256, 1, 0}, {767, 2, 127}, {1000, 3, 116}, {100, 0, 50}};
    for (const auto& g : geometries) {
        SCOPED_TRACE(g.width);
        const PreviewGeometry got = previewGeometry(g.width);
        EXPECT_EQ(got.cellWidth, g.cell);
        EXPECT_EQ(got.margin, g.margin);
    }

    TempDir dir;
    std::vector<PaletteRecord> many;
    for (int i = 0; i < 300; ++i)
        many.push_back({255 - i % 256, {std::uint8_t(i % 256), 0, 0}});
    ASSERT_TRUE(writePal(dir / "many.pal", many));
    const auto cells = previewCells(dir / "many.pal", 1000);
    ASSERT_EQ(cells.size(), 256u);  // the first 256 records
    EXPECT_EQ(cells[0].x, 116 + 255 * 3);
    EXPECT_EQ(cells[0].width, 4);  // one pixel more than the cell, so cells meet
    EXPECT_EQ(cells[255].x, 116);
    EXPECT_EQ(cells[255].colour, (Rgb{255, 0, 0}));

    ASSERT_TRUE(writePal(dir / "two.pal", {{10, {1, 2, 3}}, {20, {4, 5, 6}}}));
    const auto two = previewCells(dir / "two.pal", 300);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].x, 22 + 20);
    EXPECT_EQ(two[1].width, 2);
    EXPECT_EQ(two[1].colour, (Rgb{4, 5, 6}));
    EXPECT_TRUE(previewCells(dir / "missing.pal", 300).empty());
}

}  // namespace
}  // namespace tavu
