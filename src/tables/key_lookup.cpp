#include "tables/key_lookup.h"

#include "carto/coordinate_files.h"
#include "platform/number_text.h"
#include "platform/text_reader.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace tavu {

namespace {

int sign(double value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace

KeyFiles::KeyFiles(const ReadOnlyFile& pky, const ReadOnlyFile& key)
{
    if (pky.isOpen() && pky.size() <= fileLimit) {
        offsets_.resize(static_cast<std::size_t>(pky.size() / 4));
        if (!pky.readAt(0, reinterpret_cast<char*>(offsets_.data()), offsets_.size() * 4))
            offsets_.clear();
    }
    if (key.isOpen() && key.size() <= fileLimit) {
        keys_.resize(static_cast<std::size_t>(key.size()));
        if (!key.readAt(0, keys_.data(), keys_.size()))
            keys_.clear();
    }
}

std::optional<std::string_view> KeyFiles::keyOf(std::int32_t record) const
{
    if (record < 1 || record > count())
        return std::nullopt;
    const std::int32_t offset = offsets_[static_cast<std::size_t>(record - 1)];
    if (offset < 0 || static_cast<std::size_t>(offset) >= keys_.size())
        return std::nullopt;
    return keyAt(std::string_view(keys_).substr(static_cast<std::size_t>(offset)));
}

namespace {

constexpr std::uint64_t notRead = 0x7FF0'0000'0000'0001;  // signalling NaNs
constexpr std::uint64_t noKey = 0x7FF0'0000'0000'0002;

}  // namespace

std::optional<double> KeyFiles::numberOf(std::int32_t record) const
{
    if (record < 1 || record > count())
        return std::nullopt;
    if (numbers_.empty())
        numbers_.assign(offsets_.size(), notRead);
    std::uint64_t& known = numbers_[static_cast<std::size_t>(record - 1)];
    if (known == notRead) {
        const auto key = keyOf(record);
        known = key ? std::bit_cast<std::uint64_t>(numberAsAtof(*key)) : noKey;
    }
    if (known == noKey)
        return std::nullopt;
    return std::bit_cast<double>(known);
}

std::int32_t KeyFiles::lineEqualTo(std::string_view value) const
{
    std::string_view rest = keys_;
    for (std::int32_t line = 1; !rest.empty(); ++line) {
        const auto end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        while (!text.empty() && isBlank(text.front()))
            text.remove_prefix(1);
        if (text == value)
            return line;
    }
    return -1;
}

std::int32_t recordOfKey(const KeyFiles& keys, std::string_view value, int typeCode)
{
    std::string wanted(value);
    if (!wanted.empty() && wanted.front() == '"') {
        wanted = wanted.size() >= 2 ? wanted.substr(1, wanted.size() - 2) : std::string();
        wanted = capitalKey(wanted);
    }
    const bool text = isTextKeyType(typeCode);
    const double number = text ? 0 : numberAsAtof(wanted);
    const auto compare = [&](std::int32_t record) -> std::optional<int> {
        if (!text) {
            const auto key = keys.numberOf(record);
            if (!key)
                return std::nullopt;
            return sign(std::trunc(*key - number));
        }
        auto key = keys.keyOf(record);
        if (!key)
            return std::nullopt;
        return sign(std::strcmp(capitalKey(*key).c_str(), wanted.c_str()));
    };

    const std::int32_t n = keys.count();
    if (n > 0 && compare(n) == 0)
        return n;
    std::int32_t lo = 1;
    std::int32_t hi = n;
    while (lo <= hi) {
        const std::int32_t r = lo + (hi - lo) / 2;
        const auto order = compare(r);
        if (!order)
            break;  // an offset past the key list: the files disagree
        if (*order == 0)
            return r;
        if (*order < 0)
            lo = r + 1;
        else
            hi = r - 1;
    }
    return text ? keys.lineEqualTo(wanted) : -1;
}

}  // namespace tavu
