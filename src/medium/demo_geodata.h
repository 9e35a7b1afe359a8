#pragma once

#include "medium/demo_palettes.h"
#include "medium/gmt_text.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavu::medium {

// What scripts/demo_geodata extracts with GMT for the demo study areas,
// read back from the directory it writes:
//   costa.txt, rios.txt, divisas.txt  shorelines, rivers, borders (segments
//                                     whose headers name their "Level")
//   estados/XX.txt                    the outline of state XX, a segment a ring
//   cores/NAME.cpt                    colour tables written with r/g/b colours
// (localizacao.bmp, the location map, is read by build-area itself.)
struct DemoGeodata {
    std::vector<Segment> coast;
    std::vector<Segment> rivers;
    std::vector<Segment> borders;
    std::map<std::string, std::vector<Segment>> states;  // by the state's two letters
    ColourTables colourTables;                           // by NAME
};

// Reads every file named above: the 27 states of the capitals' table and
// the colour tables the demo palettes are made of. Nothing, with the file
// and the reason in `error`, when one is missing, empty or unreadable: a demo
// area is never written from missing data.
std::optional<DemoGeodata> loadDemoGeodata(const std::filesystem::path& dir, std::string& error);

}  // namespace tavu::medium
