#pragma once

#include "images/picture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace tavu::fuzz {

// The readers take a path: the input goes to an in-memory file reached
// through /proc, rewritten for every run.
class InputFile {
public:
    InputFile() : fd_(memfd_create("fuzz-input", 0))
    {
        if (fd_ < 0)
            std::abort();
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }

    const std::string& write(const std::uint8_t* data, std::size_t size)
    {
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))
            std::abort();
        return path_;
    }

private:
    int fd_;
    std::string path_;
};

// A picture buffer that holds up to 256 K pixels, so that runs stay fast;
// larger pictures take the path of a sink that cannot hold them.
class SmallPicture : public PictureBuffer {
public:
    bool start(int width, int height, PixelFormat format) override
    {
        return std::int64_t{width} * height <= (std::int64_t{1} << 18) &&
               PictureBuffer::start(width, height, format);
    }
};

}  // namespace tavu::fuzz
