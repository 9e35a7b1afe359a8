#include "sample_medium.h"

#include "medium/base_builder.h"
#include "medium/catalogue_writer.h"
#include "medium/geometry_writer.h"
#include "medium/key_writer.h"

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
    return true;
}

}  // namespace tavu::fuzz
