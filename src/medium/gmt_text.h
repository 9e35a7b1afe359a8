#pragma once

#include "medium/rgb.h"
#include "medium/vertex.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The plain-text tables GMT writes, as the demo study areas take them in at
// build time (not medium data).
namespace tavu::medium {

// One segment of a multi-segment table: the text after its '>' and its
// points, longitudes brought from 0..360 to -180..180.
struct Segment {
    std::string header;
    std::vector<Vertex> points;
};

// Segments start at lines beginning with '>'; other lines hold a longitude
// and a latitude (further columns are ignored); '#' lines are comments.
// Points before the first '>' form a segment with an empty header. Nothing,
// with the line named in `error`, when a point line does not read as two
// numbers on the Earth.
std::optional<std::vector<Segment>> parseSegments(std::string_view text, std::string& error);

// The number after "Level " in a header ("Shore Bin # 391, Level 2" is 2).
std::optional<int> segmentLevel(const std::string& header);

// The colours of a colour table written with r/g/b colours (-Fr): one per
// line "z colour" of a categorical table; for the slices "z0 colour z1
// colour" of a continuous one (-Z), the colour at each slice's start and
// then the one at the last slice's end, so N slices give N + 1 colours.
// Intensities are rounded; B, F, N and '#' lines are skipped.
std::optional<std::vector<Rgb>> parseColourTable(std::string_view text, std::string& error);

}  // namespace tavu::medium
