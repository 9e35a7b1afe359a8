#pragma once

#include "medium/demo_geodata.h"

#include <filesystem>
#include <string>

// The demo built as `make run` builds it, in a test's directory: the
// sources written by the demo's generator from `data`, the descriptions of
// data/demo beside them, the areas and the table built by the kit.
namespace tavu::test {

struct DemoBuild {
    std::filesystem::path sources;   // root/demo-sources
    std::filesystem::path medium;    // root/medium
    std::filesystem::path palettes;  // root
};

// False with the reason when the generator or the kit refuses.
bool buildDemoAreas(const std::filesystem::path& root, const medium::DemoGeodata& data,
                    DemoBuild& out, std::string& error);

// The table MUNICIPIOS on `medium`, from the generator's source and its
// description in data/demo.
bool buildDemoTable(const std::filesystem::path& work, const std::filesystem::path& medium,
                    std::string& error);

}  // namespace tavu::test
