#pragma once

#include "platform/read_only_file.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// Little-endian values collected in memory and written with one call.
class BinaryWriter {
public:
    void i16(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
    void i32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
    void f64(double v);
    void i32s(std::span<const std::int32_t> values);
    void bytes(std::string_view data) { buffer_.append(data); }
    // A zero-terminated text in a field of `width` bytes, cut so the
    // terminator always fits; the rest of the field is zero.
    void fixedText(std::string_view text, std::size_t width);

    const std::string& data() const { return buffer_; }
    // The collected bytes, then `numbers` straight from where they lie (a
    // list of numbers is not copied first).
    bool writeTo(const std::filesystem::path& path, std::span<const std::int32_t> numbers = {}) const
    {
        return save(path, "wb", numbers);
    }
    bool appendTo(const std::filesystem::path& path,
                  std::span<const std::int32_t> numbers = {}) const
    {
        return save(path, "ab", numbers);
    }

private:
    void put(std::uint64_t v, int width);
    bool save(const std::filesystem::path& path, const char* mode,
              std::span<const std::int32_t> numbers) const;
    std::string buffer_;
};

// Little-endian values read from a file through a buffer of its own (a seek
// inside it costs nothing); a list of n numbers is one read. Nothing is read
// past the size the file had when it was opened.
class BinaryReader {
public:
    BinaryReader() = default;  // not open
    explicit BinaryReader(ReadOnlyFile file) : file_(std::move(file)) {}
    // A work file or a file the user names; medium files come through
    // DriveMap::openFile.
    explicit BinaryReader(const std::filesystem::path& path) : file_(ReadOnlyFile::open(path)) {}

    bool isOpen() const { return file_.isOpen(); }
    std::int64_t size() const { return file_.size(); }
    std::int64_t position() const { return pos_; }
    // The bytes from the position to the end: what a count read here may claim.
    std::int64_t remaining() const { return pos_ < size() ? size() - pos_ : 0; }
    bool seek(std::int64_t offset);
    bool skip(std::int64_t bytes);

    bool i16(std::int16_t& v);
    bool i32(std::int32_t& v);
    bool f64(double& v);
    // Exactly `count` bytes, or false and the position unchanged.
    bool bytes(char* out, std::size_t count);
    bool i32s(std::vector<std::int32_t>& out, std::size_t count);

private:
    static constexpr std::size_t bufferSize = std::size_t{1} << 16;

    ReadOnlyFile file_;
    std::int64_t pos_ = 0;
    std::vector<char> buffer_;
    std::int64_t bufferStart_ = 0;  // the file offset of buffer_[0]
};

}  // namespace tavu
