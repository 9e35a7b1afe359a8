#include "images/bmp_reader.h"

#include "images/image_file.h"
#include "platform/binary_io.h"

#include <algorithm>
#include <cstring>
#include <immintrin.h>
#include <optional>
#include <vector>

namespace tavu {

namespace {

constexpr const char* caption = "BMP SHOW";
constexpr std::int64_t fileHeaderBytes = 14;
constexpr std::int64_t infoHeaderBytes = 40;
constexpr std::int64_t headerBytes = fileHeaderBytes + infoHeaderBytes;
// Rows are read about this many bytes at a time.
constexpr std::int64_t bytesPerRead = std::int64_t{1} << 20;
// How far the pixel data may run past the end of the file.
constexpr std::int64_t maxMissingPixelBytes = std::int64_t{64} << 10;

std::uint32_t u32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// The header after the signature, at its offset in the file less 2.
struct Header {
    std::uint32_t dataOffset;
    std::uint32_t size;
    std::int32_t width, height;
    int bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t coloursUsed;

    explicit Header(const std::uint8_t* h)
        : dataOffset(u32(h + 8)), size(u32(h + 12)), width(static_cast<std::int32_t>(u32(h + 16))),
          height(static_cast<std::int32_t>(u32(h + 20))), bitsPerPixel(h[26] | h[27] << 8),
          compression(u32(h + 28)), coloursUsed(u32(h + 44))
    {
    }
};

// Stored blue, green, red to red, green, blue, in the plain form.
void swapRedBlue(const std::uint8_t* in, std::uint8_t* out, int count)
{
    for (int x = 0; x < count; ++x, in += 3, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
    }
}

// The same with one byte shuffle per five pixels: 16 bytes are loaded and
// stored, of which 15 are the five pixels, so a row ends in the plain form.
__attribute__((target("ssse3"))) void swapRedBlueShuffled(const std::uint8_t* in,
                                                         std::uint8_t* out, int width)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    int x = 0;
    for (; x + 6 <= width; x += 5, in += 15, out += 15) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pixels, order));
    }
    swapRedBlue(in, out, width - x);
}

const bool haveByteShuffle = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));

// The nearest palette entry of 24-bit colours, remembered in a small table
// since pictures repeat their colours.
class NearestEntries {
public:
    explicit NearestEntries(const Palette& palette) : palette_(palette), keys_(slots, ~0u), entries_(slots) {}

    std::uint8_t of(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        const std::uint32_t key = std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
        const std::size_t slot = (key * 2654435761u) >> (32 - slotBits);
        if (keys_[slot] != key) {
            keys_[slot] = key;
            entries_[slot] = static_cast<std::uint8_t>(nearestEntry(palette_, {red, green, blue}));
        }
        return entries_[slot];
    }

private:
    static constexpr int slotBits = 16;
    static constexpr std::size_t slots = std::size_t{1} << slotBits;
    const Palette& palette_;
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint8_t> entries_;
};

// Turns one stored row into a row of the picture.
class RowConverter {
public:
    RowConverter(int bitsPerPixel, PixelFormat format, const Palette& colours)
        : bits_(bitsPerPixel), format_(format), rgb_(colours)
    {
        if (bits_ == 24 && format_ == PixelFormat::Paletted)
            nearest_.emplace(rgb_);
        if (format_ == PixelFormat::Direct || bits_ == 24)
            return;
        // A value stands for the palette entry nearest to its colour.
        for (std::size_t v = 0; v < colours.size(); ++v)
            index_[v] = static_cast<std::uint8_t>(nearestEntry(colours, colours[v]));
    }

    void convert(const std::uint8_t* in, std::uint8_t* out, int width)
    {
        if (bits_ == 24 && format_ == PixelFormat::Direct) {
            if (haveByteShuffle)
                swapRedBlueShuffled(in, out, width);
            else
                swapRedBlue(in, out, width);
        } else if (bits_ == 24) {
            for (int x = 0; x < width; ++x, in += 3)
                *out++ = nearest_->of(in[2], in[1], in[0]);
        } else if (format_ == PixelFormat::Direct) {
            for (int x = 0; x < width; ++x, out += 3) {
                const Rgb& c = rgb_[value(in, x)];
                out[0] = c.red;
                out[1] = c.green;
                out[2] = c.blue;
            }
        } else {
            for (int x = 0; x < width; ++x)
                *out++ = index_[value(in, x)];
        }
    }

private:
    // Pixels are packed from the most significant bit of each byte.
    std::size_t value(const std::uint8_t* in, int x) const
    {
        const int perByte = 8 / bits_;
        const int shift = 8 - bits_ * (x % perByte + 1);
        return static_cast<std::size_t>((in[x / perByte] >> shift) & ((1 << bits_) - 1));
    }

    int bits_;
    PixelFormat format_;
    Palette rgb_{};
    std::array<std::uint8_t, 256> index_{};
    std::optional<NearestEntries> nearest_;
};

}  // namespace

bool readBmp(Ui& ui, WindowHandle owner, const std::filesystem::path& path, PixelFormat format,
             PictureSink& sink, const std::filesystem::path& viewerPaletteFile)
{
    BusyCursor busy(ui);
    BinaryReader file(path);
    if (!file.isOpen())
        return false;
    auto fail = [&](const char* text) {
        ui.warn(owner, text, caption);
        return false;
    };

    char signature[2];
    if (!file.bytes(signature, sizeof signature) || signature[0] != 'B' || signature[1] != 'M')
        return fail("Nao e um arquivo BMP!");
    std::uint8_t fields[headerBytes - 2];
    if (!file.bytes(reinterpret_cast<char*>(fields), sizeof fields))
        return fail("EOF no Header!");
    const Header header(fields);
    if (header.compression != 0)
        return fail("Nao manipulamos imagens comprimidas!");

    // Paletted, the file's colours go over the viewer's palette; direct, they
    // fill a table of their own.
    Palette colours = format == PixelFormat::Paletted ? viewerPalette(viewerPaletteFile) : Palette{};
    const int bits = header.bitsPerPixel;
    // Longer information headers begin as the 40-byte one does; the colour
    // table follows the header, whatever its size.
    if (header.size < infoHeaderBytes)
        return fail("Arquivo BMP corrompido!");
    std::int64_t consumed = fileHeaderBytes + header.size;
    if (bits == 1 || bits == 4 || bits == 8) {
        const std::int64_t count = header.coloursUsed == 0 ? std::int64_t{1} << bits : header.coloursUsed;
        if (consumed + 4 * count > file.size() || !file.seek(consumed))
            return fail("EOF no Header!");
        // At most 256 entries are kept; the rest are passed over.
        const std::int64_t kept = std::min<std::int64_t>(count, 256);
        std::uint8_t table[4 * 256];
        if (!file.bytes(reinterpret_cast<char*>(table), static_cast<std::size_t>(4 * kept)))
            return fail("EOF no Header!");
        for (std::int64_t i = 0; i < kept; ++i)
            colours[static_cast<std::size_t>(i)] = {table[4 * i + 2], table[4 * i + 1], table[4 * i]};
        consumed += 4 * count;
    } else if (bits != 24) {
        return fail("Nao manipulamos este bits/pixel!");
    }
    if (header.dataOffset < consumed)
        return fail("Arquivo BMP corrompido!");
    if (header.width <= 0 || header.height <= 0)
        return fail("Arquivo BMP corrompido!");
    const int width = header.width, height = header.height;
    if (std::int64_t{width} * height > maxPicturePixels)
        return fail("Imagem grande demais para ser exibida !");
    // Each row is padded to a multiple of 4 bytes.
    const std::int64_t stride = ((std::int64_t{width} * bits + 7) / 8 + 3) / 4 * 4;
    // A file cut a little short is still painted, but one whose size is far
    // beyond what it can fill would be a picture made of nothing.
    const std::int64_t held = std::max<std::int64_t>(0, file.size() - header.dataOffset);
    if (stride * height - held > maxMissingPixelBytes)
        return fail("Arquivo BMP corrompido!");

    if (format == PixelFormat::Paletted)
        sink.setPalette(pictureColours(colours));
    if (!sink.start(width, height, format))
        return fail("Imagem grande demais para ser exibida !");

    const int rowsPerRead = static_cast<int>(std::clamp<std::int64_t>(bytesPerRead / stride, 1, height));
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(stride * rowsPerRead));
    RowConverter converter(bits, format, colours);
    std::int64_t position = header.dataOffset;
    file.seek(position);
    for (int done = 0; done < height;) {
        const int rows = std::min(rowsPerRead, height - done);
        const std::int64_t wanted = stride * rows;
        std::int64_t present = std::clamp<std::int64_t>(file.size() - position, 0, wanted);
        if (present > 0 && !file.bytes(reinterpret_cast<char*>(stored.data()), static_cast<std::size_t>(present)))
            present = 0;
        std::memset(stored.data() + present, 255, static_cast<std::size_t>(wanted - present));
        position += wanted;
        // The file holds the bottom row first.
        const int top = height - done - rows;
        for (int i = 0; i < rows; ++i)
            if (std::uint8_t* out = sink.row(height - 1 - done - i))
                converter.convert(stored.data() + stride * i, out, width);
        sink.rowsReady(top, rows);
        done += rows;
    }
    return true;
}

}  // namespace tavu
