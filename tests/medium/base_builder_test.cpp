#include "medium/base_builder.h"
#include "session/base_catalogue.h"
#include "support/temp_dir.h"
#include "textsearch/base_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavu::medium {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;
using Strings = std::vector<std::string>;

// Three documents: the first with two paragraphs given out of layout order,
// a point and two images; the second with one paragraph and no location;
// the third with nothing but a record.
BaseInput geologyInput()
{
    BaseInput input;
    input.code = "GEOL";
    input.description = "Geologia do estado";
    input.layout.fields = {{"FOLHA:", 1, 8, 'C'}, {"ESCALA", 9, 16, 'N'}};
    input.layout.recordLength = 16;
    input.layout.paragraphs = {"RESUMO", "TEXTO", "NOTAS"};

    InputDocument first;
    first.values = {"SF-23", "100000"};
    first.paragraphs = {{"TEXTO", "Rochas do rio Para\xC3\xAD"
                                  "ba\n\xC3\xA1gua mineral"},
                        {"RESUMO", "Granito"}};
    first.geometry = {{ElementKind::Point, {{{-43.5, -22.25}}}}};
    first.images = {"F1.BMP", "F2.GIF"};
    InputDocument second;
    second.values = {"SF-24"};
    second.paragraphs = {{"NOTAS", "\xC3\x81gua do rio."}};
    input.documents = {first, second, InputDocument{}};
    return input;
}

DriveMap driveE(const TempDir& root)
{
    DriveMap drives;
    drives.add('E', root.path());
    return drives;
}

TEST(BaseBuilderTest, BuiltBaseReadsBackThroughCatalogueIndexAndDocumentFiles)
{
    TempDir root;
    std::string error;
    ASSERT_TRUE(buildBase(root.path(), geologyInput(), error)) << error;
    const DriveMap drives = driveE(root);

    EXPECT_EQ(listBases(drives, 'E'), Strings{"GEOL Geologia do estado" + std::string(11, ' ')});
    auto base = readBaseDescriptor(drives, 'E', "GEOL");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->recordLength, 16);
    EXPECT_EQ(base->paragraphNames, (Strings{"RESUMO", "TEXTO", "NOTAS"}));
    ASSERT_EQ(base->fields.size(), 2u);
    EXPECT_EQ(base->fields[0].name, "FOLHA:");
    EXPECT_EQ(base->hasCoordinates, 'S');
    EXPECT_EQ(documentTotal(drives, 'E', "GEOL", base->recordLength), 3);

    const fs::path dir = root / "tavu/lorno/GEOL";
    EXPECT_EQ(readFile(dir / "GEOL.fmt"), "SF-23     100000"
                                          "SF-24           "
                                          "                ");

    // Words fold to capitals without accents; headings are not words of the text.
    BaseIndex index(drives, 'E', "GEOL");
    const struct {
        const char* word;
        DocList documents;
    } words[] = {{"AGUA", {1, 2}}, {"RIO", {1, 2}},  {"PARAIBA", {1}},
                 {"GRANITO", {1}}, {"MINERAL", {1}}, {"DO", {1, 2}}};
    for (const auto& w : words)
        EXPECT_EQ(index.lookupWord(w.word), w.documents) << w.word;
    for (const char* absent : {"TEXTO", "RESUMO", "NOTAS", "SF"})
        EXPECT_FALSE(index.lookupWord(absent)) << absent;

    // Paragraphs are numbered by their place in the layout, not in the document.
    auto paragraphsOf = [&](const char* word) {
        std::vector<std::vector<std::uint8_t>> found;
        auto entry = index.findEntry(word);
        if (entry)
            for (const auto& occurrence : index.readOccurrences(entry->part, entry->offset))
                found.push_back(occurrence.paragraphs);
        return found;
    };
    EXPECT_EQ(paragraphsOf("AGUA"), (std::vector<std::vector<std::uint8_t>>{{2}, {3}}));
    EXPECT_EQ(paragraphsOf("GRANITO"), (std::vector<std::vector<std::uint8_t>>{{1}}));

    EXPECT_EQ(readFile(dir / "imagem/imagem.dir"), "1 F1.BMP\r\n1 F2.GIF\r\n");
    const std::string pnt = readFile(dir / "GEOL.pnt");
    ASSERT_EQ(pnt.size(), 18u);
    EXPECT_EQ(pnt.substr(6), std::string(12, '\0')) << "documents 2 and 3 have no location";
    EXPECT_EQ(readFile(dir / "GEOL.cor").size(), 21u);

    // The text in Windows-1252, each paragraph under its heading, in the
    // document's order.
    const std::string pgf = readFile(dir / "GEOL.pgf");
    EXPECT_EQ(pgf.substr(0, 61), "\x02\x05TEXTO"
                                 "\x04\x15Rochas do rio Para\xED"
                                 "ba"
                                 "\x04\x0C\xE1gua mineral"
                                 "\x02\x06RESUMO"
                                 "\x04\x07Granito");
    // Starts from 1: 61 bytes for the first document, 21 for the second;
    // the third has no lines and starts after the end.
    const std::string ipg = readFile(dir / "GEOL.ipg");
    ASSERT_EQ(pgf.size(), 82u);
    ASSERT_EQ(ipg.size(), 18u);
    auto entry = [&](int document) {
        std::int32_t start = 0;
        std::int16_t lines = 0;
        std::memcpy(&start, ipg.data() + (document - 1) * 6, 4);
        std::memcpy(&lines, ipg.data() + (document - 1) * 6 + 4, 2);
        return std::pair{start, lines};
    };
    EXPECT_EQ(entry(1), (std::pair<std::int32_t, std::int16_t>{1, 5}));
    EXPECT_EQ(entry(2), (std::pair<std::int32_t, std::int16_t>{62, 2}));
    EXPECT_EQ(entry(3), (std::pair<std::int32_t, std::int16_t>{83, 0}));
}

TEST(BaseBuilderTest, RebuildingReplacesItsCatalogueLineAndKeepsTheOthers)
{
    TempDir root;
    const fs::path catalogue = root / "tavu/lorno/bases.inf";
    writeFile(catalogue, "Outra base                    OUTR\r\n"
                         "curta\r\n"
                         "Velha descricao               geol resto\r\n"
                         "Mais uma                      MAIS\n");
    std::string error;
    ASSERT_TRUE(buildBase(root.path(), geologyInput(), error)) << error;
    BaseInput another = geologyInput();
    another.code = "NOVA";
    another.description = "Uma descricao longa demais para as 29 colunas";
    ASSERT_TRUE(buildBase(root.path(), another, error)) << error;

    EXPECT_EQ(readFile(catalogue), "Outra base                    OUTR\r\n"
                                   "curta\r\n"
                                   "Geologia do estado            GEOL\r\n"
                                   "Mais uma                      MAIS\r\n"
                                   "Uma descricao longa demais pa NOVA\r\n");
}

TEST(BaseBuilderTest, RebuildingRemovesFilesTheNewBuildDoesNotWrite)
{
    TempDir root;
    std::string error;
    ASSERT_TRUE(buildBase(root.path(), geologyInput(), error)) << error;
    const fs::path dir = root / "tavu/lorno/GEOL";
    writeFile(dir / "geol.PGF", "left over from another tool");
    writeFile(dir / "imagem/F1.BMP", "BM");

    BaseInput plain = geologyInput();
    for (auto& document : plain.documents) {
        document.geometry.clear();
        document.images.clear();
    }
    ASSERT_TRUE(buildBase(root.path(), plain, error)) << error;
    EXPECT_FALSE(fs::exists(dir / "GEOL.pnt"));
    EXPECT_FALSE(fs::exists(dir / "GEOL.cor"));
    EXPECT_FALSE(fs::exists(dir / "imagem/imagem.dir"));
    EXPECT_FALSE(fs::exists(dir / "geol.PGF"));
    EXPECT_TRUE(fs::exists(dir / "GEOL.pgf"));
    EXPECT_TRUE(fs::exists(dir / "imagem/F1.BMP")) << "images are not the builder's";
    EXPECT_EQ(readBaseDescriptor(driveE(root), 'E', "GEOL")->hasCoordinates, 'N');
}

TEST(BaseBuilderTest, TakesTheWholeInputAsUtf8OnlyWhenAllOfItIs)
{
    TempDir root;
    std::string error;
    auto build = [&](const char* code, const std::string& value, const std::string& text) {
        BaseInput input;
        input.code = code;
        input.description = "Codificacao";
        input.layout.fields = {{"NOME", 1, 6, 'C'}};
        input.layout.recordLength = 6;
        input.layout.paragraphs = {"TEXTO"};
        input.documents.push_back({{value}, {{"TEXTO", text}}, {}, {}});
        EXPECT_TRUE(buildBase(root.path(), input, error)) << error;
        return readFile(root / ("tavu/lorno/" + std::string(code) + "/" + code + ".fmt"));
    };
    EXPECT_EQ(build("UTF8", "\xC3\xA1gua", "\xC3\xA9 ok"), "\xE1gua  ");
    EXPECT_EQ(build("1252", "\xE1gua", "\xC3\xA9 ok"), "\xE1gua  ");
    // The 1252 value makes the whole input 1252: the text's bytes stay as they are.
    EXPECT_NE(readFile(root / "tavu/lorno/1252/1252.pgf").find("\x04\x05\xC3\xA9 ok"),
              std::string::npos);
    EXPECT_NE(readFile(root / "tavu/lorno/UTF8/UTF8.pgf").find("\x04\x04\xE9 ok"),
              std::string::npos);
    for (const char* code : {"UTF8", "1252"})
        EXPECT_EQ(BaseIndex(driveE(root), 'E', code).lookupWord("AGUA"), std::nullopt)
            << "values are not indexed";
}

TEST(BaseBuilderTest, RefusesInputTheFormatsCannotHoldAndLeavesTheCatalogueAlone)
{
    using Change = std::function<void(BaseInput&)>;
    const struct {
        Change change;
        std::string error;  // how the message starts
    } cases[] = {
        {[](BaseInput& b) { b.code = "GEO"; }, "base code \"GEO\" is not four letters or digits"},
        {[](BaseInput& b) { b.code = "GE/L"; }, "base code \"GE/L\" is not four letters or digits"},
        {[](BaseInput& b) { b.layout.fields[1].last = 17; },
         "the layout does not fit the descriptor"},
        {[](BaseInput& b) { b.layout.paragraphs.resize(256, "P"); }, "256 paragraphs"},
        {[](BaseInput& b) { b.layout.paragraphs[2] = std::string(78, 'N'); },
         "paragraph name " + std::string(78, 'N') +
             " is longer than the 77 characters of a heading line"},
        {[](BaseInput& b) { b.layout.paragraphs[2] = "TEXTO"; },
         "paragraph TEXTO is declared twice"},
        {[](BaseInput& b) {
             b.documents[1].values[0] = "1";
             b.documents[1].values.push_back("12a");
         },
         "document 2: value \"12a\" of the numeric field ESCALA is not a number"},
        {[](BaseInput& b) { b.documents[0].values[1] = "123456789"; },
         "document 1: value 123456789 of the numeric field ESCALA is wider than its 8 columns"},
        {[](BaseInput& b) { b.documents[0].values.push_back("x"); },
         "document 1: 3 values for 2 fields"},
        {[](BaseInput& b) {
             b.documents[2].paragraphs.push_back({"FIM", "x"});
         },
         "document 3: unknown paragraph FIM"},
        {[](BaseInput& b) {
             b.documents[0].geometry[0].parts[0].push_back({0, 0});
         },
         "document 1: a point has exactly one vertex"},
        {[](BaseInput& b) { b.documents[1].images.push_back("../x.bmp"); },
         "document 2: image name"},
        {[](BaseInput& b) {
             std::string text;
             for (int i = 0; i < 32767; ++i)
                 text += "x\n";
             b.documents[1].paragraphs[0].text = text;
         },
         "document 2: 32768 text lines"},
    };
    for (const auto& c : cases) {
        TempDir root;
        BaseInput input = geologyInput();
        c.change(input);
        std::string error;
        EXPECT_FALSE(buildBase(root.path(), input, error)) << c.error;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_FALSE(fs::exists(root / "tavu/lorno/bases.inf")) << c.error;
    }
}

}  // namespace
}  // namespace tavu::medium
