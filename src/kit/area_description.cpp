#include "kit/area_description.h"

#include "kit/json_fields.h"
#include "medium/feature_writer.h"
#include "medium/text_fields.h"
#include "platform/cp1252.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace fs = std::filesystem;

namespace tavu::kit {

namespace {

constexpr const char* kinds[] = {"LINHA",  "POLIGONO", "TEXTO",    "SIMBOLO",
                                 "IMAGEM", "GRID",     "ANOTACAO", "BITMAPA"};
constexpr const char* lineStyles[] = {"SOLIDA", "TRACOS", "PONTOS", "TRACO_PONTO", "NULA"};
constexpr const char* fillStyles[] = {"SOLIDO",     "NULO",   "HORIZONTAL",
                                      "VERTICAL",   "XADREZ", "QUADRICULADO"};
// "D:\tavu\aest\" and the name: the catalogue keeps 30 characters.
constexpr std::size_t areaNameLimit = 30 - 13;

bool isVectorKind(const std::string& kind)
{
    return kind == "LINHA" || kind == "POLIGONO" || kind == "TEXTO" || kind == "SIMBOLO";
}

// The file's name from the title: lower-case letters, digits and '_'.
std::string fileStem(const std::string& title)
{
    std::string stem;
    for (unsigned char c : title)
        if (std::isalnum(c) && c < 0x80)
            stem += char(std::tolower(c));
        else if (!stem.empty() && stem.back() != '_')
            stem += '_';
    if (stem.empty())
        stem = "tema";
    return stem.substr(0, 24);
}

const char* dataExtension(const std::string& kind)
{
    if (kind == "LINHA")
        return ".lin";
    if (kind == "POLIGONO")
        return ".pol";
    if (kind == "TEXTO")
        return ".nom";
    if (kind == "SIMBOLO")
        return ".smb";
    if (kind == "IMAGEM")
        return ".img";
    if (kind == "GRID")
        return ".grd";
    if (kind == "ANOTACAO")
        return ".txt";
    return ".bmp";
}

// ANOTACAO and BITMAPA read no legend: their dictionary line names the data twice.
const char* legendExtension(const std::string& kind)
{
    if (kind == "ANOTACAO" || kind == "BITMAPA")
        return dataExtension(kind);
    return kind == "IMAGEM" ? ".doi" : kind == "GRID" ? ".dog" : ".leg";
}

std::string oneOf(const Fields& f, const char* name, const std::string& value,
                  std::initializer_list<const char*> allowed)
{
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return value == a; })) {
        std::string list;
        for (const char* a : allowed)
            list += std::string(list.empty() ? "" : ", ") + a;
        f.fail(name, "\"" + value + "\" is none of " + list);
    }
    return value;
}

template <std::size_t N>
std::string styleOf(const Fields& f, const char* name, const char* fallback,
                    const char* const (&allowed)[N])
{
    const std::string value = f.text(name, fallback);
    if (std::find_if(std::begin(allowed), std::end(allowed),
                     [&](const char* a) { return value == a; }) == std::end(allowed))
        f.fail(name, "\"" + value + "\" is not a style of this kind");
    return value;
}

medium::Rgb rgb(const std::array<int, 3>& c) { return {c[0], c[1], c[2]}; }

// A legend item's fields of its kind; `key` and `label` are the caller's.
LegendItem readItemFields(const Fields& f, const std::string& kind)
{
    LegendItem item;
    item.colour = rgb(f.colour("colour", {0, 0, 0}));
    if (kind == "LINHA") {
        item.style = styleOf(f, "style", "SOLIDA", lineStyles);
        item.width = f.integer("width", 0, 32767, 0);
    } else if (kind == "POLIGONO") {
        item.style = styleOf(f, "style", "SOLIDA", lineStyles);
        item.fill = styleOf(f, "fill", "SOLIDO", fillStyles);
        item.fillColour = rgb(f.colour("fillColour", {255, 255, 255}));
    } else if (kind == "TEXTO") {
        item.height = f.real("height", 2.5);
        if (!(item.height > 0))
            f.fail("height", "a height above 0 expected");
    } else if (kind == "SIMBOLO") {
        item.symbol = f.integer("symbol", 0, 32767, 1);
        item.size = f.integer("size", 1, 32767, 3);
    }
    return item;
}

LegendItem readItem(const Fields& f, const std::string& kind)
{
    f.only({"key", "label", "style", "width", "colour", "fill", "fillColour", "height", "symbol",
            "size"});
    LegendItem item = readItemFields(f, kind);
    item.key = f.text("key");
    if (!medium::isWord(item.key, medium::featureKeyLimit))
        f.fail("key", "1 to 23 characters without blanks expected");
    item.label = utf8ToCp1252(f.text("label", item.key));
    return item;
}

WindowLine readWindowLine(const Fields& f, const std::string& kind)
{
    WindowLine w;
    if (f.has("title") || f.has("text")) {
        const bool title = f.has("title");
        f.only({title ? "title" : "text"});
        w.kind = title ? WindowLine::Kind::Title : WindowLine::Kind::Text;
        w.text = utf8ToCp1252(f.text(title ? "title" : "text"));
    } else if (f.has("separator") || f.has("space")) {
        const bool separator = f.has("separator");
        f.only({separator ? "separator" : "space"});
        if (!f.boolean(separator ? "separator" : "space", false))
            f.fail(separator ? "separator" : "space", "true expected");
        w.kind = separator ? WindowLine::Kind::Separator : WindowLine::Kind::Space;
    } else {
        f.only({"label", "style", "width", "colour", "fill", "fillColour", "symbol"});
        w.sample = readItemFields(f, kind);
        w.sample.label = utf8ToCp1252(f.text("label"));
    }
    return w;
}

// A raster's cell: `pixel` (metres, or degrees for a geographic grid) or
// `cells` along the longer side, not both; an image needs one of them.
void readCells(const Fields& f, ThemeDescription& t, bool required)
{
    if (f.has("pixel") && f.has("cells"))
        f.fail("cells", "give \"pixel\" or \"cells\", not both");
    if (f.has("cells")) {
        t.cells = f.integer("cells", 1, 100000, 500);
        return;
    }
    t.pixel = required ? f.real("pixel") : f.real("pixel", 0);
    if (required ? !(t.pixel > 0) : t.pixel < 0)
        f.fail("pixel", t.geographic ? "degrees above 0 expected" : "metres above 0 expected");
}

ThemeDescription readTheme(const Fields& f, const fs::path& base)
{
    f.only({"title", "kind", "file", "source", "key", "text", "angle", "legend", "type", "band",
            "limits", "bands", "pixel", "cells", "geographic", "description", "bandNames"});
    ThemeDescription t;
    t.title = utf8ToCp1252(f.text("title"));
    if (!medium::isWord(t.title, 30))
        f.fail("title", "1 to 30 characters without blanks expected");
    t.kind = f.text("kind");
    if (!isThemeKind(t.kind))
        oneOf(f, "kind", t.kind,
              {"LINHA", "POLIGONO", "TEXTO", "SIMBOLO", "IMAGEM", "GRID", "ANOTACAO", "BITMAPA"});
    const std::string stem = f.text("file", fileStem(t.title));
    if (stem.empty() || stem.size() > 24 ||
        !std::all_of(stem.begin(), stem.end(), [](unsigned char c) {
            return c < 0x80 && (std::isalnum(c) || c == '_' || c == '-');
        }))
        f.fail("file", "1 to 24 letters, digits, '_' or '-' expected");
    t.file = stem + dataExtension(t.kind);
    t.legendFile = stem + legendExtension(t.kind);

    const Fields source = f.object("source");
    source.only({"file", "layer"});
    t.source = source.text("file");
    if (t.source.is_relative())
        t.source = base / t.source;
    t.layer = source.text("layer", "");

    if (isVectorKind(t.kind))
        t.keyAttribute = f.text("key");
    if (t.kind == "TEXTO")
        t.textAttribute = f.text("text");
    if (t.kind == "SIMBOLO")
        t.angleAttribute = f.text("angle", "");
    if (t.kind == "GRID" || t.kind == "IMAGEM")
        t.description = utf8ToCp1252(f.text("description", cp1252ToUtf8(t.title)));
    if (t.kind == "GRID") {
        t.gridType = f.integer("type", 0, 2, 0);
        t.band = f.integer("band", 1, 65535, 1);
        if (t.gridType == 1) {
            t.classLimits = f.reals("limits");
            if (t.classLimits.empty() || t.classLimits.size() > 255 ||
                !std::is_sorted(t.classLimits.begin(), t.classLimits.end()))
                f.fail("limits", "1 to 255 ascending limits expected");
        }
        t.geographic = f.boolean("geographic", false);
        readCells(f, t, false);
    }
    if (t.kind == "IMAGEM") {
        t.bands = f.has("bands") ? f.integers("bands", 1, 65535) : std::vector<int>{1, 2, 3};
        if (t.bands.size() != 1 && t.bands.size() != 3)
            f.fail("bands", "one band or three expected");
        for (const std::string& name : f.has("bandNames") ? f.texts("bandNames") : std::vector<std::string>{})
            t.bandNames.push_back(utf8ToCp1252(name));
        if (!t.bandNames.empty() && t.bandNames.size() != t.bands.size())
            f.fail("bandNames", "one name per band expected");
        readCells(f, t, true);
    }
    const bool hasLegend = isVectorKind(t.kind) || (t.kind == "GRID" && t.gridType == 2);
    if (hasLegend) {
        const Fields legend = f.object("legend");
        legend.only({"title", "entries", "window"});
        t.legendTitle = utf8ToCp1252(legend.text("title", cp1252ToUtf8(t.title)));
        std::set<std::string> keys;
        for (const Fields& e : legend.objects("entries")) {
            t.entries.push_back(readItem(e, t.kind));
            if (!keys.insert(t.entries.back().key).second)
                e.fail("key", "\"" + t.entries.back().key + "\" given twice");
        }
        if (t.entries.size() > 1000)
            legend.fail("entries", "at most 1000 entries expected");
        if (legend.has("window"))
            for (const Fields& w : legend.objects("window"))
                t.window.push_back(readWindowLine(w, t.kind));
    } else if (f.has("legend")) {
        f.fail("legend", "a " + t.kind + " theme has no legend entries");
    }
    return t;
}

}  // namespace

bool isThemeKind(const std::string& kind)
{
    return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return kind == k; });
}

AreaDescription readAreaDescription(const fs::path& file)
{
    const nlohmann::json doc = readJsonFile(file);
    const Fields f(doc, "");
    f.only({"name", "projection", "ellipsoid", "meridian", "latitude", "parallels", "limits",
            "scale", "tolerance", "themes"});
    AreaDescription d;
    auto& a = d.listing;
    a.name = f.text("name");
    if (a.name.empty() || a.name.size() > areaNameLimit ||
        !std::all_of(a.name.begin(), a.name.end(), [](unsigned char c) {
            return c < 0x80 && (std::isalnum(c) || c == '_' || c == '-');
        }))
        f.fail("name", "1 to 17 letters, digits, '_' or '-' expected");
    a.directory = "D:\\tavu\\aest\\" + a.name;
    a.projection = oneOf(f, "projection", f.text("projection"), {"POLIC", "UTM", "LAMBERT"});
    a.ellipsoid = f.integer("ellipsoid", 0, 3, 3);
    a.centralMeridian = f.real("meridian");
    a.baseLatitude = f.real("latitude", 0);
    if (a.centralMeridian < -180 || a.centralMeridian > 180)
        f.fail("meridian", "a longitude from -180 to 180 expected");
    if (a.baseLatitude < -90 || a.baseLatitude > 90)
        f.fail("latitude", "a latitude from -90 to 90 expected");
    if (a.projection == "LAMBERT") {
        const auto parallels = f.reals("parallels");
        if (parallels.size() != 2 || std::fabs(parallels[0]) >= 90 || std::fabs(parallels[1]) >= 90)
            f.fail("parallels", "two latitudes between -90 and 90 expected");
        // The cone of two parallels symmetric about the equator is a cylinder.
        if (std::fabs(parallels[0] + parallels[1]) < 1e-9)
            f.fail("parallels", "parallels symmetric about the equator make no cone");
        a.parallel1 = parallels[0];
        a.parallel2 = parallels[1];
    } else if (f.has("parallels")) {
        f.fail("parallels", "only a LAMBERT projection has parallels");
    }
    const Fields limits = f.object("limits");
    limits.only({"west", "south", "east", "north"});
    a.west = limits.real("west");
    a.south = limits.real("south");
    a.east = limits.real("east");
    a.north = limits.real("north");
    for (auto [name, value, bound] : {std::tuple{"west", a.west, 180.0}, {"east", a.east, 180.0},
                                      {"south", a.south, 90.0}, {"north", a.north, 90.0}})
        if (std::fabs(value) > bound)
            limits.fail(name, "outside -" + std::to_string(int(bound)) + " to " +
                                  std::to_string(int(bound)));
    if (!(a.west < a.east))
        limits.fail("east", "the limits enclose no area (east must exceed west)");
    if (!(a.south < a.north))
        limits.fail("north", "the limits enclose no area (north must exceed south)");
    a.referenceScale = f.real("scale");
    if (!(a.referenceScale >= 1))
        f.fail("scale", "a scale denominator of 1 or more expected");
    d.toleranceMillimetres = f.real("tolerance", 0.1);
    if (!(d.toleranceMillimetres > 0))
        f.fail("tolerance", "millimetres above 0 expected");

    const fs::path base = file.parent_path();
    std::set<std::string> files;
    for (const Fields& t : f.objects("themes")) {
        d.themes.push_back(readTheme(t, base));
        const auto& theme = d.themes.back();
        if (!files.insert(theme.file).second ||
            (theme.legendFile != theme.file && !files.insert(theme.legendFile).second))
            t.fail("file", "another theme writes " + theme.file + "; give this one a \"file\"");
    }
    if (d.themes.empty())
        f.fail("themes", "at least one theme expected");
    if (d.themes.size() > 999)
        f.fail("themes", "at most 999 themes expected");
    return d;
}

}  // namespace tavu::kit
