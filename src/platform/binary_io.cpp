#include "platform/binary_io.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tavu {

static_assert(std::endian::native == std::endian::little, "values are copied as they lie in memory");

void BinaryWriter::put(std::uint64_t v, int width)
{
    for (int i = 0; i < width; ++i)
        buffer_ += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void BinaryWriter::f64(double v)
{
    put(std::bit_cast<std::uint64_t>(v), 8);
}

void BinaryWriter::i32s(std::span<const std::int32_t> values)
{
    if (values.empty())
        return;
    auto old = buffer_.size();
    buffer_.resize(old + values.size_bytes());
    std::memcpy(buffer_.data() + old, values.data(), values.size_bytes());
}

void BinaryWriter::fixedText(std::string_view text, std::size_t width)
{
    if (width == 0)
        return;
    auto kept = text.substr(0, width - 1);
    buffer_.append(kept);
    buffer_.append(width - kept.size(), '\0');
}

bool BinaryWriter::save(const std::filesystem::path& path, const char* mode,
                        std::span<const std::int32_t> numbers) const
{
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f)
        return false;
    bool ok = std::fwrite(buffer_.data(), 1, buffer_.size(), f) == buffer_.size();
    if (!numbers.empty())
        ok = ok && std::fwrite(numbers.data(), 1, numbers.size_bytes(), f) == numbers.size_bytes();
    return std::fclose(f) == 0 && ok;
}

bool BinaryReader::seek(std::int64_t offset)
{
    if (!isOpen() || offset < 0)
        return false;
    pos_ = offset;
    return true;
}

bool BinaryReader::skip(std::int64_t bytes)
{
    return seek(pos_ + bytes);
}

bool BinaryReader::bytes(char* out, std::size_t count)
{
    if (!isOpen() || count > static_cast<std::uint64_t>(remaining()))
        return false;
    if (count == 0)
        return true;
    const auto length = static_cast<std::int64_t>(count);
    const auto buffered = static_cast<std::int64_t>(buffer_.size());
    if (pos_ < bufferStart_ || pos_ + length > bufferStart_ + buffered) {
        if (count >= bufferSize / 2) {
            if (!file_.readAt(pos_, out, count))
                return false;
            pos_ += length;
            return true;
        }
        buffer_.resize(static_cast<std::size_t>(std::min<std::int64_t>(bufferSize, remaining())));
        bufferStart_ = pos_;
        if (!file_.readAt(pos_, buffer_.data(), buffer_.size())) {
            buffer_.clear();
            return false;
        }
    }
    std::memcpy(out, buffer_.data() + (pos_ - bufferStart_), count);
    pos_ += length;
    return true;
}

bool BinaryReader::i16(std::int16_t& v)
{
    return bytes(reinterpret_cast<char*>(&v), sizeof v);
}

bool BinaryReader::i32(std::int32_t& v)
{
    return bytes(reinterpret_cast<char*>(&v), sizeof v);
}

bool BinaryReader::f64(double& v)
{
    return bytes(reinterpret_cast<char*>(&v), sizeof v);
}

bool BinaryReader::i32s(std::vector<std::int32_t>& out, std::size_t count)
{
    // A count read from a file may lie: never allocate past what the file holds.
    if (!isOpen() || count > static_cast<std::uint64_t>(remaining()) / sizeof(std::int32_t))
        return false;
    out.resize(count);
    return bytes(reinterpret_cast<char*>(out.data()), count * sizeof(std::int32_t));
}

}  // namespace tavu
