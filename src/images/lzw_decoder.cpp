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

// Copies `bytes` rounded up to 16, 16 at a time; each load comes before its
// store, so a source that ends where the target starts is copied right.
inline void copy16(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; i += 16) {
        std::uint8_t chunk[16];
        std::memcpy(chunk, from + i, 16);
        std::memcpy(to + i, chunk, 16);
    }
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
        painted_[c] = {0, 1, static_cast<std::uint8_t>(c), Painted::Split};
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

bool LzwDecoder::paint(const LzwRows& rows, LzwPosition& at, int untilRow)
{
    if (status_ != Status::Running || !chunked_)
        return false;
    return rows.pixelBytes == 3 ? paintRows<3>(rows, at, untilRow) : paintRows<1>(rows, at, untilRow);
}

// A string is painted by copying the pixels of its entry from where they were
// first painted: an entry is the previous string and the next pixel, so it
// starts where the previous string does. Strings that run across a row end
// are built from the prefix and suffix tables instead (a few per row).
template <int pixelBytes>
bool LzwDecoder::paintRows(const LzwRows& rows, LzwPosition& at, int untilRow)
{
    constexpr std::size_t B = pixelBytes;
    const std::size_t rowBytes = static_cast<std::size_t>(rows.width) * B;
    const std::uint32_t* const colours = rows.colours;
    untilRow = std::min(untilRow, rows.count);
    int row = at.row;
    if (row >= untilRow)
        return true;
    std::uint8_t* dst = rows.rows[row] + static_cast<std::size_t>(at.x) * B;
    std::uint8_t* rowEnd = rows.rows[row] + rowBytes;

    // Each returns false when the picture is full.
    auto nextRow = [&] {
        if (++row == rows.count)
            return false;
        dst = rows.rows[row];
        rowEnd = dst + rowBytes;
        return true;
    };
    auto pixel = [&](int value) {
        const std::uint32_t c = colours[value];
        if constexpr (B == 1)
            *dst = static_cast<std::uint8_t>(c);
        else if (rowEnd - dst >= 4)
            std::memcpy(dst, &c, 4);  // the fourth byte is the next pixel's
        else
            std::memcpy(dst, &c, 3);
        dst += B;
        return dst != rowEnd || nextRow();
    };
    auto copy = [&](const std::uint8_t* from, std::size_t bytes) {
        for (;;) {
            const std::size_t room = static_cast<std::size_t>(rowEnd - dst);
            if (bytes < room) {
                std::memcpy(dst, from, bytes);
                dst += bytes;
                return true;
            }
            std::memcpy(dst, from, room);
            from += room;
            bytes -= room;
            if (!nextRow())
                return false;
            if (bytes == 0)
                return true;
        }
    };
    // The string of a well-formed entry from the tables: every prefix is an
    // earlier entry, so the walk ends at a root within the string's length.
    auto byTable = [&](int code, std::size_t length) {
        std::uint8_t* const end = pending_.data() + maxStack;
        std::uint8_t* p = end;
        int c = code;
        for (; c >= clear_; c = prefix_[c])
            *--p = suffix_[c];
        *--p = static_cast<std::uint8_t>(c);
        for (std::size_t i = 0; i < length; ++i)
            if (!pixel(p[i]))
                return false;
        return true;
    };

    std::uint64_t bits = bits_;
    int bitCount = bitCount_;
    int n = codeBits_;
    std::uint64_t mask = (std::uint64_t{1} << n) - 1;
    int next = next_, old = oldCode_, first = firstCode_;
    const int clear = clear_;
    std::uint8_t* const base = rows.base;
    const std::uint8_t* lastAt = lastAt_;
    std::size_t lastRoom = lastRoom_;
    std::size_t lastLength = painted_[old].length;
    auto save = [&] {
        bits_ = bits;
        bitCount_ = bitCount;
        codeBits_ = n;
        next_ = next;
        oldCode_ = old;
        firstCode_ = first;
        lastAt_ = lastAt;
        lastRoom_ = lastRoom;
        at.row = row;
        at.x = row < rows.count ? static_cast<int>(static_cast<std::size_t>(dst - rows.rows[row]) / B) : 0;
    };
    // Returns false: read() goes on from here, if anything does.
    auto handOver = [&] {
        save();
        return false;
    };

    while (row < untilRow) {
        if (bitCount <= n) {
            if (blockEnd_ - blockPos_ >= 8) {
                bits |= load64(block_.data() + blockPos_) << bitCount;
                const int taken = (63 - bitCount) >> 3;
                blockPos_ += taken;
                bitCount += 8 * taken;
            } else {
                save();
                if (!refill())
                    return false;
                bits = bits_;
                bitCount = bitCount_;
            }
        }
        const int code = static_cast<int>(bits & mask);
        bits >>= n;
        bitCount -= n;

        if (afterClear_) {
            if (fresh_ && code == clear)
                continue;
            fresh_ = afterClear_ = false;
            if (code > maxValue) {
                status_ = Status::ValueTooLarge;
                return handOver();
            }
            first = old = code;
            lastAt = dst;
            lastRoom = static_cast<std::size_t>(rowEnd - dst);
            lastLength = 1;
            const bool full = !pixel(code);
            if (code >= clear) {
                chunked_ = false;
                return handOver();
            }
            if (full)
                break;
            continue;
        }
        if (code == clear) {
            save();
            resetTable();
            n = codeBits_;
            mask = (std::uint64_t{1} << n) - 1;
            next = next_;
            continue;
        }
        if (code == clear + 1) {
            status_ = Status::End;
            return handOver();
        }

        std::uint8_t* const here = dst;
        const std::size_t room = static_cast<std::size_t>(rowEnd - dst);
        std::size_t length;
        int stringFirst;
        bool full;
        if (code < next) {
            const Painted e = painted_[code];
            length = e.length;
            stringFirst = e.first;
            const std::size_t bytes = length * B;
            if (e.kind == Painted::Roomy && room >= bytes + 16) {
                // Up to 15 bytes past the string are written too, in this
                // row's part that later strings fill.
                copy16(dst, base + e.at, bytes);
                dst += bytes;
                full = false;
            } else if (code < clear) {
                full = !pixel(code);
            } else if (e.kind != Painted::Split) {
                full = !copy(base + e.at, bytes);
            } else {
                full = !byTable(code, length);
            }
        } else {
            // The next entry (or past it): the previous string and its first pixel.
            length = lastLength + 1;
            stringFirst = first;
            if (lastRoom >= lastLength * B)
                full = !copy(lastAt, lastLength * B);
            else
                full = !byTable(old, lastLength);
            full = full || !pixel(first);
        }
        if (next < maxCodes) {
            // The previous string and this one's first pixel, where the
            // previous string was painted when that fits its row.
            const std::size_t bytes = (lastLength + 1) * B;
            painted_[next] = {static_cast<std::uint32_t>(lastAt - base),
                              static_cast<std::uint16_t>(lastLength + 1), static_cast<std::uint8_t>(first),
                              lastRoom >= bytes + 16 ? Painted::Roomy
                              : lastRoom >= bytes    ? Painted::Whole
                                                     : Painted::Split};
            prefix_[next] = static_cast<std::uint16_t>(old);
            suffix_[next] = static_cast<std::uint8_t>(stringFirst);
            if (++next >= limit_ && limit_ < maxCodes) {
                limit_ *= 2;
                ++n;
                mask = (std::uint64_t{1} << n) - 1;
            }
        }
        const bool beyond = code >= next;
        lastAt = here;
        lastRoom = room;
        lastLength = length;
        first = stringFirst;
        old = code;
        if (full)
            break;
        if (beyond) {
            // The next entry would take an undefined entry as its prefix.
            chunked_ = false;
            return handOver();
        }
    }
    save();
    return true;
}

}  // namespace tavu
