#pragma once

#include "medium/study_area_writer.h"

#include <optional>
#include <string>
#include <string_view>

// What the demo's sources say of their features: the legend classes of the
// line themes' segments, the regions' colours, the notes on an area.
namespace tavu::medium {

// The notes of a demo area: what it shows, in which projection, and where
// its data come from under which licences (CR LF lines).
std::string demoNotes(const StudyAreaListing& area);

// The three line themes, whose entities are GMT segments keyed by the class
// their header's level names.
enum class LineTheme { Coast, Rivers, Borders };

// The class of a segment of that level: its key, and its rank among the
// theme's classes, major classes highest, so that entities sorted by rank
// change pens seldom and draw the major ones on top. Nothing for a level
// GMT does not have.
struct LineClassKey {
    std::string key;
    int rank = 0;
};
std::optional<LineClassKey> lineClass(LineTheme theme, int level);

// The gsmap.pal entry that fills the states of a region (as the capitals'
// table names it; the states' legends in data/demo use the same colours),
// or -1 for a region the demo does not know.
int regionFillEntry(std::string_view region);

}  // namespace tavu::medium
