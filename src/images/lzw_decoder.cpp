#include "images/lzw_decoder.h"

#include <algorithm>
#include <cstring>

namespace tavu {

namespace {

// Pixel values are bytes: a code handed over as it is must fit one.
constexpr int maxValue = 255;

std::uint64_t load64(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store64(std::uint8_t* p, std::uint64_t v)
{
    std::memcpy(p, &v, sizeof v);
}

}  // namespace

bool LzwDecoder::start(int rootBits, LzwBlockSource& source)
{
    if (rootBits < 1 || rootBits > 8)
        return false;
    source_ = &source;
    status_ = Status::Running;
    bits_ = 0;
    bitCount_ = 0;
    blockPos_ = blockEnd_ = 0;
    lastBlock_ = false;
    rootBits_ = rootBits;
    clear_ = 1 << rootBits;
    end_ = clear_ + 1;
    for (int c = 0; c < clear_; ++c) {
        prefix_[c] = 0;
        suffix_[c] = static_cast<std::uint8_t>(c);
        chunk_[c] = static_cast<std::uint64_t>(c);
        chunkPrefix_[c] = noEntry;
        length_[c] = 1;
        firstByte_[c] = static_cast<std::uint8_t>(c);
    }
    resetTable();
    fresh_ = true;
    return true;
}

void LzwDecoder::resetTable()
{
    codeBits_ = rootBits_ + 1;
    next_ = clear_ + 2;
    limit_ = 2 * clear_;
    // Entries not yet defined read as prefix 0, suffix 0.
    std::fill(prefix_.begin() + clear_, prefix_.end(), 0);
    std::fill(suffix_.begin() + clear_, suffix_.end(), 0);
    afterClear_ = true;
}

// Moves bytes of the current sub-block into the bit buffer, eight at a time
// while the block holds that many (the bits loaded past the count are the
// block's next bytes, loaded again in their place later).
void LzwDecoder::moveBlockBytes()
{
    if (blockEnd_ - blockPos_ >= 8) {
        bits_ |= load64(block_.data() + blockPos_) << bitCount_;
        const int taken = (63 - bitCount_) >> 3;
        blockPos_ += taken;
        bitCount_ += 8 * taken;
        return;
    }
    while (blockPos_ < blockEnd_ && bitCount_ <= 56) {
        bits_ |= std::uint64_t{block_[static_cast<std::size_t>(blockPos_++)]} << bitCount_;
        bitCount_ += 8;
    }
}

// The next sub-block is read as soon as the bits at hand no longer exceed a
// code (even when they hold it exactly). After the block terminator the bits
// at hand are all there is: a code they do not hold is out of bits.
bool LzwDecoder::refill()
{
    const int n = codeBits_;
    moveBlockBytes();
    if (bitCount_ > n)
        return true;
    if (lastBlock_) {
        status_ = Status::OutOfBits;
        return false;
    }
    do {
        const int length = source_->nextBlock(block_.data());
        if (length < 0) {
            status_ = Status::ReadError;
            return false;
        }
        if (length == 0) {
            lastBlock_ = true;
            break;
        }
        blockPos_ = 0;
        blockEnd_ = std::min(length, maxBlock);
        moveBlockBytes();
    } while (bitCount_ < n);
    if (bitCount_ < n) {
        // The data ended inside this code.
        status_ = Status::OutOfBits;
        return false;
    }
    return true;
}

int LzwDecoder::readCode()
{
    const int n = codeBits_;
    if (bitCount_ <= n && !refill())
        return -1;
    const int code = static_cast<int>(bits_ & ((std::uint64_t{1} << n) - 1));
    bits_ >>= n;
    bitCount_ -= n;
    return code;
}

inline void LzwDecoder::defineEntry(int e, int prefix, std::uint8_t suffix)
{
    prefix_[e] = static_cast<std::uint16_t>(prefix);
    suffix_[e] = suffix;
    if (!chunked_)
        return;
    const int prefixLength = length_[prefix];
    const int used = prefixLength & 7;
    length_[e] = static_cast<std::uint16_t>(prefixLength + 1);
    firstByte_[e] = firstByte_[prefix];
    if (used == 0) {
        chunk_[e] = suffix;
        chunkPrefix_[e] = static_cast<std::uint16_t>(prefix);
    } else {
        chunk_[e] = chunk_[prefix] | (std::uint64_t{suffix} << (8 * used));
        chunkPrefix_[e] = chunkPrefix_[prefix];
    }
}

void LzwDecoder::addEntry(int prefix, std::uint8_t suffix)
{
    defineEntry(next_, prefix, suffix);
    ++next_;
    if (next_ >= limit_ && limit_ < maxCodes) {
        limit_ *= 2;
        ++codeBits_;
    }
}

inline void LzwDecoder::writeString(int code, std::uint8_t* out) const
{
    // Every chunk but the last is full and the lengths of a chain add up, so
    // the walk ends exactly at `out` after length / 8 steps.
    std::uint8_t* at = out + length_[code];
    int e = code;
    for (;;) {
        at -= ((length_[e] - 1) & 7) + 1;
        store64(at, chunk_[e]);
        if (at <= out)
            return;
        e = chunkPrefix_[e];
    }
}

// Builds the string of `code` backwards at the end of the pending buffer from
// the prefix and suffix tables; its start, or null when the chain does not
// reach a root within the buffer.
std::uint8_t* LzwDecoder::stringByTable(int code)
{
    std::uint8_t* const bottom = pending_.data();
    std::uint8_t* at = bottom + maxStack;
    int c = code;
    if (c >= next_) {
        *--at = static_cast<std::uint8_t>(firstCode_);
        c = oldCode_;
    }
    while (c >= clear_) {
        if (at == bottom)
            return nullptr;
        *--at = suffix_[c];
        if (prefix_[c] == c)
            return nullptr;
        c = prefix_[c];
    }
    if (at == bottom)
        return nullptr;
    firstCode_ = suffix_[c];
    *--at = static_cast<std::uint8_t>(firstCode_);
    return at;
}

// Well-formed codes while the caller's buffer has room for any string: the
// state lives in locals and every string goes straight to `out`. Returns at
// the first code that needs more than that.
std::size_t LzwDecoder::readChunked(std::uint8_t* out, std::size_t produced, std::size_t count)
{
    const std::size_t last = count - maxDirectString;
    std::uint64_t bits = bits_;
    int bitCount = bitCount_;
    int n = codeBits_;
    std::uint64_t mask = (std::uint64_t{1} << n) - 1;
    int next = next_, old = oldCode_, first = firstCode_;
    const int clear = clear_;
    auto save = [&] {
        bits_ = bits;
        bitCount_ = bitCount;
        codeBits_ = n;
        next_ = next;
        oldCode_ = old;
        firstCode_ = first;
    };
    while (produced <= last) {
        if (bitCount <= n) {
            if (blockEnd_ - blockPos_ >= 8) {
                bits |= load64(block_.data() + blockPos_) << bitCount;
                const int taken = (63 - bitCount) >> 3;
                blockPos_ += taken;
                bitCount += 8 * taken;
            } else {
                save();
                if (!refill())
                    return produced;
                bits = bits_;
                bitCount = bitCount_;
            }
        }
        const int code = static_cast<int>(bits & mask);
        bits >>= n;
        bitCount -= n;
        if (code == clear || code == clear + 1) {
            save();
            if (code == clear)
                resetTable();
            else
                status_ = Status::End;
            return produced;
        }
        std::uint8_t* const here = out + produced;
        int base = code;
        if (code < next) {
            writeString(code, here);
            produced += length_[code];
        } else {
            // The next entry (or past it): the previous string and its first byte.
            base = old;
            const int length = length_[old];
            writeString(old, here);
            here[length] = static_cast<std::uint8_t>(first);
            produced += static_cast<std::size_t>(length) + 1;
        }
        first = firstByte_[base];
        if (next < maxCodes) {
            defineEntry(next, old, static_cast<std::uint8_t>(first));
            if (++next >= limit_ && limit_ < maxCodes) {
                limit_ *= 2;
                ++n;
                mask = (std::uint64_t{1} << n) - 1;
            }
        }
        const bool beyond = code >= next;
        old = code;
        if (beyond) {
            // The next entry would take an undefined entry as its prefix.
            chunked_ = false;
            break;
        }
    }
    save();
    return produced;
}

std::size_t LzwDecoder::read(std::uint8_t* out, std::size_t count)
{
    std::size_t produced = 0;
    if (pendingPos_ < pendingEnd_) {
        produced = std::min<std::size_t>(count, pendingEnd_ - pendingPos_);
        std::memcpy(out, pending_.data() + pendingPos_, produced);
        pendingPos_ += static_cast<int>(produced);
    }
    while (produced < count && status_ == Status::Running) {
        if (chunked_ && !afterClear_ && count - produced >= maxDirectString) {
            produced = readChunked(out, produced, count);
            continue;
        }
        const int code = readCode();
        if (code < 0)
            break;
        std::uint8_t* const here = out + produced;
        const std::size_t room = count - produced;

        if (afterClear_) {
            // At the start clear codes are passed over; right after one, the
            // next code is handed over as it is, whatever it is.
            if (fresh_ && code == clear_)
                continue;
            fresh_ = afterClear_ = false;
            if (code > maxValue) {
                status_ = Status::ValueTooLarge;
                break;
            }
            firstCode_ = oldCode_ = code;
            chunked_ = code < clear_;
            *here = static_cast<std::uint8_t>(code);
            ++produced;
            continue;
        }
        if (code == clear_) {
            resetTable();
            continue;
        }
        if (code == end_) {
            status_ = Status::End;
            break;
        }

        const std::uint8_t* string;
        std::size_t length;
        if (chunked_) {
            // A code past the next entry is taken as that entry, which is the
            // previous string and its first byte.
            const bool defined = code < next_;
            const bool beyond = code > next_;
            const int base = defined ? code : oldCode_;
            length = length_[base] + (defined ? 0 : 1);
            std::uint8_t* target = room >= length + 8 ? here : pending_.data();
            writeString(base, target);
            if (!defined)
                target[length - 1] = static_cast<std::uint8_t>(firstCode_);
            const std::uint8_t first = firstByte_[base];
            if (next_ < maxCodes)
                addEntry(oldCode_, first);
            firstCode_ = first;
            oldCode_ = code;
            // The next entry would take an undefined entry as its prefix.
            if (beyond)
                chunked_ = false;
            if (target == here) {
                produced += length;
                continue;
            }
            string = target;
        } else {
            std::uint8_t* start = stringByTable(code);
            if (!start) {
                status_ = Status::Circular;
                break;
            }
            if (next_ < maxCodes)
                addEntry(oldCode_, static_cast<std::uint8_t>(firstCode_));
            oldCode_ = code;
            string = start;
            length = static_cast<std::size_t>(pending_.data() + maxStack - start);
        }
        const std::size_t taken = std::min(room, length);
        std::memmove(here, string, taken);
        produced += taken;
        pendingPos_ = static_cast<int>(string - pending_.data() + taken);
        pendingEnd_ = static_cast<int>(string - pending_.data() + length);
    }
    return produced;
}

}  // namespace tavu
