#pragma once

#include "render/geo_box.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavu {

// The fields of "Pesquisa Por Coordenadas": west, south, east, north, each as
// degrees, minutes and seconds, in the order "OK" checks them.
inline constexpr std::size_t dmsFieldCount = 12;
// How much of a field is read.
inline constexpr std::size_t dmsFieldLimit = 9;

// A field as "OK" reads it: its first nine characters, each a digit, a blank,
// '-', '+' or '.', read as a single-precision number. Nothing when a character
// is refused or no number can be read (an empty field among them).
std::optional<float> readDmsField(std::string_view text);

// |trunc(degrees)| + minutes/60 + seconds/3600, negative when the degrees are
// below zero; the signs of minutes and seconds enter the sum as they are.
double dmsValue(float degrees, float minutes, float seconds);

// The rectangle the twelve fields give, as typed (not reordered), or the
// index of the first field that fails.
struct DmsReading {
    std::optional<GeoBox> box;
    std::size_t failedField = 0;
};
DmsReading readDmsBox(std::span<const std::string, dmsFieldCount> fields);

}  // namespace tavu
