#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tavu {

struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};

// How a reader hands over pixels: three bytes (red, green, blue) per pixel,
// or one palette index per pixel for an 8-bit display.
enum class PixelFormat { Direct, Paletted };

// The palette file the readers lay a picture's colours over, by its bare name
// (a program finds it among its palettes).
inline constexpr const char* viewerPaletteName = "gsmap.pal";

// Where a reader puts a picture while it decodes it: the image window's
// off-screen picture, or a buffer in memory. Rows are counted from the top.
class PictureSink {
public:
    virtual ~PictureSink() = default;
    // The picture's size; false when the sink cannot hold it.
    virtual bool start(int width, int height, PixelFormat format) = 0;
    // The colour table of a paletted picture (up to 256 entries).
    virtual void setPalette(std::span<const Rgb8> colours) = 0;
    // Row y: width × 3 bytes (Direct) or width bytes (Paletted), to be filled.
    // What a row holds before the reader writes it is undefined: the readers
    // write every pixel of every row, the rows their data does not reach too.
    virtual std::uint8_t* row(int y) = 0;
    // Rows [first, first + count) are complete and may be shown.
    virtual void rowsReady(int first, int count) = 0;
};

// A picture held in memory: what tavu-cli decode and the tests read back.
// Its memory is not cleared (the reader writes every pixel) and is kept for
// the next picture decoded into the same buffer when that one fits.
class PictureBuffer : public PictureSink {
public:
    bool start(int width, int height, PixelFormat format) override;
    void setPalette(std::span<const Rgb8> colours) override;
    std::uint8_t* row(int y) override;
    void rowsReady(int, int) override {}

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    const std::vector<Rgb8>& palette() const { return palette_; }
    // The colour of a pixel, through the palette when paletted.
    Rgb8 pixel(int x, int y) const;

private:
    int width_ = 0, height_ = 0;
    PixelFormat format_ = PixelFormat::Direct;
    struct Release {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t[], Release> pixels_;
    std::size_t capacity_ = 0;
    std::vector<Rgb8> palette_;
};

// Pictures larger than this many pixels are refused before anything is allocated.
inline constexpr std::int64_t maxPicturePixels = 100'000'000;

}  // namespace tavu
