#include "medium/demo_geodata.h"

#include "medium/demo_palettes.h"
#include "medium/state_capitals.h"


#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace tavu::medium {

namespace {

// The whole file; nothing when it is missing or empty.
std::optional<std::string> contents(const fs::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    if (text.empty()) {
        error = file.string() + " is missing or empty";
        return std::nullopt;
    }
    return text;
}

bool readSegments(const fs::path& file, std::vector<Segment>& out, std::string& error)
{
    auto text = contents(file, error);
    if (!text)
        return false;
    auto segments = parseSegments(*text, error);
    if (!segments) {
        error = file.string() + ": " + error;
        return false;
    }
    if (segments->empty()) {
        error = file.string() + " holds no segment";
        return false;
    }
    out = std::move(*segments);
    return true;
}

bool readColourTable(const fs::path& file, std::vector<Rgb>& out, std::string& error)
{
    auto text = contents(file, error);
    if (!text)
        return false;
    auto colours = parseColourTable(*text, error);
    if (!colours) {
        error = file.string() + ": " + error;
        return false;
    }
    out = std::move(*colours);
    return true;
}

}  // namespace

std::optional<DemoGeodata> loadDemoGeodata(const fs::path& dir, std::string& error)
{
    DemoGeodata data;
    if (!readSegments(dir / "costa.txt", data.coast, error) ||
        !readSegments(dir / "rios.txt", data.rivers, error) ||
        !readSegments(dir / "divisas.txt", data.borders, error))
        return std::nullopt;
    for (const auto& capital : stateCapitals) {
        const std::string code(capital.state);
        if (!readSegments(dir / "estados" / (code + ".txt"), data.states[code], error))
            return std::nullopt;
    }
    for (const auto& recipe : demoPalettes())
        for (const char* table : recipe.tables)
            if (!computedColourTable(table) &&
                !readColourTable(dir / "cores" / (std::string(table) + ".cpt"),
                                 data.colourTables[table], error))
                return std::nullopt;
    return data;
}

}  // namespace tavu::medium
