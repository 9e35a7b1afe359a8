#include "sample_medium.h"

#include "carto/projection.h"
#include "medium/base_builder.h"
#include "medium/catalogue_writer.h"
#include "medium/demo_areas.h"
#include "medium/demo_point_themes.h"
#include "medium/legend_writer.h"
#include "medium/point_theme_writer.h"
#include "medium/feature_writer.h"
#include "medium/geometry_writer.h"
#include "medium/key_writer.h"
#include "medium/raster_writer.h"
#include "medium/study_area_writer.h"
#include "medium/symbol_library_writer.h"
#include "themes/symbol_library.h"

#include <fstream>
#include <vector>

namespace tavu::fuzz {

namespace {

using medium::ElementKind;
using medium::GeometryElement;
using medium::InputDocument;
using medium::Vertex;

constexpr int integerTypeCode = 4;
constexpr int textTypeCode = 1;
constexpr const char* pictures[] = {"rosa.bmp", "mago.gif", "FOTO1.BMP"};

std::vector<Vertex> square(Vertex centre, double half)
{
    return {{centre.lon - half, centre.lat - half},
            {centre.lon - half, centre.lat + half},
            {centre.lon + half, centre.lat + half},
            {centre.lon + half, centre.lat - half}};
}

// Document n: a point, a line, a polygon with a hole, several elements or
// none, in turn.
std::vector<GeometryElement> geometryOf(int n)
{
    const Vertex spot{-47.0 + n * 0.5, -15.0 - n * 0.3};
    switch (n % 5) {
    case 0:
        return {{ElementKind::Point, {{spot}}}};
    case 1:
        return {{ElementKind::Line, {{spot, {spot.lon + 1, spot.lat + 0.5}, {-43.2, -22.9}}}}};
    case 2:
        return {{ElementKind::Polygon, {square(spot, 0.4), square(spot, 0.1)}}};
    case 3:
        return {{ElementKind::Point, {{spot}}},
                {ElementKind::Polygon, {square({spot.lon + 2, spot.lat}, 0.2)}},
                {ElementKind::Line, {{{-60, -5}, {-35, -8}}}}};
    default:
        return {};
    }
}

medium::BaseInput fuzzBase()
{
    static const char* names[] = {"ANA", "BELEM", "CARLOS", "MARIA", "SAO PAULO", "ZE"};
    static const char* texts[] = {
        "AGUA DO RIO CORRE PARA O MAR\nCASA COM AGUA",
        "A CONSTITUICAO GARANTE O DESENVOLVIMENTO\nDESENVOLVIMENTO SUSTENTAVEL",
        "RIO DE JANEIRO E CASA DE MUITOS\nCASAMENTO NA CASA",
        "Ação e coração, água do rio",
    };
    medium::BaseInput input;
    input.code = "FUZZ";
    input.description = "Base de amostra para os fuzzers";
    input.layout.fields = {{"NUMERO", 1, 4, 'N'}, {"NOME:", 5, 24, 'C'}, {"VALOR", 25, 32, 'N'}};
    input.layout.recordLength = 32;
    input.layout.paragraphs = {"TITULO", "TEXTO", "NOTAS"};
    for (int n = 1; n <= 12; ++n) {
        InputDocument document;
        document.values = {std::to_string(n), names[n % 6], std::to_string(n * 5 / 2) + (n % 2 ? ".5" : "")};
        document.paragraphs.push_back({"TITULO", std::string("DOCUMENTO ") + names[n % 6]});
        document.paragraphs.push_back({"TEXTO", texts[n % 4]});
        if (n % 3 == 0)
            document.paragraphs.push_back({"NOTAS", "NOTA SOBRE O RIO E A CONSTITUICAO"});
        document.geometry = geometryOf(n);
        if (n % 4 == 1)
            document.images = {pictures[n % 3], pictures[(n + 1) % 3]};
        input.documents.push_back(std::move(document));
    }
    return input;
}

medium::BaseInput miniBase()
{
    medium::BaseInput input;
    input.code = "MINI";
    input.description = "Um documento";
    input.layout.fields = {{"ANO", 1, 4, 'N'}};
    input.layout.recordLength = 4;
    input.layout.paragraphs = {"TEXTO"};
    InputDocument document;
    document.values = {"1999"};
    document.paragraphs.push_back({"TEXTO", "AGUA"});
    document.geometry = {{ElementKind::Point, {{{-47.9, -15.8}}}}};
    document.images = {"rosa.bmp"};
    input.documents.push_back(std::move(document));
    return input;
}

// A table's key and coordinate files: one record per key, in key order.
bool writeTableFiles(const std::filesystem::path& directory, const std::string& name,
                     const std::vector<std::string>& keys, int typeCode, std::string& error)
{
    const auto order = medium::writeKeyFiles(directory, name, keys, typeCode, error);
    if (!order)
        return false;
    medium::GeometryWriter geometry(directory, name);
    for (std::size_t index : *order)
        if (!geometry.add(geometryOf(static_cast<int>(index)), error))
            return false;
    return geometry.close(error);
}

bool touchPictures(const std::filesystem::path& directory)
{
    for (const char* name : pictures)
        if (!std::ofstream(directory / name))
            return false;
    return true;
}

// Closed rings of a box.
std::vector<Vertex> box(double west, double south, double east, double north)
{
    return {{west, south}, {west, north}, {east, north}, {east, south}, {west, south}};
}

constexpr const char* statesFile = "estados.pol";
constexpr const char* riversFile = "rios.lin";
constexpr const char* bordersFile = "divisas.lin";
constexpr const char* coastFile = "costa.lin";
constexpr const char* namesFile = "nomes.txt";
constexpr const char* capitalsFile = "capitais.sim";

// The demo's vector themes in its order, the same states twice (filled and
// hatched), then its notes and picture.
std::vector<medium::ThemeListing> sampleThemes()
{
    return {
        {statesFile, "Estados", "POLIGONO", 1, "estados.leg"},
        {riversFile, "Rios", "LINHA", 2, "rios.leg"},
        {bordersFile, "Divisas", "LINHA", 3, "divisas.leg"},
        {coastFile, "Litoral", "LINHA", 4, "costa.leg"},
        {namesFile, "Nomes", "TEXTO", 5, "nomes.leg"},
        {statesFile, "Regioes_hachuradas", "POLIGONO", 6, "regioes.leg"},
        {capitalsFile, "Capitais", "SIMBOLO", 7, "capitais.leg"},
        {"notas.txt", "Notas", "ANOTACAO", 8, "-"},
        {"localizacao.bmp", "Localizacao", "BITMAPA", 9, "-"},
    };
}

// Legends of the line and polygon themes: every key the data use but the
// state "XX", a sample each.
bool writeLegends(const std::filesystem::path& dir, const std::vector<medium::Rgb>& greys,
                  std::string& error)
{
    const std::pair<const char*, std::vector<const char*>> lineLegends[] = {
        {"rios.leg", {"RIO_PRINCIPAL", "INTERMITENTE_MENOR", "CANAL_PRINCIPAL", "RIO_MENOR"}},
        {"divisas.leg", {"FRONTEIRA", "DIVISA"}},
        {"costa.leg", {"COSTA", "LAGO"}},
    };
    for (const auto& [file, keys] : lineLegends) {
        medium::LegendWriter legend(file);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const medium::LinePen pen{i % 2 ? "TRACOS" : "SOLIDA", int(i) * 20, greys[i * 40]};
            if (!legend.add(medium::LineLegendEntry{keys[i], pen}, error) ||
                !legend.lineSample(pen, keys[i], error))
                return false;
        }
        if (!legend.write(dir / file, error))
            return false;
    }
    for (const auto& [file, fill] : {std::pair{"estados.leg", "SOLIDO"}, {"regioes.leg", "XADREZ"}}) {
        medium::LegendWriter legend(file);
        int shade = 60;
        for (const char* key : {"RS", "SC", "SP", "AM"}) {
            const medium::Fill f{fill, greys[std::size_t(shade += 40)]};
            if (!legend.add(medium::PolygonLegendEntry{key, "SOLIDA", greys[0], f}, error) ||
                !legend.fillSample(f, key, error))
                return false;
        }
        if (!legend.title("Estados", error) || !legend.write(dir / file, error))
            return false;
    }
    return true;
}

// The data of the demo themes, a few entities each over the south of
// Brazil: inside, across and outside every demo area's limits, some keyed
// by what their legend lacks, one line of a single point.
bool writeThemeData(const std::filesystem::path& dir, std::string& error)
{
    medium::FeatureWriter states(dir / statesFile);
    if (!states.addPolygon(1, "RS", {box(-57, -33.5, -50, -27.5), box(-54, -31, -53, -30)},
                           error) ||
        !states.addPolygon(2, "SC", {box(-53.8, -29.3, -48.3, -26)}, error) ||
        !states.addPolygon(3, "SP", {{{-53, -25}, {-44, -20}, {-45, -25.5}, {-53, -25}}}, error) ||
        !states.addPolygon(4, "XX", {box(-52, -24, -51, -23)}, error) ||
        !states.addPolygon(5, "AM", {box(-70, -9, -57, 2)}, error) || !states.close(error))
        return false;
    struct LineFile {
        const char* file;
        std::vector<std::pair<const char*, std::vector<Vertex>>> lines;
    };
    const LineFile files[] = {
        {riversFile,
         {{"RIO_PRINCIPAL", {{-60, -30}, {-50, -29}, {-40, -20}}},
          {"INTERMITENTE_MENOR", {{-55, -28}, {-54, -27}}},
          {"CANAL_PRINCIPAL", {{-49, -28}, {-48.5, -27}, {-48, -27.5}}},
          {"RIO_MENOR", {{-51, -30}}}}},
        {bordersFile,
         {{"FRONTEIRA", {{-57.6, -30.2}, {-53.4, -33.7}}},
          {"DIVISA", {{-53.8, -27.2}, {-48.6, -28.6}}}}},
        {coastFile,
         {{"COSTA", {{-53.4, -33.7}, {-48.5, -28}, {-48.4, -26}}},
          {"LAGO", box(-51.5, -31, -51, -30)}}},
    };
    for (const LineFile& file : files) {
        medium::FeatureWriter lines(dir / file.file);
        std::int32_t id = 0;
        for (const auto& [key, points] : file.lines)
            if (!lines.addLine(++id, key, points, error))
                return false;
        if (!lines.close(error))
            return false;
    }
    return true;
}

// The demo's text and symbol themes, a few names and marks over the south,
// one keyed by what the legend lacks, one of a symbol the library lacks; the
// demo's symbol library beside them.
bool writePointThemes(const std::filesystem::path& dir, const std::vector<medium::Rgb>& greys,
                      std::string& error)
{
    medium::LegendWriter names("Nomes");
    medium::LegendWriter marks("Marcas");
    if (!medium::writeTextTheme(dir / namesFile,
                                {{"ESTADO", {-53, -29}, "Rio Grande do Sul"},
                                 {"CAPITAL", {-51.2, -30}, "Porto Alegre"},
                                 {"OUTRA", {-49, -27}, "Sem chave"}},
                                error) ||
        !medium::writeSymbolTheme(dir / capitalsFile,
                                  {{"GRANDE", {-51.2, -30}, 2, 0},
                                   {"AEROPORTO", {-50.7, -30.5}, 4, 45},
                                   {"GRANDE", {-49.3, -25.4}, 9, 0}},
                                  error) ||
        !names.add(medium::TextLegendEntry{"ESTADO", 10, greys[100]}, error) ||
        !names.add(medium::TextLegendEntry{"CAPITAL", 2.5, greys[0]}, error) ||
        !names.title("Nomes", error) || !names.text("Estados e capitais", error) ||
        !names.write(dir / "nomes.leg", error) ||
        !marks.add(medium::SymbolLegendEntry{"GRANDE", 7, greys[50]}, error) ||
        !marks.add(medium::SymbolLegendEntry{"AEROPORTO", 6, greys[20]}, error) ||
        !marks.symbolSample(2, greys[50], "Grande", error) ||
        !marks.symbolSample(9, greys[50], "Sem simbolo", error) ||
        !(marks.separator(), marks.space(), marks.write(dir / "capitais.leg", error)))
        return false;
    return medium::writeSymbolLibrary(dir / symbolLibraryName, medium::demoSymbols(), error);
}

// A small image of two bands and three grids, one of each type, over the
// south of Brazil in each area: the image and the packed grid in the area's
// projection, the others geographic.
bool writeRasters(const std::filesystem::path& dir, const medium::StudyAreaListing& area,
                  std::string& error)
{
    Projection p;
    selectEllipsoid(p, area.ellipsoid, area.centralMeridian, area.baseLatitude);
    if (area.projection == "LAMBERT")
        initLambert(p, area.centralMeridian, area.baseLatitude, area.parallel1, area.parallel2);
    const auto pair = projectionByName(area.projection);
    double x = 0, y = 0;
    pair->forward(p, -54, -26, x, y);
    medium::ImageDescriptorFields d = medium::imageDescriptorIn(area);
    d.title = "Amostra";
    d.cornerX = x;
    d.cornerY = y;
    d.pixelWidth = d.pixelHeight = 50000;
    d.columns = 6;
    d.lines = 4;
    d.bandCount = 4;
    d.bandNames = {"Banda 1", "Banda 2", "Banda 3", "Banda 4"};
    std::vector<std::uint8_t> one, two, three, four;
    for (int i = 0; i < 24; ++i) {
        one.push_back(std::uint8_t(i * 10));
        two.push_back(std::uint8_t(250 - i * 10));
        three.push_back(std::uint8_t(i * 37));
        four.push_back(std::uint8_t(i % 2 ? 255 : 0));
    }
    std::vector<std::int32_t> positions, distances, colours;
    for (int i = 0; i < 12; ++i) {
        positions.push_back(i % 5);
        distances.push_back(i % 4 == 0 ? -32767 : i * 100);
        colours.push_back(i % 3 == 0 ? 0 : 0x102030 * i);
    }
    return medium::writeImageDescriptor(dir / "imagem.doi", d, error) &&
           medium::writeImageBands(dir / "imagem.img", 512, {one, two, three, four}, error) &&
           medium::writeGridDescriptor(dir / "regioes.dog", {"Regioes", "NENHUMA", 0, {}, "0"},
                                       error) &&
           medium::writeGridFile(dir / "regioes.grd", {2, 1, 3, 4, -1, 2, 2, -56, -32}, positions,
                                 error) &&
           medium::writeGridDescriptor(dir / "distcosta.dog",
                                       {"Distancia", "NENHUMA", 1, {100, 500, 1000}, ""}, error) &&
           medium::writeGridFile(dir / "distcosta.grd", {2, 1, 4, 3, 0, 1.5, 2, -55, -31},
                                 distances, error) &&
           medium::writeGridDescriptor(dir / "cores.dog", {"Cores", area.projection, 2, {}, "x.leg"},
                                       error) &&
           medium::writeGridFile(dir / "cores.grd", {4, 1, 3, 4, -1, 80000, 0, x, y - 240000},
                                 colours, error);
}

// tavu/aest.inf with the demo's three areas (one per projection), each with
// the dictionary and legends above, and the data above.
bool writeStudyAreas(const std::filesystem::path& root, std::string& error)
{
    std::vector<medium::Rgb> greys;
    for (int i = 0; i < 256; ++i)
        greys.push_back({i, i, i});
    for (const medium::StudyAreaListing& area : medium::demoStudyAreas()) {
        const std::filesystem::path dir = root / "tavu" / "aest" / area.name;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            error = "cannot create " + dir.string();
            return false;
        }
        if (!medium::writeThemeDictionary(dir, sampleThemes(), error) ||
            !writeLegends(dir, greys, error) || !writeThemeData(dir, error) ||
            !writePointThemes(dir, greys, error) || !writeRasters(dir, area, error))
            return false;
    }
    return medium::writeStudyAreaCatalogue(root, medium::demoStudyAreas(), error);
}

}  // namespace

bool writeSampleMedium(const std::filesystem::path& root, std::string& error)
{
    if (!medium::buildBase(root, fuzzBase(), error) || !medium::buildBase(root, miniBase(), error))
        return false;
    const std::filesystem::path lorno = medium::lornoDirectory(root);
    if (!touchPictures(lorno / "FUZZ" / "imagem") || !touchPictures(lorno / "MINI" / "imagem")) {
        error = "cannot write the pictures";
        return false;
    }
    const std::filesystem::path tables = lorno / "TABU";
    std::error_code ec;
    std::filesystem::create_directories(tables, ec);
    if (ec) {
        error = "cannot create " + tables.string();
        return false;
    }
    if (!writeTableFiles(tables, "CIDADES", {"3550308", "3304557", "5300108", "1501402", "-7"},
                         integerTypeCode, error) ||
        !writeTableFiles(tables, "NOMES", {"Sao Paulo", "RECIFE", "Belem", "belem", "ZE"},
                         textTypeCode, error))
        return false;
    if (!medium::writeTableCatalogue(
            root, {{"cidades.db", "CIDADES", "CODIGO", "D:\\tavu\\lorno\\TABU", "Cidades"},
                   {"nomes.db", "NOMES", "NOME", "D:\\tavu\\lorno\\TABU", "Nomes de lugares"}})) {
        error = "cannot write the table catalogue";
        return false;
    }
    return writeStudyAreas(root, error);
}

}  // namespace tavu::fuzz
