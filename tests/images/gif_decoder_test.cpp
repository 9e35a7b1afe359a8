/*
 * Builds GIF files byte by byte, has readGif decode them from a temporary directory and checks the
 * pixels, the result and the messages shown. A code list goes through packCodes and subBlocks into
 * GifSpec::data, gifFile puts the headers around it, and readInto writes the file and decodes it.
 * The code lists are written by hand, made by literalCodes, or compressed by encodeLzw; in each
 * the code widths must grow exactly as the decoder's do, or the rest of the stream is misread. The
 * last test takes its files from ImageMagick instead, and GifParts rearranges them without
 * changing the picture.
 */
#include "images/gif_container.h"

#include "platform/binary_io.h"
#include "platform/scripted_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tavu {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// Two different handles, so that the tests can tell which window a message was given as its owner.
const WindowHandle imageWindow{reinterpret_cast<const void*>(0x1234)};
const WindowHandle mainWindow{reinterpret_cast<const void*>(0x5678)};

// The first four are the default global table in index order, so value 1 reads as red and 3 as
// blue. White is not in that table: where it is used, a white pixel is one the decoder did not
// reach.
constexpr Rgb8 black{0, 0, 0}, red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255},
    white{255, 255, 255};

// The width travels with each code because it changes along the stream: 7 is written in 3 bits
// early on and in 4 bits later.
struct Code {
    int value, bits;
};

// Codes packed least significant bit first.
std::string packCodes(const std::vector<Code>& codes)
{
    std::string out;
    std::uint32_t acc = 0;
    int n = 0;
    for (const Code& c : codes) {
        // At most 7 bits are left over from the code before, so a 12-bit code brings the total to
        // 19, well within the 32 bits. The codes 4, 1, 2 of 3 bits each give 4 + 8 + 128 = 0x8C,
        // then a byte holding the ninth bit.
        acc |= static_cast<std::uint32_t>(c.value) << n;
        n += c.bits;
        for (; n >= 8; n -= 8, acc >>= 8)
            out += static_cast<char>(acc & 0xFF);
    }
    // The last, partly filled byte goes out with zeros in its unused high bits.
    if (n > 0)
        out += static_cast<char>(acc & 0xFF);
    return out;
}

// Every value as a root code, with the code widths the format prescribes
// (one entry per code after the first, a width more at each power of two)
// and a clear code before the table fills.
std::vector<Code> literalCodes(int rootBits, const std::vector<int>& values, bool withEnd = true)
{
    // For two root bits clear is 4, the end code 5 and the first free entry 6. The first value
    // defines no entry, the second and third bring next to 8, and so the fourth value is the first
    // one written in 4 bits.
    const int clear = 1 << rootBits;
    int bits = rootBits + 1, next = clear + 2;
    bool first = true;
    std::vector<Code> codes{{clear, bits}};
    for (int v : values) {
        codes.push_back({v, bits});
        if (!first && ++next == (1 << bits) && bits < 12)
            ++bits;
        first = false;
        if (next >= 4000) {
            // The clear code still takes the current width, since the reader goes back to the
            // starting width only after reading it. Clearing at 4000 keeps the table short of its
            // 4096 entries.
            codes.push_back({clear, bits});
            bits = rootBits + 1;
            next = clear + 2;
            first = true;
        }
    }
    if (withEnd)
        codes.push_back({clear + 1, bits});
    return codes;
}

// Data cut into sub-blocks of `size` bytes, with the terminator.
std::string subBlocks(const std::string& data, std::size_t size = 255)
{
    // The length has to fit in one byte, so size must lie between 1 and 255. Empty data gives the
    // terminator alone, and a last block shorter than size states its own length.
    std::string out;
    for (std::size_t at = 0; at < data.size(); at += size) {
        const std::string part = data.substr(at, size);
        out += static_cast<char>(part.size());
        out += part;
    }
    return out + '\0';
}

// Writes three bytes per colour and pads nothing. The header can state only powers of two, so the
// tables passed in need 2, 4, 8 and so on up to 256 colours.
std::string colourTable(const std::vector<Rgb8>& colours)
{
    std::string out;
    for (const Rgb8& c : colours)
        out += {char(c.r), char(c.g), char(c.b)};
    return out;
}

// The packed-byte bits of a table of 2 to 256 colours.
int tableBits(std::size_t size)
{
    // A table holds 2 << bits colours, so 2 gives 0, 4 gives 1 and 256 gives 7. The result
    // includes 0x80, the flag that a table follows; for no table the callers write 0 instead of
    // calling this.
    int bits = 0;
    while ((2u << bits) < size)
        ++bits;
    return 0x80 | bits;
}

// The defaults describe a picture of one pixel with four colours and two root bits, without any
// code data. The extensions, data and rest are written as they stand, so each must bring its own
// introducers, lengths and terminators, and a damaged file is made by leaving some of them out.
struct GifSpec {
    std::string version = "89a";
    int width = 1, height = 1;
    std::vector<Rgb8> global = {black, red, green, blue};
    int aspect = 0;
    std::string extensions{};
    std::vector<Rgb8> local{};
    bool interlaced = false;
    int rootBits = 2;
    std::string data{};  // sub-blocks with their terminator
    std::string rest = ";";
};

// The image is placed at 0,0 with the size of the screen. The parts have fixed lengths that the
// tests cut files by: 13 bytes up to the global table, 3 per colour, then 10 for the image
// descriptor. A size of 65535 passes through the 16-bit cast as two 0xFF bytes.
std::string gifFile(const GifSpec& s)
{
    BinaryWriter out;
    out.bytes("GIF" + s.version);
    out.i16(static_cast<std::int16_t>(s.width));
    out.i16(static_cast<std::int16_t>(s.height));
    out.bytes(std::string{char(s.global.empty() ? 0 : tableBits(s.global.size())), 0, char(s.aspect)});
    out.bytes(colourTable(s.global));
    out.bytes(s.extensions);
    out.bytes(",");
    out.i16(0);
    out.i16(0);
    out.i16(static_cast<std::int16_t>(s.width));
    out.i16(static_cast<std::int16_t>(s.height));
    out.bytes(std::string{char((s.local.empty() ? 0 : tableBits(s.local.size())) | (s.interlaced ? 0x40 : 0))});
    out.bytes(colourTable(s.local));
    out.bytes(std::string{char(s.rootBits)});
    out.bytes(s.data);
    out.bytes(s.rest);
    return out.data();
}

// Holds the outcome of one decoding. The ui gathers messages, so a test that counts them needs a
// fresh Read for each file.
struct Read {
    bool ok = false;
    PictureBuffer picture;
    ScriptedUi ui;
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& m : ui.messages())
            out.push_back(m.text);
        return out;
    }
};

// The picture is examined after this returns, when the temporary directory is out of scope, so the
// checks rest on what the decoder left in memory.
void readInto(Read& read, const std::string& file, PixelFormat format = PixelFormat::Direct)
{
    TempDir dir;
    writeFile(dir / "p.gif", file);
    read.ok = readGif(read.ui, imageWindow, dir / "p.gif", format, read.picture, mainWindow);
}

std::vector<Rgb8> rowOf(const PictureBuffer& picture, int y)
{
    std::vector<Rgb8> row;
    for (int x = 0; x < picture.width(); ++x)
        row.push_back(picture.pixel(x, y));
    return row;
}

std::vector<Rgb8> columnOf(const PictureBuffer& picture, int x)
{
    std::vector<Rgb8> column;
    for (int y = 0; y < picture.height(); ++y)
        column.push_back(picture.pixel(x, y));
    return column;
}

TEST(GifDecoder, CodesNamingTheNextEntryOrBeyond)
{
    // 1, 2, "12", then 8 = the next entry: "12" and its own first byte.
    Read kwkwk;
    // Code 6 is "12", and reading it defines 7 and widens the codes to 4 bits. The first 8 names
    // an entry not yet defined and yields 1 2 1; the second finds it defined and yields the same.
    // That makes 1 + 1 + 2 + 3 + 3 = 10 pixels.
    readInto(kwkwk, gifFile({.width = 10,
                             .data = subBlocks(packCodes(
                                 {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {8, 4}, {8, 4}, {5, 4}}))}));
    EXPECT_TRUE(kwkwk.ok);
    EXPECT_TRUE(kwkwk.ui.messages().empty());
    EXPECT_EQ(rowOf(kwkwk.picture, 0),
              (std::vector<Rgb8>{red, green, red, green, red, green, red, red, green, red}));

    // 7 is past the next entry (6): taken as the previous string and its
    // first byte (1 1). It then stands as the previous code, so after the 1
    // that follows entry 7 is its own prefix, and naming it stops the decoding.
    Read beyond;
    readInto(beyond, gifFile({.width = 5,
                              .data = subBlocks(packCodes({{4, 3}, {1, 3}, {7, 3}, {1, 3}, {7, 4}}))}));
    EXPECT_FALSE(beyond.ok);
    EXPECT_EQ(beyond.texts(), std::vector<std::string>{"Circular table entry "});
    EXPECT_EQ(rowOf(beyond.picture, 0), (std::vector<Rgb8>{red, red, red, red, white}));
}

TEST(GifDecoder, InterlacedRowOrder)
{
    // Sixteen shades 16 apart, one for each row, so that a row put in the wrong place shows up as
    // a wrong colour.
    std::vector<Rgb8> shades;
    std::vector<int> values;
    for (int i = 0; i < 16; ++i) {
        shades.push_back({std::uint8_t(16 * i), 0, 0});
        values.push_back(i);
    }
    Read read;
    readInto(read, gifFile({.height = 16,
                            .global = shades,
                            .interlaced = true,
                            .rootBits = 4,
                            .data = subBlocks(packCodes(literalCodes(4, values)))}));
    EXPECT_TRUE(read.ok);
    const int order[] = {0, 8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15};
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(read.picture.pixel(0, order[i]) == shades[i]) << "value " << i;

    // With fewer than five rows the second pass starts below the picture,
    // which ends it after the first.
    Read low;
    // Value 1 fills row 0, the one row of the first pass. The values 2 and 3 are in the data but
    // are not painted, and the decoding still counts as a success.
    readInto(low, gifFile({.height = 3,
                           .interlaced = true,
                           .data = subBlocks(packCodes(literalCodes(2, {1, 2, 3})))}));
    EXPECT_TRUE(low.ok);
    EXPECT_EQ(columnOf(low.picture, 0), (std::vector<Rgb8>{red, white, white}));
}

TEST(GifDecoder, LocalTableOverTheGlobalOneAndOnlyTheFirstImage)
{
    std::vector<Rgb8> global;
    for (int i = 0; i < 256; ++i)
        global.push_back({std::uint8_t(i), std::uint8_t(255 - i), 7});
    const std::vector<Rgb8> local{red, green, blue, white};
    // The local table has four colours but the root codes have 8 bits, so the data can name values
    // 4 to 7 as well. Those are expected to keep the global table's colours: the local table
    // replaces the first entries and not the whole table.
    const GifSpec layout{.width = 8,
                       .global = global,
                       .local = local,
                       .rootBits = 8,
                       .data = subBlocks(packCodes(literalCodes(8, {0, 1, 2, 3, 4, 5, 6, 7}))),
                       // A second image, cut short, is never read.
                       .rest = ",\x01\x02"};
    std::vector<Rgb8> expected = local;
    for (int i = 4; i < 8; ++i)
        expected.push_back(global[i]);
    for (PixelFormat format : {PixelFormat::Direct, PixelFormat::Paletted}) {
        Read read;
        readInto(read, gifFile(layout), format);
        EXPECT_TRUE(read.ok);
        EXPECT_TRUE(read.ui.messages().empty());
        EXPECT_EQ(read.picture.format(), format);
        EXPECT_EQ(rowOf(read.picture, 0), expected);
        if (format == PixelFormat::Paletted) {
            ASSERT_EQ(read.picture.palette().size(), 256u);
            EXPECT_TRUE(read.picture.palette()[3] == white);
            EXPECT_TRUE(read.picture.palette()[4] == global[4]);
            EXPECT_TRUE(read.picture.palette()[255] == global[255]);
        }
    }
}

TEST(GifDecoder, NoticesThatLetTheDecodingGoOn)
{
    struct Case {
        // The entries with zero bytes inside are built with an explicit length, because a plain
        // literal would end at the first zero. When such an entry is changed, its length must be
        // changed too.
        std::string extensions;
        // The GIF formula for the pixel aspect ratio is (value + 15) / 64: 49 gives 1, square
        // pixels and no notice, while 17 gives one half. A value of 0 means that no ratio is
        // stated.
        int aspect;
        const char* notice;  // null: none
        // Notices about extensions belong to the main window, the one about the pixel shape to the
        // image window.
        WindowHandle owner;
    };
    const Case cases[] = {
        {std::string("!\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19), 0,
         "Peguei a Extensao :  Application Extension", mainWindow},
        {std::string("!\x01\x0C", 3) + std::string(12, 'p') + std::string("\x02hi\x00", 4), 0,
         "Peguei a Extensao : Plain Text Extension", mainWindow},
        {std::string("!\x42\x01x\x00", 5), 0, "Peguei a Extensao : Desconhecida (0x42)", mainWindow},
        {std::string("!\xFE\x05hello\x00", 9), 0, nullptr, {}},
        {std::string("!\xF9\x04\x01\x00\x00\x02\x00", 8), 0, nullptr, {}},
        {std::string("\x00\x07", 2), 0, nullptr, {}},  // stray bytes are passed over
        {"", 17, "Os pixels deste GIF sao retangulares e nao quadrados !", imageWindow},
        {"", 49, nullptr, {}},
    };
    for (const Case& c : cases) {
        Read read;
        readInto(read, gifFile({.width = 3,
                                .aspect = c.aspect,
                                .extensions = c.extensions,
                                .data = subBlocks(packCodes(literalCodes(2, {3, 2, 1})))}));
        const std::string label = c.notice ? c.notice : "no notice";
        EXPECT_TRUE(read.ok) << label;
        EXPECT_EQ(rowOf(read.picture, 0), (std::vector<Rgb8>{blue, green, red})) << label;
        if (!c.notice) {
            EXPECT_TRUE(read.ui.messages().empty()) << label;
            continue;
        }
        ASSERT_EQ(read.ui.messages().size(), 1u) << label;
        const auto& m = read.ui.messages().front();
        EXPECT_EQ(m.text, c.notice);
        EXPECT_EQ(m.caption, "VeGif");
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_TRUE(m.owner == c.owner) << label;
    }
}

// An encoder of our own: the longest known string at each step, a new entry
// after each code, a clear code after every `clearAfter` codes (0: never, so
// the table fills and stays full), the code widths a decoder expects.
std::vector<Code> encodeLzw(int rootBits, const std::vector<int>& values, int clearAfter)
{
    const int clear = 1 << rootBits;
    // Maps a known string's code and the value after it to the code of the longer string, so a
    // string of any length is looked up one value at a time.
    std::map<std::pair<int, int>, int> known;
    int next = 0, bits = 0, decoderNext = 0, limit = 0, sinceClear = 0;
    bool firstAfterClear = true;
    std::vector<Code> codes;
    auto clearTable = [&] {
        // A later clear code is written in the width reached so far, which is why this comes
        // before bits is reset. At the very start bits is 0 and the starting width is used.
        codes.push_back({clear, bits ? bits : rootBits + 1});
        known.clear();
        next = decoderNext = clear + 2;
        bits = rootBits + 1;
        limit = 2 * clear;
        firstAfterClear = true;
        sinceClear = 0;
    };
    // The decoder defines an entry one code later than the encoder does.
    auto emit = [&](int code) {
        codes.push_back({code, bits});
        // The first code after a clear defines nothing. With two root bits decoderNext goes 6, 7,
        // 8 over three codes and reaches the limit of 8, so the fourth code has 4 bits. Once the
        // limit is 4096 the width stays at 12, even with the table full.
        if (!firstAfterClear && decoderNext < 4096 && ++decoderNext >= limit && limit < 4096) {
            limit *= 2;
            ++bits;
        }
        firstAfterClear = false;
        ++sinceClear;
    };
    clearTable();
    // A negative string means that no value has been taken yet. The values must not be empty, or
    // the last emit would write -1 as a code.
    int string = -1;
    for (int v : values) {
        if (string < 0) {
            string = v;
            continue;
        }
        if (const auto it = known.find({string, v}); it != known.end()) {
            string = it->second;
            continue;
        }
        emit(string);
        if (next < 4096)
            known[{string, v}] = next++;
        string = v;
        // Clearing here loses nothing: the value just read is already in string and is a root
        // code, so it stays valid with an empty table and starts the next string.
        if (clearAfter > 0 && sinceClear >= clearAfter)
            clearTable();
    }
    emit(string);
    codes.push_back({clear + 1, bits});
    return codes;
}

TEST(GifDecoder, EncodedStreamsAcrossRowEndsClearsAndAFullTable)
{
    // Runs of one value and repeated motifs make codes that name the entry
    // being defined; narrow rows put strings across row ends, in interlaced
    // pictures across rows that lie apart; early clears put codes right after
    // clear codes.
    struct Case {
        int width, height, rootBits;
        bool interlaced;
        int clearAfter;
        // Used as a divisor, so it must not be 0, even in cases with a motif.
        int runs;    // one value in `runs` starts a new run (1: noise)
        int motif;   // or, when not 0, a motif of this many values over and over
    };
    const Case cases[] = {
        {1, 300, 2, false, 0, 8, 0},    {3, 40, 2, true, 0, 50, 0},     {5, 64, 3, true, 1, 4, 0},
        {13, 29, 4, true, 2, 3, 0},     {7, 900, 2, false, 0, 1000, 0}, {640, 48, 8, false, 0, 1, 0},
        {61, 83, 8, true, 0, 2, 0},     {200, 150, 5, true, 37, 5, 0},  {4000, 6, 8, false, 0, 40, 0},
        {9, 17, 8, true, 3, 1, 0},      {11, 50, 8, true, 0, 1, 2},     {6, 70, 4, false, 0, 1, 5},
        {23, 41, 8, true, 9, 1, 3},
    };
    // A fixed seed and the engine's own output, which the C++ standard specifies, give the same
    // pictures on every platform; a library distribution could differ between implementations.
    std::mt19937 random(16);
    for (const Case& c : cases) {
        const int colours = 1 << c.rootBits;
        // The blue part, 255 - v, differs for each value, so no two entries share a colour and a
        // wrongly decoded value cannot pass for the right one.
        std::vector<Rgb8> table;
        for (int v = 0; v < colours; ++v)
            table.push_back({std::uint8_t(7 * v), std::uint8_t(13 * v), std::uint8_t(255 - v)});
        std::vector<int> motif;
        for (int i = 0; i < c.motif; ++i)
            motif.push_back(static_cast<int>(random() % static_cast<unsigned>(colours)));
        std::vector<int> values;
        int value = 0;
        for (int i = 0; i < c.width * c.height; ++i) {
            if (random() % static_cast<unsigned>(c.runs) == 0)
                value = static_cast<int>(random() % static_cast<unsigned>(colours));
            values.push_back(motif.empty() ? value : motif[static_cast<std::size_t>(i % c.motif)]);
        }
        // The rows in the order the values fill them.
        using Passes = std::vector<std::pair<int, int>>;  // first row, step
        const Passes passes = c.interlaced ? Passes{{0, 8}, {4, 8}, {2, 4}, {1, 2}} : Passes{{0, 1}};
        // Maps the n-th stored row to its place in the picture. For 17 interlaced rows it begins
        // 0, 8, 16, 4, 12, 2. The interlaced cases have more than four rows, so each pass has a
        // row to start on and the decoder does not stop early.
        std::vector<int> order;
        for (const auto& [start, step] : passes)
            for (int y = start; y < c.height; y += step)
                order.push_back(y);
        const std::string file = gifFile({.width = c.width,
                                          .height = c.height,
                                          .global = table,
                                          .interlaced = c.interlaced,
                                          .rootBits = c.rootBits,
                                          .data = subBlocks(packCodes(encodeLzw(c.rootBits, values, c.clearAfter)))});
        for (const PixelFormat format : {PixelFormat::Direct, PixelFormat::Paletted}) {
            const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                      (format == PixelFormat::Direct ? " direct" : " paletted");
            Read read;
            readInto(read, file, format);
            ASSERT_TRUE(read.ok) << label;
            EXPECT_TRUE(read.ui.messages().empty()) << label;
            // Mismatches are counted and checked once, so a broken picture gives one failure and
            // not one for each of its pixels.
            int wrong = 0;
            for (std::size_t i = 0; i < values.size(); ++i) {
                // The values run on across row ends: in the 9 by 17 case value 9 is column 0 of
                // the second stored row, which is picture row 8.
                const int x = static_cast<int>(i) % c.width, y = order[i / static_cast<std::size_t>(c.width)];
                wrong += read.picture.pixel(x, y) != table[static_cast<std::size_t>(values[i])];
            }
            EXPECT_EQ(wrong, 0) << label;
        }
    }
}

TEST(GifDecoder, PicturesThatEndEarlyKeepWhatWasDecoded)
{
    struct Case {
        const char* label;
        GifSpec layout;
        std::vector<Rgb8> row;
    };
    // Three codes of 3 bits, the clear code and two values, pack into two bytes, which is the
    // length written in front of them below. There is no end code, terminator or trailer, and
    // having every pixel is enough for success.
    const std::vector<Code> twoValues = literalCodes(2, {1, 2}, false);
    const Case cases[] = {
        {"end code before the last pixel",
         {.width = 4, .data = subBlocks(packCodes(literalCodes(2, {1, 2})))},
         {red, green, white, white}},
        {"complete pixels with the rest of the file cut",
         {.width = 2, .data = std::string("\x02", 1) + packCodes(twoValues), .rest = ""},
         {red, green}},
        {"sub-blocks of one byte",
         {.width = 9,
          .data = subBlocks(packCodes(literalCodes(2, {1, 2, 3, 0, 1, 2, 3, 0, 1})), 1)},
         {red, green, blue, black, red, green, blue, black, red}},
    };
    for (const Case& c : cases) {
        Read read;
        readInto(read, gifFile(c.layout));
        EXPECT_TRUE(read.ok) << c.label;
        EXPECT_TRUE(read.ui.messages().empty()) << c.label;
        EXPECT_EQ(rowOf(read.picture, 0), c.row) << c.label;
    }
}

TEST(GifDecoder, Refusals)
{
    const GifSpec good{.width = 2, .data = subBlocks(packCodes(literalCodes(2, {1, 2})))};
    // Each change works on its own copy of the good layout, so the cases do not affect one
    // another.
    auto with = [&](auto change) {
        GifSpec layout = good;
        change(layout);
        return gifFile(layout);
    };
    // The 13 bytes of signature and screen, then four colours of 3 bytes. Adding to it puts a
    // chosen block right after the table; its first 20 bytes end inside the table, 7 bytes into
    // the 12.
    const std::string header = gifFile(good).substr(0, 13 + 12);
    using Texts = std::vector<std::string>;
    struct Case {
        std::string file;
        Texts messages;
    };
    const Case cases[] = {
        {"GIF8", {"O arquivo nao e um GIF !"}},
        {"JIF89a" + gifFile(good).substr(6), {"O arquivo nao e um GIF !"}},
        {with([](GifSpec& s) { s.version = "88a"; }), {"Versao diferente de 87a ou 89a !"}},
        {"GIF87a\x01\x00\x01", {"Erro ao ler o arquivo !"}},
        {header.substr(0, 20), {"Erro ao ler o arquivo !"}},
        {header + ";", {"Nao encontrei a imagem 1"}},
        {header, {"Erro ao ler o arquivo !"}},
        {header + "!", {"Erro ao ler o arquivo !"}},
        {header + "!\xFE\x05he", {"Erro ao ler data block", "Erro ao ler o arquivo !"}},
        {header + ",\x00\x00\x00\x00\x02", {"Erro ao ler o arquivo !"}},
        {with([](GifSpec& s) { s.local = {red, red}, s.rest = "", s.data = ""; }).substr(0, 13 + 12 + 10 + 3),
         {"Erro ao ler o arquivo !"}},
        {with([](GifSpec& s) { s.width = 0; }), {"Erro ao ler o arquivo !"}},
        {with([](GifSpec& s) { s.width = s.height = 65535; }), {"Imagem grande demais para ser exibida !"}},
        {with([](GifSpec& s) { s.data = "", s.rest = ""; }).substr(0, 13 + 12 + 10), {"Erro de leitura no arquivo "}},
        {with([](GifSpec& s) { s.rootBits = 12; }), {"Erro de leitura no arquivo "}},
        {with([](GifSpec& s) { s.data = std::string("\x05\x8C\x2D", 3), s.rest = ""; }),
         {"Erro ao ler data block"}},
        // 1, 2, 1, 2 fill exactly two bytes; the fifth pixel has no bits.
        {with([](GifSpec& s) {
             // The third value brings the next free entry to 8, so the fourth takes 4 bits: 4
             // times 3 plus 4 makes 16. No end code follows, which is what sets this apart from a
             // picture that merely ends early.
             s.width = 5;
             s.data = subBlocks(packCodes({{4, 3}, {1, 3}, {2, 3}, {1, 3}, {2, 4}}));
         }),
         {"Acabaram-se meus bits!"}},
        // Right after a clear code a code is a colour as it stands: 300 is none.
        {with([](GifSpec& s) {
             // Eight root bits make 256 the clear code, 257 the end code and 9 bits the first
             // width. 300 fits in 9 bits, so it reaches the decoder as written.
             s.rootBits = 8;
             s.data = subBlocks(packCodes({{256, 9}, {300, 9}, {257, 9}}));
         }),
         {"Erro ao ler o arquivo !"}},
    };
    for (const Case& c : cases) {
        Read read;
        readInto(read, c.file);
        // Each case needs at least one message, since the first serves as its label.
        const std::string label = c.messages.front();
        EXPECT_FALSE(read.ok) << label;
        // Compares the whole list, so the order counts and an extra message fails too: a comment
        // block cut short gives the data block message first, then the general one.
        EXPECT_EQ(read.texts(), c.messages);
        for (const auto& m : read.ui.messages()) {
            EXPECT_EQ(m.caption, "VeGif");
            EXPECT_EQ(m.icon, Icon::Exclamation);
            EXPECT_TRUE(m.owner == imageWindow);
        }
    }

    Read missing;
    // Unlike readBmp, which returns false without a message for a path that does not exist,
    // readGif reports it.
    missing.ok = readGif(missing.ui, imageWindow, "/nonexistent/p.gif", PixelFormat::Direct,
                         missing.picture);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.texts(), Texts{"Nao consegui abrir o arquivo !"});
}

// The parts of a GIF file as an encoder wrote it.
struct GifParts {
    std::string head;         // signature, screen, global table, extensions
    std::string descriptor;   // ',' and the 9 bytes
    std::string localTable;
    char rootBits = 0;
    std::string data;         // the sub-blocks' bytes, joined
    std::string rest;

    // Walks the file by the lengths stored in it, without checking against its end. It needs a
    // complete GIF whose first block after the extensions is an image.
    static GifParts split(const std::string& file)
    {
        GifParts parts;
        std::size_t at = 13;
        if (file[10] & 0x80)
            at += 3 * (2u << (file[10] & 7));
        // Steps over '!' and the label, then from length byte to length byte until the zero that
        // ends the extension. The loop leaves at on the ',' of the image.
        while (file[at] == '!') {
            at += 2;
            while (file[at] != 0)
                at += 1 + static_cast<unsigned char>(file[at]);
            ++at;
        }
        parts.head = file.substr(0, at);
        parts.descriptor = file.substr(at, 10);
        at += 10;
        const char flags = parts.descriptor[9];
        if (flags & 0x80) {
            parts.localTable = file.substr(at, 3 * (2u << (flags & 7)));
            at += parts.localTable.size();
        }
        parts.rootBits = file[at++];
        for (std::size_t n; (n = static_cast<unsigned char>(file[at])) != 0; at += 1 + n)
            parts.data += file.substr(at + 1, n);
        parts.rest = file.substr(at + 1);
        return parts;
    }

    // Moves the global table into the image descriptor.
    void makeTableLocal()
    {
        // Requires a global table and no local one. The flags are read and the table copied before
        // the erase; byte 10 itself lies before the erased part and does not move.
        const char screenFlags = head[10];
        const std::size_t size = 3 * (2u << (screenFlags & 7));
        localTable = head.substr(13, size);
        head.erase(13, size);
        // Drops the table flag, the sort flag and the size. The size goes into the descriptor,
        // whose interlace flag is kept: 0xF7 and 0x40 become 0x70 and 0xC7.
        head[10] = static_cast<char>(screenFlags & 0x70);
        descriptor[9] = static_cast<char>(descriptor[9] | 0x80 | (screenFlags & 7));
    }

    // Sub-blocks of 1, 2, 3, ... bytes.
    std::string join(bool growingBlocks) const
    {
        std::string blocks;
        if (!growingBlocks) {
            blocks = subBlocks(data);
        } else {
            std::size_t size = 1;
            // The position advances by the old size before the size changes. After 255 the size
            // starts again at 1, so no block gets the length 0, which would end the data early.
            for (std::size_t at = 0; at < data.size(); at += size, size = size % 255 + 1) {
                const std::string part = data.substr(at, size);
                blocks += static_cast<char>(part.size()) + part;
            }
            blocks += '\0';
        }
        return head + descriptor + localTable + rootBits + blocks + rest;
    }
};

// True when the shell reports exit status 0. The output is discarded to keep it out of the test
// log, so a failure shows only as false.
bool run(const std::string& command)
{
    return std::system((command + " > /dev/null 2>&1").c_str()) == 0;
}

TEST(GifDecoder, SamePixelsAsAnotherDecoderOnEncodedPictures)
{
    if (!run("command -v convert"))
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    struct Case {
        int width, height, colours;
        bool interlaced;
    };
    const Case cases[] = {
        {1, 1, 2, false},    {7, 5, 2, true},     {64, 48, 16, false}, {317, 211, 256, true},
        {1000, 600, 200, false}, {37, 1500, 7, true}, {640, 480, 256, false},
    };
    TempDir dir;
    int seed = 1;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + "-" +
                                 std::to_string(c.colours);
        const auto gif = dir / (name + ".gif");
        const auto rgb = dir / (name + ".rgb");
        // Each picture gets its own fixed seed, so the fractal images differ from one another but
        // can be made again.
        ASSERT_TRUE(run("convert -size " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                        " -seed " + std::to_string(seed++) + " plasma:fractal -colors " +
                        std::to_string(c.colours) + (c.interlaced ? " -interlace GIF " : " ") +
                        gif.string()));
        // The quotes keep the shell from treating [0], which selects the first image, as a file
        // pattern. The result is bare red, green and blue bytes, top row first, with no header.
        ASSERT_TRUE(run("convert '" + gif.string() + "[0]' -depth 8 rgb:" + rgb.string()));
        const std::string expected = readFile(rgb);
        const GifParts parts = GifParts::split(readFile(gif));
        GifParts local = parts;
        // With the table moved there is no global one left, so the second variant passes only if
        // the local table is used; its short blocks also make codes straddle block ends at many
        // places.
        local.makeTableLocal();
        const std::pair<const char*, std::string> variants[] = {
            {"as written", parts.join(false)},
            {"local table, short sub-blocks", local.join(true)},
        };
        for (const auto& [variant, file] : variants) {
            Read read;
            readInto(read, file);
            const std::string label = name + ", " + variant;
            ASSERT_TRUE(read.ok) << label;
            EXPECT_TRUE(read.ui.messages().empty()) << label;
            ASSERT_EQ(read.picture.width(), c.width) << label;
            ASSERT_EQ(read.picture.height(), c.height) << label;
            // Rows are copied one at a time, 3 bytes a pixel, so any padding after a row stays out
            // of the comparison. The width and height are asserted first because these reads
            // depend on them.
            std::string got;
            for (int y = 0; y < c.height; ++y)
                got.append(reinterpret_cast<const char*>(read.picture.row(y)), 3u * c.width);
            EXPECT_TRUE(got == expected) << label;
        }
    }
}

}  // namespace
}  // namespace tavu
