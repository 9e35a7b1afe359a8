#include "medium/demo_palettes.h"

#include "medium/palette_writer.h"

namespace tavu::medium {

namespace {

constexpr std::size_t paletteSize = 256;

}  // namespace

std::optional<std::vector<Rgb>> computedColourTable(const std::string& name)
{
    std::vector<Rgb> colours;
    if (name == "cinzas28") {
        for (int k = 0; k < greyLevels; ++k) {
            const int v = (255 * k + (greyLevels - 1) / 2) / (greyLevels - 1);
            colours.push_back({v, v, v});
        }
        return colours;
    }
    if (name == "cubo6") {
        for (int r : cubeLevels)
            for (int g : cubeLevels)
                for (int b : cubeLevels)
                    colours.push_back({r, g, b});
        return colours;
    }
    return std::nullopt;
}

const std::vector<PaletteRecipe>& demoPalettes()
{
    static const std::vector<PaletteRecipe> recipes{
        {"gsmap.pal", {"pares", "cinzas28", "cubo6"}},
        {"relevo.pal", {"globo"}},
        {"cinza.pal", {"cinzas"}},
        {"arcoiris.pal", {"turbo"}},
    };
    return recipes;
}

std::optional<std::vector<Rgb>> paletteColours(const PaletteRecipe& recipe,
                                               const ColourTables& tables, std::string& error)
{
    std::vector<Rgb> colours;
    for (const char* name : recipe.tables) {
        if (auto computed = computedColourTable(name)) {
            colours.insert(colours.end(), computed->begin(), computed->end());
            continue;
        }
        auto table = tables.find(name);
        if (table == tables.end()) {
            error = std::string("no colour table ") + name + " for " + recipe.file;
            return std::nullopt;
        }
        colours.insert(colours.end(), table->second.begin(), table->second.end());
    }
    if (colours.size() != paletteSize) {
        error = std::string(recipe.file) + " would have " + std::to_string(colours.size()) +
                " colours instead of " + std::to_string(paletteSize);
        return std::nullopt;
    }
    return colours;
}

bool writeDemoPalettes(const std::filesystem::path& dir, const ColourTables& tables,
                       std::string& error)
{
    for (const auto& recipe : demoPalettes()) {
        auto colours = paletteColours(recipe, tables, error);
        if (!colours || !writePalette(dir / recipe.file, numberedRecords(*colours), error))
            return false;
    }
    return true;
}

}  // namespace tavu::medium
