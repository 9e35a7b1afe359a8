#include "images/gif_container.h"

#include "images/image_file.h"
#include "images/lzw_decoder.h"
#include "platform/binary_io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tavu {

namespace {

constexpr const char* caption = "VeGif";
constexpr int maxBlock = 255;
// Values are decoded this many at a time before they go to the rows.
constexpr std::size_t valuesPerRound = std::size_t{1} << 16;

// The file through a buffer of its own, so that bytes come one at a time cheaply.
class ByteInput {
public:
    explicit ByteInput(const std::filesystem::path& path) : file_(path), buffer_(1 << 16) {}

    bool isOpen() const { return file_.isOpen(); }

    // -1 at the end of the file.
    int byte()
    {
        if (pos_ == end_ && !fill())
            return -1;
        return buffer_[pos_++];
    }

    bool bytes(std::uint8_t* out, std::size_t count)
    {
        while (count > 0) {
            if (pos_ == end_ && !fill())
                return false;
            const std::size_t n = std::min(count, end_ - pos_);
            std::memcpy(out, buffer_.data() + pos_, n);
            pos_ += n;
            out += n;
            count -= n;
        }
        return true;
    }

private:
    bool fill()
    {
        const std::int64_t left = file_.size() - offset_;
        if (left <= 0)
            return false;
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, std::int64_t(buffer_.size())));
        if (!file_.bytes(reinterpret_cast<char*>(buffer_.data()), n))
            return false;
        offset_ += static_cast<std::int64_t>(n);
        pos_ = 0;
        end_ = n;
        return true;
    }

    BinaryReader file_;
    std::vector<std::uint8_t> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    std::int64_t offset_ = 0;
};

// The rows in the order the values fill them: top to bottom, or the four
// interlaced passes (every 8th row from 0, every 8th from 4, every 4th from 2,
// every 2nd from 1). A pass that would start below the last row ends the
// picture there.
std::vector<int> rowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    struct Pass {
        int start, step;
    };
    constexpr Pass passes[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const Pass& pass : passes) {
        if (pass.start >= height)
            break;
        for (int y = pass.start; y < height; y += pass.step)
            rows.push_back(y);
    }
    return rows;
}

// Turns decoded values into the pixels of a row.
class RowPainter {
public:
    RowPainter(const Palette& table, PixelFormat format) : format_(format)
    {
        if (format == PixelFormat::Direct) {
            for (std::size_t v = 0; v < table.size(); ++v) {
                const Rgb c = table[v];
                rgb_[v] = std::uint32_t{c.red} | std::uint32_t{c.green} << 8 | std::uint32_t{c.blue} << 16;
            }
            return;
        }
        // On an 8-bit display a value stands for the palette entry nearest
        // to its colour.
        for (std::size_t v = 0; v < table.size(); ++v) {
            index_[v] = static_cast<std::uint8_t>(nearestEntry(table, table[v]));
            identity_ = identity_ && index_[v] == v;
        }
        whiteIndex_ = static_cast<std::uint8_t>(nearestEntry(table, {255, 255, 255}));
    }

    void paint(std::uint8_t* row, int x, const std::uint8_t* values, std::size_t count) const
    {
        if (format_ == PixelFormat::Paletted) {
            std::uint8_t* out = row + x;
            if (identity_)
                std::memcpy(out, values, count);
            else
                for (std::size_t i = 0; i < count; ++i)
                    out[i] = index_[values[i]];
            return;
        }
        std::uint8_t* out = row + 3 * static_cast<std::size_t>(x);
        // Four bytes per pixel, the fourth overwritten by the next pixel.
        for (std::size_t i = 0; i + 1 < count; ++i)
            std::memcpy(out + 3 * i, &rgb_[values[i]], 4);
        std::memcpy(out + 3 * (count - 1), &rgb_[values[count - 1]], 3);
    }

    void whiten(std::uint8_t* row, int x, int width) const
    {
        if (format_ == PixelFormat::Paletted)
            std::memset(row + x, whiteIndex_, static_cast<std::size_t>(width - x));
        else
            std::memset(row + 3 * static_cast<std::size_t>(x), 255, 3 * static_cast<std::size_t>(width - x));
    }

private:
    PixelFormat format_;
    std::array<std::uint32_t, 256> rgb_{};
    std::array<std::uint8_t, 256> index_{};
    bool identity_ = true;
    std::uint8_t whiteIndex_ = 0;
};

class GifReader : public LzwBlockSource {
public:
    GifReader(Ui& ui, WindowHandle owner, WindowHandle noticeOwner,
              const std::filesystem::path& path, PixelFormat format, PictureSink& sink,
              const std::filesystem::path& viewerPaletteFile)
        : ui_(ui), owner_(owner), noticeOwner_(noticeOwner ? noticeOwner : owner), in_(path),
          format_(format), sink_(sink), viewerPaletteFile_(viewerPaletteFile)
    {
    }

    bool read();
    int nextBlock(std::uint8_t* out) override { return readDataBlock(out); }

private:
    void report(const char* text) { ui_.warn(owner_, text, caption); }
    bool fail(const char* text)
    {
        report(text);
        return false;
    }
    int readDataBlock(std::uint8_t* out);
    // Reads data blocks until the terminator (true) or a failure (false).
    bool skipBlocks();
    bool readColourTable(int count);
    void readExtension(int label);
    bool readImage(int width, int height, bool interlaced);
    bool finishImage();

    Ui& ui_;
    WindowHandle owner_, noticeOwner_;
    ByteInput in_;
    PixelFormat format_;
    PictureSink& sink_;
    std::filesystem::path viewerPaletteFile_;
    Palette table_{};
    bool zeroBlock_ = false;  // the last data block read was the terminator
    std::unique_ptr<LzwDecoder> decoder_ = std::make_unique<LzwDecoder>();
};

int GifReader::readDataBlock(std::uint8_t* out)
{
    const int length = in_.byte();
    if (length < 0 || !in_.bytes(out, static_cast<std::size_t>(length))) {
        report("Erro ao ler data block");
        return -1;
    }
    zeroBlock_ = length == 0;
    return length;
}

bool GifReader::skipBlocks()
{
    std::uint8_t block[maxBlock];
    int length;
    while ((length = readDataBlock(block)) > 0) {
    }
    return length == 0;
}

bool GifReader::readColourTable(int count)
{
    std::uint8_t triplets[3 * 256];
    if (!in_.bytes(triplets, 3 * static_cast<std::size_t>(count)))
        return false;
    for (int i = 0; i < count; ++i)
        table_[static_cast<std::size_t>(i)] = {triplets[3 * i], triplets[3 * i + 1], triplets[3 * i + 2]};
    return true;
}

void GifReader::readExtension(int label)
{
    std::string name;
    switch (label) {
    case 0xF9: {
        // Graphic control: disposal, input flag, delay and transparency play
        // no part in drawing; a first block that is the terminator ends it.
        std::uint8_t block[maxBlock];
        if (readDataBlock(block) > 0)
            skipBlocks();
        return;
    }
    case 0xFE:
        skipBlocks();
        return;
    case 0x01:
        name = "Plain Text Extension";
        break;
    case 0xFF:
        name = " Application Extension";
        break;
    default: {
        char unknown[32];
        std::snprintf(unknown, sizeof unknown, "Desconhecida (0x%02x)", label);
        name = unknown;
    }
    }
    ui_.warn(noticeOwner_, "Peguei a Extensao : " + name, caption);
    skipBlocks();
}

bool GifReader::read()
{
    if (!in_.isOpen())
        return fail("Nao consegui abrir o arquivo !");
    std::uint8_t header[6];
    if (!in_.bytes(header, sizeof header) || std::memcmp(header, "GIF", 3) != 0)
        return fail("O arquivo nao e um GIF !");
    if (std::memcmp(header + 3, "87a", 3) != 0 && std::memcmp(header + 3, "89a", 3) != 0)
        return fail("Versao diferente de 87a ou 89a !");
    // Width, height, packed byte, background index, aspect byte; only the
    // colour table and the aspect matter here.
    std::uint8_t screen[7];
    if (!in_.bytes(screen, sizeof screen))
        return fail("Erro ao ler o arquivo !");
    const int packed = screen[4];
    const int aspect = screen[6];

    table_ = viewerPalette(viewerPaletteFile_);
    if ((packed & 0x80) && !readColourTable(2 << (packed & 7)))
        return fail("Erro ao ler o arquivo !");
    if (aspect != 0 && aspect != 49)
        report("Os pixels deste GIF sao retangulares e nao quadrados !");

    for (;;) {
        const int c = in_.byte();
        if (c < 0)
            return fail("Erro ao ler o arquivo !");
        if (c == ';')
            return fail("Nao encontrei a imagem 1");
        if (c == '!') {
            const int label = in_.byte();
            if (label < 0)
                return fail("Erro ao ler o arquivo !");
            readExtension(label);
        } else if (c == ',') {
            // Left and top (not used), width, height, packed byte.
            std::uint8_t descriptor[9];
            if (!in_.bytes(descriptor, sizeof descriptor))
                return fail("Erro ao ler o arquivo !");
            const int width = descriptor[4] | descriptor[5] << 8;
            const int height = descriptor[6] | descriptor[7] << 8;
            const int flags = descriptor[8];
            if ((flags & 0x80) && !readColourTable(2 << (flags & 7)))
                return fail("Erro ao ler o arquivo !");
            return readImage(width, height, (flags & 0x40) != 0);
        }
    }
}

bool GifReader::readImage(int width, int height, bool interlaced)
{
    if (width == 0 || height == 0)
        return fail("Erro ao ler o arquivo !");
    if (std::int64_t{width} * height > maxPicturePixels)
        return fail("Imagem grande demais para ser exibida !");
    if (format_ == PixelFormat::Paletted)
        sink_.setPalette(pictureColours(table_));
    if (!sink_.start(width, height, format_))
        return fail("Imagem grande demais para ser exibida !");

    const RowPainter painter(table_, format_);
    const std::vector<int> rows = rowOrder(height, interlaced);
    const std::size_t total = rows.size() * static_cast<std::size_t>(width);
    std::size_t row = 0;  // index in `rows` of the row being filled
    int x = 0;

    const int rootBits = in_.byte();
    const bool started = rootBits >= 0 && decoder_->start(rootBits, *this);
    if (started) {
        std::vector<std::uint8_t> values(std::min(total, valuesPerRound));
        std::size_t done = 0;
        while (done < total) {
            const std::size_t wanted = std::min(values.size(), total - done);
            const std::size_t got = decoder_->read(values.data(), wanted);
            const std::size_t firstRow = row;
            for (std::size_t i = 0; i < got;) {
                const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(width - x), got - i);
                if (std::uint8_t* pixels = sink_.row(rows[row]))
                    painter.paint(pixels, x, values.data() + i, n);
                i += n;
                x += static_cast<int>(n);
                if (x == width) {
                    x = 0;
                    if (interlaced)
                        sink_.rowsReady(rows[row], 1);
                    ++row;
                }
            }
            if (!interlaced && row > firstRow)
                sink_.rowsReady(rows[firstRow], static_cast<int>(row - firstRow));
            done += got;
            if (got < wanted)
                break;
        }
    }

    // What the data did not reach stays white.
    std::vector<bool> painted(static_cast<std::size_t>(height), false);
    for (std::size_t i = 0; i < row; ++i)
        painted[static_cast<std::size_t>(rows[i])] = true;
    const int partialRow = row < rows.size() ? rows[row] : -1;
    for (int y = 0; y < height;) {
        if (painted[static_cast<std::size_t>(y)]) {
            ++y;
            continue;
        }
        const int first = y;
        for (; y < height && !painted[static_cast<std::size_t>(y)]; ++y)
            if (std::uint8_t* pixels = sink_.row(y))
                painter.whiten(pixels, y == partialRow ? x : 0, width);
        sink_.rowsReady(first, y - first);
    }

    if (!started) {
        report("Erro de leitura no arquivo ");
        return false;
    }
    return finishImage();
}

bool GifReader::finishImage()
{
    switch (decoder_->status()) {
    case LzwDecoder::Status::Running:
        return true;
    case LzwDecoder::Status::End:
        return zeroBlock_ || skipBlocks();
    case LzwDecoder::Status::OutOfBits:
        return fail("Acabaram-se meus bits!");
    case LzwDecoder::Status::Circular:
        return fail("Circular table entry ");
    case LzwDecoder::Status::ValueTooLarge:
        return fail("Erro ao ler o arquivo !");
    case LzwDecoder::Status::ReadError:
        break;
    }
    return false;
}

}  // namespace

bool readGif(Ui& ui, WindowHandle owner, const std::filesystem::path& path, PixelFormat format,
             PictureSink& sink, WindowHandle noticeOwner,
             const std::filesystem::path& viewerPaletteFile)
{
    GifReader reader(ui, owner, noticeOwner, path, format, sink, viewerPaletteFile);
    return reader.read();
}

}  // namespace tavu
