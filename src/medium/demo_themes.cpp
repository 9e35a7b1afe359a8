#include "medium/demo_themes.h"

#include "medium/demo_palettes.h"

#include <cstdio>
#include <span>

namespace tavu::medium {

namespace {

struct LineClass {
    int level;  // GMT's
    const char* key;
};

const LineClass coastClasses[] = {
    {1, "COSTA"}, {2, "LAGO"}, {3, "ILHA_EM_LAGO"}, {4, "LAGOA_EM_ILHA"},
};

const LineClass riverClasses[] = {
    {0, "RIO_LAGO"},
    {1, "RIO_PRINCIPAL"},
    {2, "RIO_SECUNDARIO"},
    {3, "RIO_TERCIARIO"},
    {4, "RIO_MENOR"},
    {5, "INTERMITENTE_PRINCIPAL"},
    {6, "INTERMITENTE_SECUNDARIO"},
    {7, "INTERMITENTE_MENOR"},
    {8, "CANAL_PRINCIPAL"},
    {9, "CANAL_SECUNDARIO"},
    {10, "CANAL_IRRIGACAO"},
};

const LineClass borderClasses[] = {{1, "FRONTEIRA"}, {2, "DIVISA"}};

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

struct RegionFill {
    const char* region;  // as the capitals' table names it
    int entry;
};

const RegionFill regionFills[] = {
    {"Norte", pairedEntry + 2},   {"Nordeste", pairedEntry + 6}, {"Centro-Oeste", pairedEntry + 10},
    {"Sudeste", pairedEntry + 4}, {"Sul", pairedEntry + 8},
};

}  // namespace

int regionFillEntry(std::string_view region)
{
    for (const auto& r : regionFills)
        if (region == r.region)
            return r.entry;
    return -1;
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

}  // namespace tavu::medium
