#pragma once

#include "platform/drive_map.h"
#include "platform/text_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// A grid's colour scale holds at most the palette's 256 colours.
inline constexpr std::int32_t maxGridScaleClasses = 255;

// What the legend window reads of a grid's descriptor (the theme's legend
// name designates it): line 1 the title, line 9 the representation type,
// and line 12 either the count N of class values with the N values on the
// lines after it (types 0 and 1) or the name of an ordinary legend file
// (type 2). Lines are read as legends read them, 98 characters at most.
struct GridLegendData {
    std::string title;
    std::optional<std::int16_t> type;
    // Types 0 and 1: N, when line 12 reads as a whole number of 0 or more; a
    // larger count than the palette's entries allow is cut to 255.
    std::optional<std::int32_t> classCount;
    // The values that could be read, in order, at most N.
    std::vector<double> values;
    // Type 2: line 12's first word.
    std::string legendFile;

    bool hasColourScale() const { return type && (*type == 0 || *type == 1); }
};

GridLegendData parseGridLegendData(TextReader text);
// Nothing when the descriptor cannot be opened.
std::optional<GridLegendData> readGridLegendData(const DriveMap& drives, std::string_view path);

}  // namespace tavu
