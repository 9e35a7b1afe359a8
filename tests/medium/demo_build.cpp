/*
 * Builds a small demo under a test's own directory by running the generator first and the kit
 * second. Both builders first put generated sources and the copied descriptions into one
 * directory, since the kit reads each description from there. The kit throws on failure while the
 * generator returns false with a reason, and both end up as a false result with the reason in
 * error.
 */
#include "medium/demo_build.h"

#include "kit/area_build.h"
#include "kit/area_description.h"
#include "kit/json_fields.h"
#include "kit/table_build.h"
#include "kit/theme_build.h"
#include "medium/bmp_writer.h"
#include "medium/demo_sources.h"

#include <sstream>

namespace fs = std::filesystem;

namespace tavu::test {

namespace {

const fs::path descriptions = fs::path(TAVU_SOURCE_DIR) / "data/demo";

// Creates the target if needed and overwrites files of the same name, so a directory can be filled
// again.
bool copyDescriptions(const fs::path& to, std::string& error)
{
    std::error_code ec;
    fs::create_directories(to, ec);
    for (const auto& entry : fs::directory_iterator(descriptions, ec))
        fs::copy_file(entry.path(), to / entry.path().filename(),
                      fs::copy_options::overwrite_existing, ec);
    if (ec)
        error = "cannot copy data/demo: " + ec.message();
    return !ec;
}

}  // namespace

bool buildDemoAreas(const fs::path& root, const medium::DemoGeodata& data, DemoBuild& out,
                    std::string& error)
{
    // The fields are filled by position, so this order must match the struct: sources, medium,
    // palettes. The palettes go straight into root.
    out = {root / "demo-sources", root / "medium", root};
    std::error_code ec;
    fs::create_directories(root / "geodata", ec);
    fs::create_directories(out.sources, ec);
    // These directories are made before anything is written into them.
    fs::create_directories(out.medium, ec);
    // The location map GMT renders: any picture will do.
    const std::vector<std::uint8_t> picture(4 * 3 * 3, 200);
    // 4 by 3 pixels at 3 bytes each gives 36 bytes, all 200. The || chain stops at the first
    // failure, so error keeps that step's reason.
    if (!medium::writeBmp24(root / "geodata/localizacao.bmp", 4, 3, picture, error) ||
        !medium::writeDemoSources(data, out.sources, out.palettes, error) ||
        !copyDescriptions(out.sources, error))
        return false;
    std::ostringstream report;
    try {
        // Each name becomes a file in the sources, such as BRASIL.json.
        for (const char* area : {"BRASIL", "SUDESTE", "SUL"})
            kit::buildArea(kit::readAreaDescription(out.sources / (std::string(area) + ".json")),
                           out.medium, report);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool buildDemoTable(const fs::path& work, const fs::path& medium, std::string& error)
{
    // The parameter medium does not hide the namespace here, because a name before :: is looked up
    // among namespaces, types and templates whose specializations are types.
    if (!medium::writeTableSource(work / "municipios.geojson", error) ||
        !copyDescriptions(work, error))
        return false;
    std::ostringstream report;
    try {
        kit::buildTable(kit::readTableDescription(work / "MUNICIPIOS.json"), medium, report);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace tavu::test
