// Decoding a 4000 x 4000 picture (a plasma fractal, as photographs go: no
// two neighbours alike) as GIF, plain and interlaced, and as a 24-bit BMP,
// side by side with giflib and Qt's own image readers. Every decoder ends with
// the picture's red, green and blue bytes.

#include "ratio_reporter.h"

#include "images/bmp_reader.h"
#include "images/gif_container.h"
#include "platform/scripted_ui.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tavu::bench {
namespace {

constexpr int side = 4000;
const fs::path dataDir = fs::absolute("bench-data");

// Gives the path for "gif", "interlaced" or, for any other name, the BMP. The first call writes
// the files with ImageMagick's convert when one is missing; later calls just look the path up.
const fs::path& picture(const char* name)
{
    static const fs::path plainGif = dataDir / "plasma-4000.gif";
    static const fs::path interlacedGif = dataDir / "plasma-4000-interlaced.gif";
    static const fs::path bmp = dataDir / "plasma-4000.bmp";
    static const bool made = [] {
        // One missing file has all three written again, so that they come from the same fractal.
        if (fs::exists(plainGif) && fs::exists(interlacedGif) && fs::exists(bmp))
            return true;
        fs::create_directories(dataDir);
        const fs::path ppm = dataDir / "plasma-4000.ppm";
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        // The order matters: the interlaced GIF is made from the plain one, so both hold the same
        // 256 colours, while the BMP comes from the PPM with its full colours.
        const std::string commands[] = {
            "convert -size " + size + " -seed 7 plasma:fractal -depth 8 " + ppm.string(),
            "convert " + ppm.string() + " -colors 256 " + plainGif.string(),
            "convert " + plainGif.string() + " -interlace GIF " + interlacedGif.string(),
            "convert " + ppm.string() + " BMP3:" + bmp.string(),
        };
        std::printf("Writing the pictures under %s\n", dataDir.c_str());
        for (const std::string& command : commands)
            if (std::system(command.c_str()) != 0) {
                std::fprintf(stderr, "failed: %s\n", command.c_str());
                std::exit(1);
            }
        fs::remove(ppm);
        return true;
    }();
    (void)made;
    const std::string n = name;
    return n == "gif" ? plainGif : n == "interlaced" ? interlacedGif : bmp;
}

// A fresh picture each time, as the peers make theirs; or, as a viewer that
// shows one picture after another in the same place, one picture whose
// memory is kept from decode to decode.
void decodeOurs(benchmark::State& state, const char* name, bool reuse)
{
    // Fetched before the loop, so that making the files cannot fall into the timing.
    const fs::path& path = picture(name);
    const bool gif = std::string(name) != "bmp";
    PictureBuffer kept;
    for (auto _ : state) {
        ScriptedUi ui;
        // Made and destroyed in each pass, so without reuse the buffer's allocation counts in the
        // time.
        PictureBuffer fresh;
        PictureBuffer& buffer = reuse ? kept : fresh;
        const bool ok = gif ? readGif(ui, {}, path, PixelFormat::Direct, buffer)
                            : readBmp(ui, {}, path, PixelFormat::Direct, buffer);
        if (!ok || buffer.width() != side)
            state.SkipWithError("not decoded");
        // Keeps the compiler from dropping a decode whose result nothing reads.
        benchmark::DoNotOptimize(buffer.row(side - 1));
    }
}

void BM_Tavu(benchmark::State& state, const char* name)
{
    decodeOurs(state, name, false);
}

void BM_TavuReused(benchmark::State& state, const char* name)
{
    decodeOurs(state, name, true);
}

// giflib at its best: each line decoded into one row's indices and turned
// into colours at once, through a 256-entry table built once per image, and
// stored in its interlaced place in a picture that is not cleared. Like ours,
// it makes its picture afresh each time or keeps it from decode to decode.
struct GiflibPicture {
    std::vector<GifByteType> line;
    std::unique_ptr<std::uint8_t[]> rgb;  // not cleared, as ours is not: every byte is written
    // Bytes allocated at rgb, which may exceed what the current picture needs; it only grows.
    std::size_t capacity = 0;
    int width = 0, height = 0;
};

// Walks the file's records up to the first image, decodes that one and returns whether all its
// rows came out. Once the file is open, breaks leave done false and still reach the close at the
// end.
bool decodeGiflib(const fs::path& path, GiflibPicture& picture)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
        return false;
    GifRecordType record;
    bool done = false;
    while (!done && DGifGetRecordType(gif, &record) == GIF_OK) {
        if (record == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* block;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                break;
            // An extension's sub-blocks must be read to the last, where giflib sets block to null,
            // before the next record can be read.
            while (block && DGifGetExtensionNext(gif, &block) == GIF_OK) {
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK)
            break;
        const int width = gif->Image.Width, height = gif->Image.Height;
        // An image's own palette goes before the file's shared one.
        const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
        if (!map || map->ColorCount <= 0)
            break;
        GifColorType colours[256];
        // Filling all 256 entries lets any index byte be looked up without a range test. A palette
        // of 16 colours repeats, so index 17 gives colour 1; the test above keeps the modulo from
        // dividing by zero.
        for (int i = 0; i < 256; ++i)
            colours[i] = map->Colors[i % map->ColorCount];
        picture.line.resize(static_cast<std::size_t>(width));
        // 4000 x 4000 pixels need 48,000,000 bytes.
        const std::size_t bytes = 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (bytes > picture.capacity) {
            // Plain new leaves the bytes unset, where make_unique would clear them first.
            picture.rgb.reset(new std::uint8_t[bytes]);
            picture.capacity = bytes;
        }
        picture.width = width;
        picture.height = height;
        // giflib hands rows over in file order; y only says where in the picture the next one
        // goes.
        auto decodeRow = [&](int y) {
            if (DGifGetLine(gif, picture.line.data(), width) != GIF_OK)
                return false;
            std::uint8_t* out = picture.rgb.get() + 3 * static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x, out += 3) {
                const GifColorType& c = colours[picture.line[static_cast<std::size_t>(x)]];
                out[0] = c.Red;
                out[1] = c.Green;
                out[2] = c.Blue;
            }
            return true;
        };
        bool ok = true;
        if (gif->Image.Interlace) {
            // GIF stores interlaced rows in four passes. With 10 rows they are 0 and 8, then 4,
            // then 2 and 6, then 1, 3, 5, 7 and 9, so each row is written once.
            const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4 && ok; ++pass)
                for (int y = starts[pass]; y < height && ok; y += steps[pass])
                    ok = decodeRow(y);
        } else {
            for (int y = 0; y < height && ok; ++y)
                ok = decodeRow(y);
        }
        // A whole image ends the loop, so further frames are left unread.
        done = ok;
    }
    DGifCloseFile(gif, &error);
    return done;
}

// Has the same shape as decodeOurs, down to where the kept and fresh pictures live, so that
// allocation is timed alike on both sides.
void giflib(benchmark::State& state, const char* name, bool reuse)
{
    const fs::path& path = picture(name);
    GiflibPicture kept;
    for (auto _ : state) {
        GiflibPicture fresh;
        GiflibPicture& p = reuse ? kept : fresh;
        if (!decodeGiflib(path, p))
            state.SkipWithError("giflib did not decode the picture");
        benchmark::DoNotOptimize(p.rgb.get());
    }
}

void BM_Giflib(benchmark::State& state, const char* name)
{
    giflib(state, name, false);
}

void BM_GiflibReused(benchmark::State& state, const char* name)
{
    giflib(state, name, true);
}

// Our picture's bytes, row after row, as the peers hand theirs over.
std::vector<std::uint8_t> ourBytes(const char* name)
{
    ScriptedUi ui;
    PictureBuffer buffer;
    const fs::path& path = picture(name);
    const bool ok = std::string(name) != "bmp" ? readGif(ui, {}, path, PixelFormat::Direct, buffer)
                                               : readBmp(ui, {}, path, PixelFormat::Direct, buffer);
    // Stays empty when the decode fails, which no decoded peer picture can equal.
    std::vector<std::uint8_t> bytes;
    for (int y = 0; ok && y < buffer.height(); ++y)
        bytes.insert(bytes.end(), buffer.row(y), buffer.row(y) + 3 * std::size_t(buffer.width()));
    return bytes;
}

// Every pair decodes the same bytes: checked once before the runs.
void checkDecoders(const char* name)
{
    const std::vector<std::uint8_t> ours = ourBytes(name);
    // The BMP is compared with Qt alone, as giflib reads only GIF.
    if (std::string(name) != "bmp") {
        GiflibPicture p;
        const bool ok = decodeGiflib(picture(name), p);
        const std::size_t n = 3 * std::size_t(p.width) * std::size_t(p.height);
        // The sizes are compared first, so std::equal cannot run past giflib's buffer.
        requireSameAnswer(ok && n == ours.size() && std::equal(ours.begin(), ours.end(), p.rgb.get()),
                          std::string("Decode/") + name + " against giflib", "the bytes differ");
    }
    const QImage qt = QImageReader(QString::fromStdString(picture(name).string()))
                          .read()
                          .convertToFormat(QImage::Format_RGB888);
    bool same = qt.width() * qt.height() * 3 == int(ours.size());
    // QImage pads scan lines to a multiple of four bytes, so rows are compared one at a time. At
    // 4000 pixels a row is 12000 bytes and has no padding, but another width could have it.
    for (int y = 0; same && y < qt.height(); ++y)
        same = std::equal(qt.constScanLine(y), qt.constScanLine(y) + 3 * qt.width(),
                          ours.begin() + std::ptrdiff_t(3) * qt.width() * y);
    requireSameAnswer(same, std::string("Decode/") + name + " against Qt", "the bytes differ");
}

void BM_Qt(benchmark::State& state, const char* name)
{
    const fs::path& path = picture(name);
    for (auto _ : state) {
        QImageReader reader(QString::fromStdString(path.string()));
        // The conversion to packed RGB is part of Qt's measured time. A failed read gives a null
        // image, whose width of 0 the test below catches.
        QImage image = reader.read().convertToFormat(QImage::Format_RGB888);
        if (image.width() != side)
            state.SkipWithError("Qt did not decode the picture");
        benchmark::DoNotOptimize(image.constBits());
    }
}

}  // namespace
}  // namespace tavu::bench

using namespace tavu::bench;

int main(int argc, char** argv)
{
    // Qt looks for its image format plugins along the application's library paths, so this object
    // comes before the first QImageReader.
    QCoreApplication app(argc, argv);
    initializeInterleaved(argc, argv);
    const auto unit = benchmark::kMillisecond;
    constexpr int iterations = 10;  // every decoder, ours and the peers alike
    for (const char* name : {"gif", "interlaced", "bmp"}) {
        const std::string suffix = std::string("/") + name;
        // Runs before the benchmarks, and its first call also writes the picture files.
        checkDecoders(name);
        paired(benchmark::RegisterBenchmark(("Decode" + suffix).c_str(), BM_Tavu, name), iterations)
            ->Unit(unit);
        paired(benchmark::RegisterBenchmark(("DecodeReused" + suffix).c_str(), BM_TavuReused, name),
               iterations)
            ->Unit(unit);
        if (suffix != "/bmp") {
            paired(benchmark::RegisterBenchmark(("GiflibDecode" + suffix).c_str(), BM_Giflib, name),
                   iterations)
                ->Unit(unit);
            paired(benchmark::RegisterBenchmark(("GiflibDecodeReused" + suffix).c_str(),
                                                BM_GiflibReused, name),
                   iterations)
                ->Unit(unit);
        }
        paired(benchmark::RegisterBenchmark(("QtDecode" + suffix).c_str(), BM_Qt, name), iterations)
            ->Unit(unit);
    }
    // Ours stands first, the peer second. Decode/gif and Decode/interlaced have two peers each,
    // which is why the goals below name the peer as well.
    RatioReporter reporter({{"Decode/gif", "GiflibDecode/gif"},
                            {"Decode/gif", "QtDecode/gif"},
                            {"Decode/interlaced", "GiflibDecode/interlaced"},
                            {"Decode/interlaced", "QtDecode/interlaced"},
                            {"Decode/bmp", "QtDecode/bmp"},
                            {"DecodeReused/gif", "GiflibDecodeReused/gif"},
                            {"DecodeReused/interlaced", "GiflibDecodeReused/interlaced"}});
    for (const char* gif : {"/gif", "/interlaced"}) {
        // A goal is our time over the peer's: 0.3 asks for a bit over three times giflib's speed.
        // The GIF pairs with Qt get no goal.
        reporter.setGoal("Decode" + std::string(gif), "GiflibDecode" + std::string(gif), 0.3);
        reporter.setGoal("DecodeReused" + std::string(gif), "GiflibDecodeReused" + std::string(gif), 0.3);
    }
    // 0.1 asks for ten times Qt's speed.
    reporter.setGoal("Decode/bmp", "QtDecode/bmp", 0.1);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
