#pragma once

#include "medium/demo_areas.h"
#include "medium/demo_themes.h"
#include "medium/point_theme_writer.h"

#include <filesystem>
#include <string>
#include <vector>

// The demo's GMT extracts as GeoJSON, the sources data/demo's descriptions
// hand to build-area: every feature keyed by its legend class in KEY.
namespace tavu::medium {

// The segments of a line theme, those GMT gives no known level refused, in
// the order of their class's rank (major classes last, drawn on top).
bool writeLineSource(const std::filesystem::path& file, const std::vector<Segment>& segments,
                     LineTheme theme, std::string& error);

// The states as the demo draws them: one multipolygon each, larger first,
// their id their position in the capitals' table from 1.
bool writeStateSource(const std::filesystem::path& file, const std::vector<StateShape>& states,
                      std::string& error);

// Points at the names' anchors with their KEY and TEXT (UTF-8).
bool writeNamesSource(const std::filesystem::path& file, const std::vector<TextPlacement>& names,
                      std::string& error);

// Points at the marks with their KEY and their ANGLE in degrees.
bool writeMarksSource(const std::filesystem::path& file, const std::vector<SymbolPlacement>& marks,
                      std::string& error);

// The 27 state capitals, the rows of the table MUNICIPIOS: CODIGO (the
// IBGE's code), NOME, UF, REGIAO, POPULACAO, AREA (km2, two decimals),
// FUNDACAO (a date), IMAGEM (a picture of demoPictures for every fourth);
// each a point, the largest and the southern ones also a square of their
// area around the city, the southern ones a stretch of road as well.
bool writeTableSource(const std::filesystem::path& file, std::string& error);

// Everything the descriptions of data/demo read, from what scripts/demo_geodata
// extracted: under `out` the line and state sources, and for each area of
// demoStudyAreas() a directory NAME with its names, marks, notes and grids
// (regioes.asc, distcosta.asc, cores.asc); the table's municipios.geojson;
// the demo palettes and the symbol library into `paletteDir`, where the
// program runs.
bool writeDemoSources(const DemoGeodata& data, const std::filesystem::path& out,
                      const std::filesystem::path& paletteDir, std::string& error);

}  // namespace tavu::medium
