#include "medium/demo_areas.h"
#include "medium/demo_build.h"
#include "medium/demo_palettes.h"
#include "medium/state_capitals.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace tavu::medium {
namespace {

using test::readFile;
using test::TempDir;

std::vector<Vertex> square(Vertex c, double half)
{
    return {{c.lon - half, c.lat - half},
            {c.lon + half, c.lat - half},
            {c.lon + half, c.lat + half},
            {c.lon - half, c.lat + half},
            {c.lon - half, c.lat - half}};
}

std::vector<Vertex> circle(Vertex c, double radius, int points)
{
    std::vector<Vertex> ring;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * std::numbers::pi * i / points;
        ring.push_back({c.lon + radius * std::cos(a), c.lat + radius * std::sin(a)});
    }
    ring.push_back(ring.front());
    return ring;
}

std::vector<Rgb> ramp(int count, int seed)
{
    std::vector<Rgb> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back({(i * 7 + seed) % 256, (i * 13 + seed) % 256, (i * 29 + seed) % 256});
    return colours;
}

// GMT's "paired" table, whose colours the descriptions in data/demo name.
const std::vector<Rgb> paired{{166, 206, 227}, {31, 120, 180}, {178, 223, 138}, {51, 160, 44},
                              {251, 154, 153}, {227, 26, 28},   {253, 191, 111}, {255, 127, 0},
                              {202, 178, 214}, {106, 61, 154},  {255, 255, 153}, {177, 89, 40}};

// Every state a square around its capital, but Sao Paulo a dense circle
// far over 20,000 points, Goias a large square around the Federal District,
// Amazonas with a stray piece in the south and Rio de Janeiro with an
// islet below the tolerance.
DemoGeodata sampleData()
{
    DemoGeodata data;
    data.coast = {{"Shore Bin # 1, Level 1", {{-43, -23.5}, {-41, -22.5}}},
                  {"Shore Bin # 2, Level 2", {{-51, -30}, {-50.5, -30.5}}}};
    data.rivers = {{"River Bin # 3, Level 1", {{-60, -3}, {-55, -2}}},
                   {"River Bin # 4, Level 3", {{-48, -20}, {-47, -21}}},
                   {"River Bin # 5, Level 7", {{-69.5, -27.7}, {-69.3, -28}}},
                   {"River Bin # 6, Level 4", {{-45, -20}}}};
    data.borders = {{"Border Bin # 7, Level 2", {{-44, -21}, {-44, -22}}},
                    {"Border Bin # 8, Level 1", {{-57.6, -30.2}, {-55, -31}}}};
    for (const auto& capital : stateCapitals)
        data.states[std::string(capital.state)] = {{"", square(capital.place, 0.3)}};
    data.states["SP"] = {{"", circle({-48.5, -22}, 1.5, 30000)}};
    data.states["GO"] = {{"", square({-49.5, -16}, 2)}};
    data.states["AM"].push_back({"", square({-53.7, -27}, 0.1)});
    data.states["RJ"].push_back({"", square({-42, -23.2}, 0.0003)});
    data.colourTables = {{"pares", paired},
                         {"globo", ramp(256, 4)},
                         {"cinzas", ramp(256, 5)},
                         {"turbo", ramp(256, 6)}};
    return data;
}

// The demo built by the kit from sampleData(): `root` the medium.
struct BuiltDemo {
    TempDir dir;
    test::DemoBuild build;
    std::filesystem::path root;
    std::filesystem::path palettes;
};

void buildDemo(BuiltDemo& demo, const DemoGeodata& data = sampleData())
{
    std::string error;
    ASSERT_TRUE(test::buildDemoAreas(demo.dir.path(), data, demo.build, error)) << error;
    demo.root = demo.build.medium;
    demo.palettes = demo.build.palettes;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
        line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::string colourText(const Rgb& c)
{
    return std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue);
}

struct Entity {
    std::int32_t id;
    std::string key;
    std::vector<Vertex> points;
};

// The entities of a data file, read by hand from its layout.
std::vector<Entity> entities(const std::filesystem::path& file)
{
    const std::string bytes = readFile(file);
    std::vector<Entity> out;
    std::size_t at = 0;
    while (at + 32 <= bytes.size()) {
        Entity e;
        std::int32_t n;
        std::memcpy(&e.id, bytes.data() + at, 4);
        e.key = std::string(bytes.data() + at + 4, std::strlen(bytes.data() + at + 4));
        std::memcpy(&n, bytes.data() + at + 28, 4);
        at += 32;
        e.points.resize(static_cast<std::size_t>(n));
        std::memcpy(e.points.data(), bytes.data() + at, 16 * static_cast<std::size_t>(n));
        at += 16 * static_cast<std::size_t>(n);
        out.push_back(std::move(e));
    }
    EXPECT_EQ(at, bytes.size()) << file;
    return out;
}

std::vector<std::string> keys(const std::filesystem::path& file)
{
    std::vector<std::string> out;
    for (const auto& e : entities(file))
        out.push_back(e.key);
    return out;
}

TEST(DemoAreasTest, CataloguesThreeAreasInTheirProjectionsWithTheSameThemes)
{
    BuiltDemo demo;
    ASSERT_NO_FATAL_FAILURE(buildDemo(demo));
    const auto& root = demo.root;

    EXPECT_EQ(readFile(root / "tavu/aest.inf"),
              "D:\\tavu\\aest\\BRASIL BRASIL POLIC 2 0 -54 -74.5 -34.5 -28.5 5.5 0 0 5000000\r\n"
              "D:\\tavu\\aest\\SUDESTE SUDESTE UTM 3 0 -45 -53.5 -25.5 -39 -14 0 0 2000000\r\n"
              "D:\\tavu\\aest\\SUL SUL LAMBERT 1 -28 -53 -58 -34 -47.5 -22.3 -32 -24 2000000\r\n");
    // The generator places names and marks for the areas the descriptions give.
    std::string error, generators;
    for (const auto& area : demoStudyAreas())
        generators += studyAreaCatalogueLine(area, error).value_or(error) + "\r\n";
    EXPECT_EQ(generators, readFile(root / "tavu/aest.inf"));
    for (const char* area : {"BRASIL", "SUDESTE", "SUL"})
        EXPECT_EQ(readFile(root / "tavu/aest" / area / "aest.dic"),
                  "imagem.img Imagem_satelite IMAGEM 1 imagem.doi\r\n"
                  "cinza.img Imagem_uma_banda IMAGEM 2 cinza.doi\r\n"
                  "regioes.grd Grid_regioes GRID 3 regioes.dog\r\n"
                  "distcosta.grd Grid_distancia_litoral GRID 4 distcosta.dog\r\n"
                  "cores.grd Grid_cores GRID 5 cores.dog\r\n"
                  "estados.pol Estados POLIGONO 6 estados.leg\r\n"
                  "rios.lin Rios LINHA 7 rios.leg\r\n"
                  "divisas.lin Divisas LINHA 8 divisas.leg\r\n"
                  "costa.lin Litoral LINHA 9 costa.leg\r\n"
                  "nomes.nom Nomes TEXTO 10 nomes.leg\r\n"
                  "hachuras.pol Regioes_hachuradas POLIGONO 11 hachuras.leg\r\n"
                  "capitais.smb Capitais SIMBOLO 12 capitais.leg\r\n"
                  "notas.txt Notas ANOTACAO 13 notas.txt\r\n"
                  "localizacao.bmp Localizacao BITMAPA 14 localizacao.bmp\r\n")
            << area;
}

TEST(DemoAreasTest, EachAreaHasItsNotesWithTheLicencesAndTheLocationPicture)
{
    BuiltDemo demo;
    const DemoGeodata data = sampleData();
    ASSERT_NO_FATAL_FAILURE(buildDemo(demo, data));
    const auto& root = demo.root;
    for (const auto& area : demoStudyAreas()) {
        const auto dir = root / "tavu/aest" / area.name;
        EXPECT_EQ(readFile(dir / "localizacao.bmp").substr(0, 2), "BM") << area.name;
        const std::string notes = readFile(dir / "notas.txt");
        EXPECT_EQ(notes.rfind(area.name + ": ", 0), 0u) << notes;
        EXPECT_NE(notes.find("Projecao " + area.projection), std::string::npos) << notes;
        for (const char* source : {"GSHHG", "DCW", "LGPL-3"})
            EXPECT_NE(notes.find(source), std::string::npos) << area.name << " " << source;
        lines(notes);  // every line ends in CR LF
    }
}

TEST(DemoAreasTest, LegendsTakeTheirColoursFromTheDefaultPaletteAndKeyEveryClassTheDataUse)
{
    BuiltDemo demo;
    const DemoGeodata data = sampleData();
    ASSERT_NO_FATAL_FAILURE(buildDemo(demo, data));
    const auto& root = demo.root;

    const auto& pares = data.colourTables.at("pares");
    const auto greys = *computedColourTable("cinzas28");
    const auto gsmap = lines(readFile(demo.palettes / "gsmap.pal"));
    ASSERT_EQ(gsmap.size(), 256u);
    // The legends' hues, a grey ramp, then a colour cube, red slowest.
    const std::pair<std::size_t, const char*> entries[] = {
        {12, "12 0 0 0"},     {26, "26 132 132 132"}, {39, "39 255 255 255"},
        {40, "40 0 0 0"},     {41, "41 0 0 40"},      {46, "46 0 40 0"},
        {76, "76 40 0 0"},    {134, "134 80 130 190"}, {255, "255 255 255 255"}};
    EXPECT_EQ(gsmap[0], "0 " + colourText(pares[0]));
    EXPECT_EQ(gsmap[11], "11 " + colourText(pares[11]));
    for (const auto& [entry, line] : entries)
        EXPECT_EQ(gsmap[entry], line);
    for (const char* other : {"relevo.pal", "cinza.pal", "arcoiris.pal"})
        EXPECT_EQ(lines(readFile(demo.palettes / other)).size(), 256u) << other;
    EXPECT_EQ(lines(readFile(demo.palettes / "relevo.pal"))[3],
              "3 " + colourText(data.colourTables.at("globo")[3]));

    // A solid fill per region and a hatch per region, an entry for every state.
    const std::string outline = colourText(greys[14]);
    const auto states = lines(readFile(root / "tavu/aest/SUL/estados.leg"));
    ASSERT_GT(states.size(), 28u);
    EXPECT_EQ(states[1], "AC SOLIDA " + outline + " SOLIDO " + colourText(pares[2]));
    EXPECT_EQ(states[7], "DF SOLIDA " + outline + " SOLIDO " + colourText(pares[10]));
    EXPECT_EQ(states[25], "SP SOLIDA " + outline + " SOLIDO " + colourText(pares[4]));
    EXPECT_EQ(states[28], "#LEGENDA");
    const auto hatched = lines(readFile(root / "tavu/aest/SUL/hachuras.leg"));
    EXPECT_EQ(hatched[25], "SP NULA " + outline + " QUADRICULADO " + colourText(pares[5]));
    EXPECT_EQ(hatched[1], "AC NULA " + outline + " XADREZ " + colourText(pares[3]));

    const auto rivers = lines(readFile(root / "tavu/aest/BRASIL/rios.leg"));
    EXPECT_EQ(rivers[2], "RIO_PRINCIPAL SOLIDA 40 " + colourText(pares[1]));
    EXPECT_EQ(rivers[6], "INTERMITENTE_PRINCIPAL TRACOS 0 " + colourText(pares[1]));
    EXPECT_EQ(rivers[8], "INTERMITENTE_MENOR PONTOS 0 " + colourText(pares[0]));
    EXPECT_EQ(keys(root / "tavu/aest/BRASIL/rios.lin"),
              (std::vector<std::string>{"INTERMITENTE_MENOR", "RIO_TERCIARIO", "RIO_PRINCIPAL"}))
        << "minor classes first, and the one-point segment left out";
    EXPECT_EQ(lines(readFile(root / "tavu/aest/BRASIL/divisas.leg"))[2],
              "DIVISA TRACOS 0 " + colourText(greys[9]));

    // Every key the data of an area use has its entry: the demo draws
    // without "Chave nao encontrada na legenda!".
    const std::pair<const char*, const char*> themes[] = {{"rios.lin", "rios.leg"},
                                                          {"divisas.lin", "divisas.leg"},
                                                          {"costa.lin", "costa.leg"},
                                                          {"estados.pol", "estados.leg"},
                                                          {"hachuras.pol", "hachuras.leg"}};
    for (const char* area : {"BRASIL", "SUDESTE", "SUL"})
        for (const auto& [data, legend] : themes) {
            const auto dir = root / "tavu/aest" / area;
            const auto entries = lines(readFile(dir / legend));
            for (const auto& key : keys(dir / data))
                EXPECT_TRUE(std::any_of(entries.begin() + 1, entries.end(),
                                        [&](const std::string& l) {
                                            return l.starts_with(key + " ");
                                        }))
                    << area << " " << legend << " " << key;
        }
}

TEST(DemoAreasTest, EachAreaKeepsWhatMeetsItsLimitsAndStatesFitTheEntityLimits)
{
    BuiltDemo demo;
    ASSERT_NO_FATAL_FAILURE(buildDemo(demo));
    const auto& root = demo.root;
    const auto area = [&](const char* name) { return root / "tavu/aest" / name; };

    EXPECT_EQ(keys(area("SUDESTE") / "rios.lin"), std::vector<std::string>{"RIO_TERCIARIO"});
    EXPECT_TRUE(keys(area("SUL") / "rios.lin").empty());
    EXPECT_EQ(keys(area("SUL") / "divisas.lin"), std::vector<std::string>{"FRONTEIRA"});
    EXPECT_EQ(keys(area("SUL") / "costa.lin"), std::vector<std::string>{"LAGO"});
    EXPECT_EQ(keys(area("SUDESTE") / "costa.lin"), std::vector<std::string>{"COSTA"});

    // Larger outlines first; Amazonas's stray piece is gone, so it is not in SUL.
    EXPECT_EQ(keys(area("SUL") / "estados.pol"),
              (std::vector<std::string>{"SP", "PR", "RS", "SC"}));
    const auto brasil = entities(area("BRASIL") / "estados.pol");
    ASSERT_EQ(brasil.size(), 27u);
    auto find = [&](const std::string& key) {
        return std::find_if(brasil.begin(), brasil.end(),
                            [&](const Entity& e) { return e.key == key; });
    };
    EXPECT_LT(find("GO"), find("DF")) << "the district is drawn over the state around it";
    EXPECT_EQ(find("AM")->points.size(), 5u);
    EXPECT_EQ(find("RJ")->points.size(), 5u) << "the islet below the tolerance is dropped";
    const auto& sp = find("SP")->points;
    EXPECT_GT(sp.size(), 20u);
    EXPECT_LT(sp.size(), 2000u);
    EXPECT_EQ(sp.front(), sp.back());
    EXPECT_EQ(find("SP")->id, 25);
}

// Names and marks of the capitals inside each area's limits, the states'
// names where their outline's centre lies, and every directive of the
// legend window in the legends of each area.
TEST(DemoAreasTest, EachAreaNamesAndMarksWhatLiesInItAndItsLegendsHoldEveryDirective)
{
    BuiltDemo demo;
    ASSERT_NO_FATAL_FAILURE(buildDemo(demo));
    const auto& root = demo.root;
    EXPECT_TRUE(std::filesystem::exists(demo.palettes / "tavu.sim"));
    const struct {
        const char* area;
        std::size_t capitals, airplanes;
    } areas[] = {{"BRASIL", 27, 6}, {"SUDESTE", 7, 3}, {"SUL", 3, 0}};
    for (const auto& a : areas) {
        SCOPED_TRACE(a.area);
        const auto dir = root / "tavu/aest" / a.area;
        const auto names = lines(readFile(dir / "nomes.nom"));
        const auto marks = lines(readFile(dir / "capitais.smb"));
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& l) { return l.starts_with("CAPITAL "); }),
                  std::ptrdiff_t(a.capitals));
        EXPECT_EQ(marks.size(), a.capitals + a.airplanes);
        EXPECT_EQ(std::count_if(marks.begin(), marks.end(),
                                [](const std::string& l) { return l.starts_with("AEROPORTO "); }),
                  std::ptrdiff_t(a.airplanes));
        std::string legends;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".leg")
                legends += readFile(entry.path());
        for (const char* directive :
             {"#TITULO", "#TEXTO", "#BOX_POL", "#BOX_LIN", "#BOX_SIM"})
            EXPECT_NE(legends.find(std::string("\n") + directive + "\r"), std::string::npos)
                << directive;
    }
    // Each state's name over its square: Sao Paulo's circle lies north of SUL.
    const auto sul = lines(readFile(root / "tavu/aest/SUL/nomes.nom"));
    for (const auto& [name, in] : {std::pair{"Paran\xe1", true}, {"Santa Catarina", true},
                                   {"S\xe3o Paulo", false}, {"Bahia", false}})
        EXPECT_EQ(std::find(sul.begin(), sul.end(), name) != sul.end(), in) << name;
}

// A capital's name starts right of its mark, at the sizes their legends
// give at the area's reference scale, so that the mark covers no name at
// any scale; the names of states are the larger.
TEST(DemoAreasTest, NoCapitalsMarkCoversItsName)
{
    BuiltDemo demo;
    ASSERT_NO_FATAL_FAILURE(buildDemo(demo));
    const auto& root = demo.root;
    for (const auto& area : demoStudyAreas()) {
        SCOPED_TRACE(area.name);
        const auto dir = root / "tavu/aest" / area.name;
        const auto words = [](const std::string& line) {
            std::istringstream in(line);
            std::vector<std::string> out;
            for (std::string w; in >> w;)
                out.push_back(w);
            return out;
        };
        // Millimetres at the reference scale, from the entries between a
        // legend's header and its "#LEGENDA".
        std::map<std::string, double> sizes;
        for (const auto& [legend, field] : {std::pair{"capitais.leg", 2}, {"nomes.leg", 1}}) {
            const auto all = lines(readFile(dir / legend));
            for (std::size_t i = 1; i < all.size() && all[i] != "#LEGENDA"; ++i)
                sizes[words(all[i])[0]] = std::stod(words(all[i])[std::size_t(field)]);
        }
        ASSERT_GT(sizes["ESTADO"], sizes["CAPITAL"]);
        const double degreesPerMm = area.referenceScale / 1000 / 111320;
        std::vector<medium::Vertex> marks;
        std::vector<double> halves;
        for (const auto& line : lines(readFile(dir / "capitais.smb"))) {
            const auto w = words(line);
            if (w[0] == "AEROPORTO")
                continue;
            marks.push_back({std::stod(w[1]), std::stod(w[2])});
            halves.push_back(sizes.at(w[0]) / 2 * degreesPerMm);
        }
        const auto names = lines(readFile(dir / "nomes.nom"));
        int checked = 0;
        for (const auto& line : names) {
            const auto w = words(line);
            if (w.empty() || w[0] != "CAPITAL")
                continue;
            const medium::Vertex anchor{std::stod(w[1]), std::stod(w[2])};
            // Its city: the nearest mark to the left of the name.
            std::size_t city = 0;
            for (std::size_t i = 1; i < marks.size(); ++i)
                if (std::hypot(marks[i].lon - anchor.lon, marks[i].lat - anchor.lat) <
                    std::hypot(marks[city].lon - anchor.lon, marks[city].lat - anchor.lat))
                    city = i;
            const double perLongitude = std::cos(marks[city].lat * std::numbers::pi / 180);
            EXPECT_GE((anchor.lon - marks[city].lon) * perLongitude, halves[city]) << line;
            // Centred on its height: the text hangs from its anchor.
            EXPECT_NEAR(anchor.lat - marks[city].lat, sizes["CAPITAL"] / 2 * degreesPerMm, 1e-6);
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

TEST(DemoAreasTest, MissingOrUnexpectedDataBuildNoArea)
{
    auto with = [](auto change) {
        DemoGeodata data = sampleData();
        change(data);
        return data;
    };
    const struct {
        DemoGeodata data;
        const char* reason;
    } cases[] = {
        {with([](DemoGeodata& d) { d.states.erase("DF"); }), "DF"},
        {with([](DemoGeodata& d) {
             d.states["TO"] = {{"", square({-48, -10}, 0.0005)}};
         }),
         "TO"},
        {with([](DemoGeodata& d) {
             d.rivers.push_back({"River Bin # 9, Level 42", {{-50, -10}, {-49, -10}}});
         }),
         "Level 42"},
        {with([](DemoGeodata& d) {
             d.coast.push_back({"Shore", {{-50, -10}, {-49, -10}}});
         }),
         "no level"},
        {with([](DemoGeodata& d) { d.colourTables["pares"].pop_back(); }), "256"},
        {with([](DemoGeodata& d) { d.colourTables.erase("turbo"); }), "turbo"},
    };
    for (const auto& c : cases) {
        TempDir root;
        test::DemoBuild build;
        std::string error;
        EXPECT_FALSE(test::buildDemoAreas(root.path(), c.data, build, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(build.medium / "tavu/aest.inf")) << c.reason;
    }
}

// A state with a vertex off the Earth: the kit leaves it out of every area
// rather than write what the readers refuse.
TEST(DemoAreasTest, AStateOffTheEarthIsLeftOut)
{
    DemoGeodata data = sampleData();
    data.states["SP"] = {{"", circle({-48.5, -22}, 1.5, 30000)}};
    data.states["SP"][0].points[7].lon = 200;
    BuiltDemo demo;
    ASSERT_NO_FATAL_FAILURE(buildDemo(demo, data));
    const auto brasil = keys(demo.root / "tavu/aest/BRASIL/estados.pol");
    EXPECT_EQ(brasil.size(), 26u);
    EXPECT_EQ(std::count(brasil.begin(), brasil.end(), "SP"), 0);
}

}  // namespace
}  // namespace tavu::medium
