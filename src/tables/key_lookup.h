#pragma once

#include "platform/read_only_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// A table's key files (.pky offsets, .key lines) read once into memory, so
// that mapping every row of a query costs no file access.
class KeyFiles {
public:
    // Each file is read whole, so it may hold at most this much (a .pky of
    // 64 Mi records).
    static constexpr std::int64_t fileLimit = std::int64_t{256} << 20;

    // Missing, unreadable or larger files read as empty.
    KeyFiles(const ReadOnlyFile& pky, const ReadOnlyFile& key);

    // N: the records the .pky file indexes.
    std::int32_t count() const { return static_cast<std::int32_t>(offsets_.size()); }
    // The key of record r (from 1), as keyOfRecord reads it from the files;
    // valid while the object lives.
    std::optional<std::string_view> keyOf(std::int32_t record) const;
    // The record whose .key line, leading blanks removed, is `value`; -1 when none.
    std::int32_t lineEqualTo(std::string_view value) const;
    // The key of record r read as a number (numberAsAtof), worked out once
    // per record: a query maps every row by a binary search that passes the
    // same records again and again. Nothing when keyOf has no key.
    std::optional<double> numberOf(std::int32_t record) const;

private:
    std::vector<std::int32_t> offsets_;
    std::string keys_;
    // Per record its number, or one of two signalling NaNs, which no
    // reading of a text gives: not read yet, no key. One array, so that a
    // step of the search touches one place.
    mutable std::vector<std::uint64_t> numbers_;
};

// The record number of a row by its key column's value as the result file
// holds it (a quoted value loses its quotes and is compared in capitals):
// binary search over the records in key order, text keys compared as text,
// others by the integer part of their difference; text keys not found so
// are looked for line by line. -1 when the key is absent.
std::int32_t recordOfKey(const KeyFiles& keys, std::string_view value, int typeCode);

}  // namespace tavu
