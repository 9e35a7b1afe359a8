// Any input, read as a GIF file in both variants, must end with a picture or
// a refusal, never out of bounds. The same bytes also drive the LZW decoder
// directly (first byte: the root bits, then sub-blocks), checked value by
// value against a plain decoder that follows the format's description one
// code and one stack byte at a time.

#include "fuzz_file.h"

#include "images/gif_container.h"
#include "images/lzw_decoder.h"
#include "platform/scripted_ui.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using tavu::LzwDecoder;
using Status = LzwDecoder::Status;

// Sub-blocks from the input; past its end every read fails.
class Blocks : public tavu::LzwBlockSource {
public:
    Blocks(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    int nextBlock(std::uint8_t* out) override
    {
        ++read;
        if (at_ >= size_)
            return -1;
        const std::size_t length = data_[at_];
        if (at_ + 1 + length > size_)
            return -1;
        std::copy(data_ + at_ + 1, data_ + at_ + 1 + length, out);
        at_ += 1 + length;
        return static_cast<int>(length);
    }
    int read = 0;

private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

// The decoder as described: a continuous bit stream fed block by block,
// tables of prefixes and suffixes, a stack of 8192 bytes.
class PlainDecoder {
public:
    PlainDecoder(int rootBits, tavu::LzwBlockSource& source)
        : source_(source), rootBits_(rootBits), clear_(1 << rootBits)
    {
        for (int c = 0; c < clear_; ++c)
            suffix_[c] = static_cast<std::uint8_t>(c);
        reset();
    }

    // A value, or -1 when the decoding stopped (see status).
    int next()
    {
        if (status != Status::Running)
            return -1;
        if (!stack_.empty()) {
            const int v = stack_.back();
            stack_.pop_back();
            return v;
        }
        int code = readCode();
        if (code < 0)
            return -1;
        if (fresh_) {
            fresh_ = false;
            while (code == clear_)
                if ((code = readCode()) < 0)
                    return -1;
            return handOver(code);
        }
        if (code == clear_) {
            reset();
            if ((code = readCode()) < 0)
                return -1;
            return handOver(code);
        }
        if (code == clear_ + 1) {
            status = Status::End;
            return -1;
        }
        const int incoming = code;
        if (code >= next_) {
            stack_.push_back(static_cast<std::uint8_t>(first_));
            code = old_;
        }
        while (code >= clear_) {
            if (stack_.size() >= 8192)
                return circular();
            stack_.push_back(suffix_[code]);
            if (prefix_[code] == code)
                return circular();
            code = prefix_[code];
        }
        if (stack_.size() >= 8192)
            return circular();
        first_ = suffix_[code];
        stack_.push_back(static_cast<std::uint8_t>(first_));
        if (next_ < 4096) {
            prefix_[next_] = static_cast<std::uint16_t>(old_);
            suffix_[next_] = static_cast<std::uint8_t>(first_);
            if (++next_ >= limit_ && limit_ < 4096) {
                limit_ *= 2;
                ++codeBits_;
            }
        }
        old_ = incoming;
        const int v = stack_.back();
        stack_.pop_back();
        return v;
    }

    Status status = Status::Running;

private:
    int circular()
    {
        stack_.clear();
        status = Status::Circular;
        return -1;
    }

    int handOver(int code)
    {
        if (code > 255) {
            status = Status::ValueTooLarge;
            return -1;
        }
        first_ = old_ = code;
        return code;
    }

    void reset()
    {
        codeBits_ = rootBits_ + 1;
        next_ = clear_ + 2;
        limit_ = 2 * clear_;
        for (int c = clear_; c < 4096; ++c)
            prefix_[c] = suffix_[c] = 0;
        stack_.clear();
    }

    int readCode()
    {
        const int n = codeBits_;
        if (position_ + n >= bits_.size()) {
            if (done_) {
                status = Status::OutOfBits;
                return -1;
            }
            std::uint8_t block[255];
            do {
                const int length = source_.nextBlock(block);
                if (length < 0) {
                    status = Status::ReadError;
                    return -1;
                }
                if (length == 0) {
                    done_ = true;
                    break;
                }
                for (int i = 0; i < length; ++i)
                    for (int b = 0; b < 8; ++b)
                        bits_.push_back((block[i] >> b) & 1);
            } while (position_ + n > bits_.size());
            if (position_ + n > bits_.size()) {
                status = Status::OutOfBits;
                return -1;
            }
        }
        int code = 0;
        for (int b = 0; b < n; ++b)
            code |= bits_[position_++] << b;
        return code;
    }

    tavu::LzwBlockSource& source_;
    int rootBits_, clear_;
    int codeBits_ = 0, next_ = 0, limit_ = 0, first_ = 0, old_ = 0;
    bool fresh_ = true, done_ = false;
    std::uint16_t prefix_[4096] = {};
    std::uint8_t suffix_[4096] = {};
    std::vector<std::uint8_t> stack_;
    std::vector<std::uint8_t> bits_;
    std::size_t position_ = 0;
};

void compareDecoders(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    const int rootBits = data[0] & 15;
    // How many values to ask for at a time, from 1 to 4096.
    const std::size_t chunk = 1 + ((data[1] * 37u) % 4096);
    Blocks fastBlocks(data + 2, size - 2), plainBlocks(data + 2, size - 2);
    LzwDecoder fast;
    if (!fast.start(rootBits, fastBlocks)) {
        if (rootBits >= 1 && rootBits <= 8)
            std::abort();
        return;
    }
    PlainDecoder plain(rootBits, plainBlocks);
    std::vector<std::uint8_t> values(chunk);
    constexpr std::size_t maxValues = 1 << 20;
    for (std::size_t total = 0; total < maxValues;) {
        const std::size_t got = fast.read(values.data(), chunk);
        for (std::size_t i = 0; i < got; ++i)
            if (plain.next() != values[i])
                std::abort();
        total += got;
        if (got < chunk) {
            if (fast.status() == Status::Running || plain.next() != -1 || plain.status != fast.status())
                std::abort();
            break;
        }
        if (fastBlocks.read != plainBlocks.read)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static tavu::fuzz::InputFile input;
    const std::string& path = input.write(data, size);
    for (tavu::PixelFormat format : {tavu::PixelFormat::Direct, tavu::PixelFormat::Paletted}) {
        tavu::ScriptedUi ui;
        tavu::fuzz::SmallPicture picture;
        if (tavu::readGif(ui, {}, path, format, picture) &&
            (picture.width() <= 0 || picture.height() <= 0))
            std::abort();
    }
    compareDecoders(data, size);
    return 0;
}
