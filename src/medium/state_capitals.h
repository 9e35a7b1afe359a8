#pragma once

#include "medium/geometry_writer.h"

#include <array>
#include <cstdint>
#include <string_view>

// The 27 Brazilian state capitals (the Federal District's Brasilia
// included), where the demo medium places its documents and what its table
// lists.
namespace tavu::medium {

struct StateCapital {
    std::string_view name;      // UTF-8
    std::string_view state;     // the state's two-letter code
    std::string_view region;    // Norte, Nordeste, Centro-Oeste, Sudeste or Sul
    std::int32_t ibgeCode;      // the IBGE's seven-digit municipality code
    std::int64_t population;    // 2022 census, first results
    double areaKm2;             // the municipality's territory
    std::string_view founded;   // YYYY-MM-DD
    Vertex place;               // the city centre
};

// In alphabetical order of the states' names.
extern const std::array<StateCapital, 27> stateCapitals;

}  // namespace tavu::medium
