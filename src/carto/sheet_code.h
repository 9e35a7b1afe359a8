#pragma once

#include "render/geo_box.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavu {

// The rectangle a map sheet code ("SF23VDIII4NE") covers; nothing when the
// code does not follow the grammar of the sheet index.
std::optional<GeoBox> decodeSheetCode(std::string_view code);

// What the sheet-code dialog decodes of a typing: its field turns letters
// into capitals, and "Ok" takes at most the first 12 characters (the longest
// code, 1:25,000 with III).
std::string sheetCodeAsTyped(std::string_view typed);

}  // namespace tavu
