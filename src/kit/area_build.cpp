#include "kit/area_build.h"

#include "kit/catalogue_update.h"
#include "kit/raster_lattice.h"
#include "kit/staged_directory.h"
#include "kit/theme_build.h"
#include "medium/study_area_writer.h"

#include <system_error>

namespace fs = std::filesystem;

namespace tavu::kit {

void buildArea(const AreaDescription& area, const fs::path& medium, std::ostream& report)
{
    std::error_code ec;
    if (!fs::is_directory(medium, ec))
        throw BuildError(medium.string() + ": no such directory");
    std::string error;
    const auto line = medium::studyAreaCatalogueLine(area.listing, error);
    if (!line)
        throw BuildError(error);
    areaProjection(area.listing);
    for (const auto& theme : area.themes)
        checkSource(theme);

    const fs::path aest = medium / "tavu" / "aest";
    StagedDirectory staged(aest / area.listing.name);
    std::vector<medium::ThemeListing> dictionary;
    for (std::size_t i = 0; i < area.themes.size(); ++i) {
        const auto& t = area.themes[i];
        dictionary.push_back({t.file, t.title, t.kind, int(i + 1), t.legendFile});
    }
    if (!medium::writeThemeDictionary(staged.path(), dictionary, error))
        throw BuildError(error);
    for (const auto& theme : area.themes)
        buildTheme(staged.path(), area, theme, report);
    staged.commit();
    updateCatalogue(medium::studyAreaCataloguePath(medium), 2, area.listing.name, *line);
    report << "area " << area.listing.name << ": " << area.themes.size() << " themes written to "
           << (aest / area.listing.name).string() << "\n";
}

}  // namespace tavu::kit
