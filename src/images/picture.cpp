#include "images/picture.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

namespace tavu {

namespace {

constexpr std::size_t paletteSize = 256;

// A large picture's memory in huge pages where the system gives them: a
// 4000 x 4000 picture then costs 24 page faults instead of 12,000, which
// took half of a BMP decode. Not cleared: the reader writes every pixel.
std::uint8_t* pictureMemory(std::size_t size)
{
    constexpr std::size_t hugePage = std::size_t{2} << 20;
    if (size >= hugePage) {
        const std::size_t rounded = (size + hugePage - 1) / hugePage * hugePage;
        if (void* p = std::aligned_alloc(hugePage, rounded)) {
            madvise(p, rounded, MADV_HUGEPAGE);  // only advice: without it, small pages
            return static_cast<std::uint8_t*>(p);
        }
    }
    return static_cast<std::uint8_t*>(std::malloc(size));
}

int bytesPerPixel(PixelFormat format)
{
    return format == PixelFormat::Direct ? 3 : 1;
}

}  // namespace

bool PictureBuffer::start(int width, int height, PixelFormat format)
{
    // A palette handed over before the size is kept.
    width_ = height_ = 0;
    if (width <= 0 || height <= 0 || std::int64_t{width} * height > maxPicturePixels)
        return false;
    width_ = width;
    height_ = height;
    format_ = format;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             static_cast<std::size_t>(bytesPerPixel(format));
    if (size > capacity_) {
        pixels_.reset();  // the old memory goes before the new is taken
        capacity_ = 0;
        pixels_.reset(pictureMemory(size));
        if (!pixels_) {
            width_ = height_ = 0;
            return false;
        }
        capacity_ = size;
    }
    return true;
}

void PictureBuffer::setPalette(std::span<const Rgb8> colours)
{
    palette_.assign(colours.begin(), colours.begin() + std::min(colours.size(), paletteSize));
}

std::uint8_t* PictureBuffer::row(int y)
{
    if (y < 0 || y >= height_)
        return nullptr;
    return pixels_.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) *
                                static_cast<std::size_t>(bytesPerPixel(format_));
}

void PictureBuffer::Release::operator()(std::uint8_t* p) const
{
    std::free(p);
}

Rgb8 PictureBuffer::pixel(int x, int y) const
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        return {};
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x);
    if (format_ == PixelFormat::Direct)
        return {pixels_[3 * at], pixels_[3 * at + 1], pixels_[3 * at + 2]};
    // An index past the palette's colours shows white, as a fresh picture does.
    const std::uint8_t index = pixels_[at];
    return index < palette_.size() ? palette_[index] : Rgb8{255, 255, 255};
}

}  // namespace tavu
