#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavu {

// Where the decoder takes its data sub-blocks from.
class LzwBlockSource {
public:
    virtual ~LzwBlockSource() = default;
    // The next data sub-block into `out` (room for 255 bytes): its length, 0
    // for the block terminator, -1 when it cannot be read (the source reports
    // that itself).
    virtual int nextBlock(std::uint8_t* out) = 0;
};

// The variable-length LZW code of GIF pictures: codes of 3 to 12 bits packed
// least significant bit first across the sub-blocks, a clear code that resets
// the table and an end code.
//
// Well-formed strings are kept as chains of 8-byte chunks and written eight
// bytes at a time. A code past the next entry, or one after a clear code that
// is no root, makes the following strings depend on entries that are still
// to come; from there on,
// until the next clear code, strings are built from the prefix and suffix
// tables one byte at a time, as a plain decoder would, with every walk bounded.
class LzwDecoder {
public:
    enum class Status {
        Running,
        End,          // the end code
        OutOfBits,    // a code was asked for after the data ended
        ReadError,    // a sub-block could not be read
        Circular,     // an entry's chain does not reach a root
        ValueTooLarge // a code after a clear code stands for no colour
    };

    static constexpr int maxCodes = 4096;

    // Starts a picture whose data begins with `rootBits` (the byte before the
    // data); false when it is not 1 to 8.
    bool start(int rootBits, LzwBlockSource& source);

    // Up to `count` values into `out`; fewer only when the decoding stopped
    // (see status()). Codes are read only as the values are asked for.
    std::size_t read(std::uint8_t* out, std::size_t count);

    Status status() const { return status_; }

private:
    static constexpr int maxStack = 8192;
    static constexpr int maxBlock = 255;
    static constexpr std::uint16_t noEntry = 0xFFFF;
    // Room for the longest well-formed string and the bytes written past it.
    static constexpr std::size_t maxDirectString = maxCodes + 8;

    int readCode();
    void moveBlockBytes();
    bool refill();
    void resetTable();
    void defineEntry(int e, int prefix, std::uint8_t suffix);
    void addEntry(int prefix, std::uint8_t suffix);
    // The string of a well-formed entry, written backwards in 8-byte chunks
    // (up to 7 bytes past its end are overwritten).
    void writeString(int code, std::uint8_t* out) const;
    std::uint8_t* stringByTable(int code);
    std::size_t readChunked(std::uint8_t* out, std::size_t produced, std::size_t count);

    LzwBlockSource* source_ = nullptr;
    Status status_ = Status::End;

    // Code reader.
    std::uint64_t bits_ = 0;
    int bitCount_ = 0;
    std::array<std::uint8_t, maxBlock + 8> block_{};
    int blockPos_ = 0, blockEnd_ = 0;
    bool lastBlock_ = false;

    // Table.
    int rootBits_ = 0, codeBits_ = 0;
    int clear_ = 0, end_ = 0, next_ = 0, limit_ = 0;
    int firstCode_ = 0, oldCode_ = 0;
    bool fresh_ = true;       // clear codes are passed over before the first value
    bool afterClear_ = true;  // the next code is handed over as it is
    bool chunked_ = true;  // every entry so far is described by its chunks
    std::array<std::uint16_t, maxCodes> prefix_{};
    std::array<std::uint8_t, maxCodes> suffix_{};
    std::array<std::uint64_t, maxCodes> chunk_{};  // the string's last 1 to 8 bytes
    std::array<std::uint16_t, maxCodes> chunkPrefix_{};  // the entry holding the bytes before them
    std::array<std::uint16_t, maxCodes> length_{};
    std::array<std::uint8_t, maxCodes> firstByte_{};

    // The part of the last string that did not fit the caller's buffer.
    std::array<std::uint8_t, maxStack + 8> pending_{};
    int pendingPos_ = 0, pendingEnd_ = 0;
};

}  // namespace tavu
