#include "images/bmp_reader.h"

#include "platform/binary_io.h"
#include "platform/draw_surface.h"
#include "platform/scripted_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;

const WindowHandle imageWindow{reinterpret_cast<const void*>(0x1234)};

struct BmpSpec {
    std::int32_t width = 1, height = 1;
    std::int16_t bits = 24;
    std::int32_t compression = 0;
    std::int32_t coloursUsed = 0;  // the field as stored
    std::vector<Rgb8> colours{};   // the colour table written
    std::int32_t dataOffset = -1;  // -1: right after the colour table
    std::string pixels{};          // the stored rows, bottom row first, padding included
};

// A bitmap file with the 40-byte information header, written field by field.
std::string bmpFile(const BmpSpec& layout)
{
    const std::int32_t tableEnd = 54 + 4 * static_cast<std::int32_t>(layout.colours.size());
    BinaryWriter out;
    out.bytes("BM");
    out.i32(tableEnd + static_cast<std::int32_t>(layout.pixels.size()));
    out.i16(0);
    out.i16(0);
    out.i32(layout.dataOffset < 0 ? tableEnd : layout.dataOffset);
    out.i32(40);
    out.i32(layout.width);
    out.i32(layout.height);
    out.i16(1);
    out.i16(layout.bits);
    out.i32(layout.compression);
    out.i32(static_cast<std::int32_t>(layout.pixels.size()));
    out.i32(2835);
    out.i32(2835);
    out.i32(layout.coloursUsed);
    out.i32(0);
    for (const Rgb8& c : layout.colours)
        out.bytes(std::string{char(c.b), char(c.g), char(c.r), '\0'});
    out.bytes(layout.pixels);
    return out.data();
}

std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

struct Read {
    bool ok;
    PictureBuffer picture;
    ScriptedUi ui;
};

void readInto(Read& read, const std::string& file, PixelFormat format = PixelFormat::Direct)
{
    TempDir dir;
    writeFile(dir / "p.bmp", file);
    read.ok = readBmp(read.ui, imageWindow, dir / "p.bmp", format, read.picture);
}

void expectPixels(const PictureBuffer& picture, const std::vector<std::vector<Rgb8>>& rows,
                  const std::string& label)
{
    ASSERT_EQ(picture.height(), int(rows.size())) << label;
    for (int y = 0; y < picture.height(); ++y) {
        ASSERT_EQ(picture.width(), int(rows[y].size())) << label;
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb8 p = picture.pixel(x, y), e = rows[y][x];
            EXPECT_TRUE(p == e) << label << " at " << x << "," << y << ": " << int(p.r) << " "
                                << int(p.g) << " " << int(p.b);
        }
    }
}

constexpr Rgb8 red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255},
    black{0, 0, 0}, grey{128, 128, 128}, olive{128, 128, 0};

TEST(BmpReader, PixelLayouts)
{
    std::vector<Rgb8> table256(256, black);
    table256[200] = olive;
    struct Case {
        const char* label;
        BmpSpec layout;
        std::vector<std::vector<Rgb8>> rows;  // top row first
    };
    const Case cases[] = {
        {"24-bit blue, green, red bytes", {.pixels = bytes({0, 0, 255, 0})}, {{red}}},
        {"24-bit rows bottom-up, padded to 4 bytes",
         {.width = 2,
          .height = 2,
          .pixels = bytes({255, 0, 0, 0, 255, 0, 0xAA, 0xAA,  // bottom: blue, green
                           0, 0, 255, 128, 128, 128, 0xAA, 0xAA})},
         {{red, grey}, {blue, green}}},
        {"1-bit width 9: two bytes and two padding bytes per row",
         {.width = 9,
          .height = 2,
          .bits = 1,
          .colours = {red, blue},
          .pixels = bytes({0b10100000, 0b10000000, 0xFF, 0xFF,  // bottom
                           0b01111111, 0b00000000, 0xFF, 0xFF})},
         {{red, blue, blue, blue, blue, blue, blue, blue, red},
          {blue, red, blue, red, red, red, red, red, blue}}},
        {"4-bit, three colours, high nibble first",
         {.width = 3,
          .height = 1,
          .bits = 4,
          .coloursUsed = 3,
          .colours = {red, green, blue},
          .pixels = bytes({0x21, 0x00, 0, 0})},
         {{blue, green, red}}},
        {"8-bit, colours used 0 reads 256 entries",
         {.width = 2, .height = 1, .bits = 8, .colours = table256, .pixels = bytes({200, 0, 0, 0})},
         {{olive, black}}},
        {"8-bit, a value past the colours used is black",
         {.width = 2,
          .height = 1,
          .bits = 8,
          .coloursUsed = 1,
          .colours = {green},
          .pixels = bytes({0, 7, 0, 0})},
         {{green, black}}},
        {"pixel data after a gap",
         {.dataOffset = 54 + 6, .pixels = bytes({9, 9, 9, 9, 9, 9, 0, 255, 0, 0})},
         {{green}}},
    };
    for (const Case& c : cases) {
        Read read;
        readInto(read, bmpFile(c.layout));
        EXPECT_TRUE(read.ok) << c.label;
        EXPECT_TRUE(read.ui.messages().empty()) << c.label;
        EXPECT_EQ(read.ui.busyDepth(), 0) << c.label;
        expectPixels(read.picture, c.rows, c.label);
    }
}

// 24-bit rows of every width up to a few shuffle blocks, each byte distinct
// within its row, decoded one after another into one buffer: each row is the
// stored bytes turned round, none of it left over from the picture before,
// whose memory the buffer keeps.
TEST(BmpReader, DirectRowsOfEveryWidthIntoOneBuffer)
{
    Read read;
    readInto(read, bmpFile({.width = 40, .height = 3, .pixels = std::string(40 * 3 * 3, char(77))}));
    ASSERT_TRUE(read.ok);
    for (int width = 17; width >= 1; --width) {
        const int stride = (3 * width + 3) / 4 * 4;
        std::string stored;
        std::vector<std::vector<Rgb8>> rows(2);
        for (int y = 1; y >= 0; --y) {  // the bottom row, row 1, is stored first
            for (int x = 0; x < width; ++x) {
                const auto b = static_cast<std::uint8_t>(3 * x + 100 * y),
                           g = static_cast<std::uint8_t>(b + 1), r = static_cast<std::uint8_t>(b + 2);
                stored += bytes({b, g, r});
                rows[static_cast<std::size_t>(y)].push_back({r, g, b});
            }
            stored.append(static_cast<std::size_t>(stride - 3 * width), '\0');
        }
        readInto(read, bmpFile({.width = width, .height = 2, .pixels = stored}));
        ASSERT_TRUE(read.ok) << width;
        expectPixels(read.picture, rows, "width " + std::to_string(width));
    }
}

TEST(BmpReader, MissingPixelDataCountsAs255)
{
    // Entry 255 is not white, so the missing bytes show as values, not as blank.
    std::vector<Rgb8> table(256, black);
    table[255] = olive;
    table[1] = red;
    BmpSpec eight{.width = 3, .height = 2, .bits = 8, .colours = table, .pixels = bytes({1, 1})};
    Read read8;
    readInto(read8, bmpFile(eight));
    EXPECT_TRUE(read8.ok);
    EXPECT_TRUE(read8.ui.messages().empty());
    expectPixels(read8.picture, {{olive, olive, olive}, {red, red, olive}}, "8-bit");

    BmpSpec direct{.width = 2, .height = 1, .pixels = bytes({0, 0, 255, 0})};
    // The second pixel is 0 then two missing bytes: blue 0, green and red 255.
    Read read24;
    readInto(read24, bmpFile(direct));
    EXPECT_TRUE(read24.ok);
    expectPixels(read24.picture, {{red, {255, 255, 0}}}, "24-bit");

    BmpSpec beyond{.width = 2, .height = 1, .bits = 1, .colours = {red, blue}, .dataOffset = 5000};
    Read readBeyond;
    readInto(readBeyond, bmpFile(beyond));
    EXPECT_TRUE(readBeyond.ok);
    expectPixels(readBeyond.picture, {{blue, blue}}, "offset past the end");
}

TEST(BmpReader, PixelDataRunningFarPastTheEndIsDamage)
{
    // One 24-bit pixel a row: four bytes with the padding. Up to 64 KiB may
    // be missing (painted as 255), not a byte more; the pixel data's offset
    // counts, not the size of the file alone.
    const struct {
        std::int32_t height;
        std::int32_t offsetPastTable;
        std::size_t pixelBytes;
        bool read;
    } cases[] = {
        {16385, 0, 4, true},      // 65,536 missing
        {16385, 0, 3, false},     // 65,537 missing
        {16385, 4, 4, false},     // the offset leaves none of the four
        {16384, 0, 0, true},      // exactly 64 KiB, none of it in the file
        {100000, 0, 400000, true},
        {100000, 0, 400000 - 65537, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " rows, " << c.pixelBytes << " bytes");
        BmpSpec layout{.width = 1,
                       .height = c.height,
                       .dataOffset = 54 + c.offsetPastTable,
                       .pixels = std::string(c.pixelBytes, '\x40')};
        Read read;
        readInto(read, bmpFile(layout));
        EXPECT_EQ(read.ok, c.read);
        if (c.read) {
            EXPECT_TRUE(read.ui.messages().empty());
            EXPECT_EQ(read.picture.height(), c.height);
        } else {
            ASSERT_EQ(read.ui.messages().size(), 1u);
            EXPECT_EQ(read.ui.messages().front().text, "Arquivo BMP corrompido!");
        }
    }
}

TEST(BmpReader, Refusals)
{
    const BmpSpec good{.width = 2, .height = 1, .pixels = bytes({0, 0, 255, 0, 0, 255, 0, 0})};
    auto with = [&](auto change) {
        BmpSpec layout = good;
        change(layout);
        return bmpFile(layout);
    };
    struct Case {
        std::string file;
        const char* message;
    };
    const Case cases[] = {
        {"", "Nao e um arquivo BMP!"},
        {"BA" + bmpFile(good).substr(2), "Nao e um arquivo BMP!"},
        {bmpFile(good).substr(0, 53), "EOF no Header!"},
        {with([](BmpSpec& s) { s.compression = 1; }), "Nao manipulamos imagens comprimidas!"},
        {with([](BmpSpec& s) { s.compression = 1, s.bits = 16; }), "Nao manipulamos imagens comprimidas!"},
        {with([](BmpSpec& s) { s.bits = 16; }), "Nao manipulamos este bits/pixel!"},
        {with([](BmpSpec& s) { s.bits = 32; }), "Nao manipulamos este bits/pixel!"},
        {with([](BmpSpec& s) { s.bits = 8, s.coloursUsed = 10, s.colours = {red, red}; }), "EOF no Header!"},
        {with([](BmpSpec& s) { s.bits = 8, s.coloursUsed = 1000000; }), "EOF no Header!"},
        {with([](BmpSpec& s) { s.dataOffset = 50; }), "Arquivo BMP corrompido!"},
        {with([](BmpSpec& s) { s.bits = 1, s.colours = {red, blue}, s.dataOffset = 54 + 4; }),
         "Arquivo BMP corrompido!"},
        {with([](BmpSpec& s) { s.width = 0; }), "Arquivo BMP corrompido!"},
        {with([](BmpSpec& s) { s.height = -1; }), "Arquivo BMP corrompido!"},
        {with([](BmpSpec& s) { s.width = 100000, s.height = 100000; }),
         "Imagem grande demais para ser exibida !"},
        // Within the pixel limit, but 300 MB of pixels from a file of 62 bytes.
        {with([](BmpSpec& s) { s.width = 10000, s.height = 10000; }), "Arquivo BMP corrompido!"},
    };
    for (const Case& c : cases) {
        Read read;
        readInto(read, c.file);
        EXPECT_FALSE(read.ok) << c.message;
        ASSERT_EQ(read.ui.messages().size(), 1u) << c.message;
        const auto& m = read.ui.messages().front();
        EXPECT_EQ(m.text, c.message);
        EXPECT_EQ(m.caption, "BMP SHOW");
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_TRUE(m.owner == imageWindow);
        EXPECT_EQ(read.ui.busyDepth(), 0);
    }

    ScriptedUi ui;
    PictureBuffer picture;
    EXPECT_FALSE(readBmp(ui, imageWindow, "/nonexistent/p.bmp", PixelFormat::Direct, picture));
    EXPECT_TRUE(ui.messages().empty());
}

// Runs a test in a directory of its own, where the palette file is looked for.
class InDirectory {
public:
    explicit InDirectory(const std::filesystem::path& dir) : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~InDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

TEST(BmpReader, PaletteVariant)
{
    TempDir dir;
    InDirectory in(dir.path());
    writeFile(dir / "gsmap.pal", "7 0 0 255\n0 1 2 3\n");

    // The file's colours replace the first entries, over the palette file's
    // records and the system colours.
    Read indexed;
    readInto(indexed,
             bmpFile({.width = 3, .height = 1, .bits = 1, .colours = {green, olive},
                      .pixels = bytes({0b01000000, 0, 0, 0})}),
             PixelFormat::Paletted);
    EXPECT_TRUE(indexed.ok);
    EXPECT_EQ(indexed.picture.format(), PixelFormat::Paletted);
    const auto& palette = indexed.picture.palette();
    ASSERT_EQ(palette.size(), 256u);
    EXPECT_TRUE(palette[0] == green);
    EXPECT_TRUE(palette[1] == olive);
    EXPECT_TRUE(palette[7] == blue);
    const Rgb system8{systemPalette()[8]};
    EXPECT_TRUE((palette[8] == Rgb8{system8.red, system8.green, system8.blue}));
    expectPixels(indexed.picture, {{green, olive, green}}, "1-bit paletted");

    // 24-bit colours become the nearest palette entry: pure red is in the
    // colour cube, a dark red is nearest to it.
    Read direct;
    readInto(direct, bmpFile({.width = 2, .height = 1, .pixels = bytes({0, 0, 255, 10, 10, 240, 0, 0})}),
             PixelFormat::Paletted);
    EXPECT_TRUE(direct.ok);
    expectPixels(direct.picture, {{red, red}}, "24-bit paletted");
}

}  // namespace
}  // namespace tavu
