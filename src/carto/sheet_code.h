#pragma once

#include "render/geo_box.h"

#include <optional>
#include <string_view>

namespace tavu {

// The rectangle a map sheet code ("SF23VDIII4NE") covers; nothing when the
// code does not follow the grammar of the sheet index.
std::optional<GeoBox> decodeSheetCode(std::string_view code);

}  // namespace tavu
