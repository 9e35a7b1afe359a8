#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavu::test {

// Expected bytes of a binary file, spelled out little-endian by hand.
struct LeBytes {
    std::string data;

    LeBytes& i16(int v) { return put(static_cast<std::uint16_t>(v), 2); }
    LeBytes& i32(std::int64_t v) { return put(static_cast<std::uint32_t>(v), 4); }
    LeBytes& f64(double v) { return put(std::bit_cast<std::uint64_t>(v), 8); }
    LeBytes& raw(std::string_view bytes)
    {
        data += bytes;
        return *this;
    }

private:
    LeBytes& put(std::uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            data += static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
};

}  // namespace tavu::test
