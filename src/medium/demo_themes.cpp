#include "medium/demo_themes.h"

#include "medium/demo_palettes.h"
#include "medium/demo_point_themes.h"
#include "medium/legend_writer.h"
#include "medium/state_capitals.h"

#include <cstdio>

#include <span>

namespace tavu::medium {

namespace {

constexpr const char* statesLegend = "estados.leg";
constexpr const char* hatchLegend = "regioes.leg";
constexpr const char* riversLegend = "rios.leg";
constexpr const char* bordersLegend = "divisas.leg";
constexpr const char* coastLegend = "costa.leg";

// gsmap.pal entries (see demoPalettes).
constexpr int lightBlue = pairedEntry + 0;
constexpr int blue = pairedEntry + 1;
constexpr int black = greyEntry + 0;
constexpr int darkGrey = greyEntry + 9;
constexpr int midGrey = greyEntry + 14;

struct LineClass {
    int level;  // GMT's
    const char* key;
    const char* label;  // in the legend window
    const char* style;
    int width;
    int entry;
};

const LineClass coastClasses[] = {
    {1, "COSTA", "Linha de costa", "SOLIDA", 30, blue},
    {2, "LAGO", "Lago", "SOLIDA", 15, blue},
    {3, "ILHA_EM_LAGO", "Ilha em lago", "SOLIDA", 0, blue},
    {4, "LAGOA_EM_ILHA", "Lagoa em ilha", "PONTOS", 0, blue},
};

const LineClass riverClasses[] = {
    {0, "RIO_LAGO", "Rio largo", "SOLIDA", 40, blue},
    {1, "RIO_PRINCIPAL", "Rio principal", "SOLIDA", 40, blue},
    {2, "RIO_SECUNDARIO", "Rio secundario", "SOLIDA", 25, blue},
    {3, "RIO_TERCIARIO", "Rio", "SOLIDA", 0, blue},
    {4, "RIO_MENOR", "Rio menor", "SOLIDA", 0, lightBlue},
    {5, "INTERMITENTE_PRINCIPAL", "Rio intermitente", "TRACOS", 0, blue},
    {6, "INTERMITENTE_SECUNDARIO", "Rio intermitente menor", "TRACOS", 0, lightBlue},
    {7, "INTERMITENTE_MENOR", "Rio intermitente pequeno", "PONTOS", 0, lightBlue},
    {8, "CANAL_PRINCIPAL", "Canal", "TRACO_PONTO", 0, blue},
    {9, "CANAL_SECUNDARIO", "Canal menor", "TRACO_PONTO", 0, lightBlue},
    {10, "CANAL_IRRIGACAO", "Canal de irrigacao", "PONTOS", 0, blue},
};

const LineClass borderClasses[] = {
    {1, "FRONTEIRA", "Fronteira internacional", "SOLIDA", 40, black},
    {2, "DIVISA", "Divisa estadual", "TRACOS", 0, darkGrey},
};

std::span<const LineClass> classes(LineTheme theme)
{
    switch (theme) {
    case LineTheme::Coast:
        return coastClasses;
    case LineTheme::Rivers:
        return riverClasses;
    case LineTheme::Borders:
        return borderClasses;
    }
    return {};
}

// Each region's fill, and its hatch for the hatched theme.
struct RegionStyle {
    const char* region;  // as the capitals' table names it
    int fill;
    const char* hatch;
    int hatchColour;
};

const RegionStyle regionStyles[] = {
    {"Norte", pairedEntry + 2, "XADREZ", pairedEntry + 3},
    {"Nordeste", pairedEntry + 6, "HORIZONTAL", pairedEntry + 7},
    {"Centro-Oeste", pairedEntry + 10, "VERTICAL", pairedEntry + 11},
    {"Sudeste", pairedEntry + 4, "QUADRICULADO", pairedEntry + 5},
    {"Sul", pairedEntry + 8, "HORIZONTAL", pairedEntry + 9},
};

const RegionStyle* regionOf(std::string_view region)
{
    for (const auto& r : regionStyles)
        if (region == r.region)
            return &r;
    return nullptr;
}

struct LegendText {
    const char* file;
    const char* header;
    const char* title;
};

bool writeLineLegend(const std::filesystem::path& dir, const LegendText& text, LineTheme theme,
                     const std::vector<Rgb>& palette, std::string& error)
{
    LegendWriter legend(text.header);
    if (!legend.title(text.title, error))
        return false;
    for (const auto& c : classes(theme)) {
        const LinePen pen{c.style, c.width, palette.at(static_cast<std::size_t>(c.entry))};
        if (!legend.add(LineLegendEntry{c.key, pen}, error) ||
            !legend.lineSample(pen, c.label, error))
            return false;
    }
    return legend.write(dir / text.file, error);
}

// One entry per state, keyed by its two letters, styled by its region.
bool writeStateLegend(const std::filesystem::path& dir, const LegendText& text, bool hatched,
                      const std::vector<Rgb>& palette, std::string& error)
{
    auto colour = [&](int entry) { return palette.at(static_cast<std::size_t>(entry)); };
    auto fillOf = [&](const RegionStyle& r) {
        return hatched ? Fill{r.hatch, colour(r.hatchColour)} : Fill{"SOLIDO", colour(r.fill)};
    };
    const char* outline = hatched ? "NULA" : "SOLIDA";
    LegendWriter legend(text.header);
    for (const auto& capital : stateCapitals) {
        const RegionStyle* region = regionOf(capital.region);
        if (!region) {
            error = "no style for the region " + std::string(capital.region);
            return false;
        }
        if (!legend.add(PolygonLegendEntry{std::string(capital.state), outline, colour(midGrey),
                                           fillOf(*region)},
                        error))
            return false;
    }
    if (!legend.title(text.title, error))
        return false;
    for (const auto& r : regionStyles)
        if (!legend.fillSample(fillOf(r), r.region, error))
            return false;
    return legend.write(dir / text.file, error);
}

}  // namespace

std::vector<ThemeListing> numbered(std::vector<ThemeListing> themes)
{
    for (std::size_t i = 0; i < themes.size(); ++i)
        themes[i].number = int(i) + 1;
    return themes;
}

int regionFillEntry(std::string_view region)
{
    const RegionStyle* style = regionOf(region);
    return style ? style->fill : -1;
}

std::vector<ThemeListing> demoThemes()
{
    const auto points = demoPointThemes();
    std::vector<ThemeListing> themes{
        {statesFile, "Estados", "POLIGONO", 0, statesLegend},
        {riversFile, "Rios", "LINHA", 0, riversLegend},
        {bordersFile, "Divisas", "LINHA", 0, bordersLegend},
        {coastFile, "Litoral", "LINHA", 0, coastLegend},
        points.at(0),
        // After the names, which leave the map's background transparent,
        // so that the gaps of the hatch show the fills underneath.
        {statesFile, "Regioes_hachuradas", "POLIGONO", 0, hatchLegend},
        points.at(1),
        {notesFile, "Notas", "ANOTACAO", 0, "-"},
        {locationPictureFile, "Localizacao", "BITMAPA", 0, "-"},
    };
    return numbered(std::move(themes));
}

std::string demoNotes(const StudyAreaListing& area)
{
    char heading[240];
    std::snprintf(heading, sizeof heading,
                  "%s: area de estudo de demonstracao do Tavu.\r\n\r\n"
                  "Projecao %s, meridiano central %g.\r\n"
                  "Limites: longitude %g a %g, latitude %g a %g.\r\n\r\n",
                  area.name.c_str(), area.projection.c_str(), area.centralMeridian, area.west,
                  area.east, area.south, area.north);
    static constexpr const char* sources[] = {
        "Temas: por baixo, a Imagem_satelite, a Imagem_uma_banda (a banda",
        "verde) e os grids de regioes, de distancia ao litoral e de cores;",
        "por cima, Estados (preenchidos por regiao), Rios, Divisas",
        "(internacionais e estaduais), Litoral, Nomes (dos estados e das",
        "capitais), Regioes_hachuradas, Capitais (simbolos por populacao);",
        "estas Notas e a Localizacao, um mapa da America do Sul desenhado",
        "pelo GMT.",
        "",
        "Fontes dos dados:",
        "- Litoral, rios e divisas: GSHHG (Global Self-consistent,",
        "  Hierarchical, High-resolution Geography), resolucao baixa, de",
        "  Paul Wessel e Walter H. F. Smith, pacote Debian gmt-gshhg-low;",
        "  licenca LGPL-3 ou posterior.",
        "- Contornos dos estados: DCW (Digital Chart of the World) na versao",
        "  do GMT, pacote Debian gmt-dcw; licenca LGPL-3 ou posterior.",
        "  Simplificados por Douglas-Peucker a 200 m.",
        "- Mapa de localizacao: desenhado pelo GMT 6 (licenca LGPL-3 ou",
        "  posterior) com os mesmos dados.",
        "- Imagem de satelite: earth.jpg do pacote Debian xplanet-images,",
        "  composicao da NASA (Visible Earth), de uso livre com credito a",
        "  NASA; recortada e reprojetada para a area.",
        "- Grids: calculados dos mesmos contornos e do litoral.",
        "- Populacao das capitais: Censo 2022 (IBGE), dado publico.",
        "- Cores das palhetas: tabelas de cores do GMT.",
        "",
        "Estes dados servem para demonstrar o programa; nao sao uma",
        "referencia cartografica.",
    };
    std::string text = heading;
    for (const char* line : sources) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<LineClassKey> lineClass(LineTheme theme, int level)
{
    const auto all = classes(theme);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].level == level)
            return LineClassKey{all[i].key, static_cast<int>(all.size() - i)};
    return std::nullopt;
}

bool writeDemoLegends(const std::filesystem::path& directory, const std::vector<Rgb>& palette,
                      std::string& error)
{
    if (palette.size() != 256) {
        error = "the legends take their colours from a palette of 256";
        return false;
    }
    return writeStateLegend(directory, {statesLegend, "Estados do Brasil por regiao", "Regioes"},
                            false, palette, error) &&
           writeStateLegend(directory,
                            {hatchLegend, "Estados do Brasil hachurados por regiao", "Regioes"},
                            true, palette, error) &&
           writeLineLegend(directory, {riversLegend, "Rios por classe", "Hidrografia"},
                           LineTheme::Rivers, palette, error) &&
           writeLineLegend(directory, {bordersLegend, "Fronteiras e divisas", "Limites"},
                           LineTheme::Borders, palette, error) &&
           writeLineLegend(directory, {coastLegend, "Linha de costa e lagos", "Litoral"},
                           LineTheme::Coast, palette, error);
}

}  // namespace tavu::medium
