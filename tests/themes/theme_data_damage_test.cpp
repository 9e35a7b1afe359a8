/*
 * Feeds the line and polygon drawing functions data files that are damaged, oversized or absent,
 * and checks what reaches the recording surface and which messages appear. The bytes are built
 * with a BinaryWriter, written through the fixture and drawn with a one-key legend; a sound entity
 * before or after the damage shows whether reading went on or ended there. The first test draws
 * each case three times, the last two sharing one ProjectedThemes, so held data must give the same
 * result as the file. The second takes away the legend, the data or the forward projection and
 * expects nothing drawn.
 */
#include "themes/line_theme.h"
#include "themes/polygon_theme.h"
#include "themes/projected_features.h"

#include "themes/theme_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavu {
namespace {

using namespace std::string_view_literals;
using medium::appendEntityHeader;
using medium::appendPoints;
using medium::Vertex;

// Both kinds read their data files the same way; every case runs for each.
struct Kind {
    const char* name;
    void (*draw)(const RenderContext&, const ThemeFiles&, ProjectedThemes*);
    // Its single key K is the one good() writes, so a sound entity finds its entry in either kind.
    const char* legend;
    const char* caption;
};
const Kind kinds[] = {
    {"lines", drawLineTheme, "h\nK SOLIDA 1 0 0 0\n", "Desenhando linhas"},
    {"polygons", drawPolygonTheme, "h\nK SOLIDA 0 0 0 SOLIDO 0 0 0\n", "Desenhando Poligonos"},
};

// Inside the window: one polyline or one path.
const std::vector<Vertex> triangle{{60, 70}, {460, 70}, {460, 370}, {60, 70}};

// Appends one sound entity. The count comes from the triangle itself, so header and points agree.
void good(BinaryWriter& out)
{
    appendEntityHeader(out, 1, "K", std::int32_t(triangle.size()));
    appendPoints(out, triangle);
}

// A zigzag whose neighbouring points differ. Under the tests' {10, 20, 2} transform, 20000 points
// run from u = 100 to just under 500, inside the window.
std::vector<Vertex> manyPoints(int count)
{
    std::vector<Vertex> points;
    for (int i = 0; i < count; ++i)
        points.push_back({60 + i * 0.01, 70.0 + i % 2});
    return points;
}

const std::string cutMessage =
    "Arquivo de dados incompleto!\nE:\\AREA\\dados.bin\nO final do arquivo foi ignorado !";

TEST(ThemeDataDamageTest, DrawsWhatCanBeDrawnAndSaysWhyTheRestIsNot)
{
    struct Case {
        const char* name;
        std::function<void(BinaryWriter&)> write;
        // Calls on the surface in one pass, not summed over the three.
        std::size_t drawn;
        std::vector<std::string> messages;
    } cases[] = {
        {"more than 20000 points: passed over",
         [](BinaryWriter& out) {
             // All 20001 points are really there, so the entity after them is found only if
             // exactly that many are stepped over.
             appendEntityHeader(out, 1, "K", 20001);
             appendPoints(out, manyPoints(20001));
             good(out);
         },
         1, {"Entidade com mais de 20000 pontos!\nK\nEntidade ignorada !"}},
        {"20000 points are drawn",
         [](BinaryWriter& out) {
             appendEntityHeader(out, 1, "K", 20000);
             appendPoints(out, manyPoints(20000));
         },
         1, {}},
        {"a negative count is its header alone",
         [](BinaryWriter& out) {
             // No points follow: the next entity starts right after this header, and would be
             // misread if anything were skipped.
             appendEntityHeader(out, 1, "K", -5);
             good(out);
         },
         1, {}},
        {"a count far beyond the file",
         [](BinaryWriter& out) {
             good(out);
             appendEntityHeader(out, 1, "K", 2000000000);
             appendPoints(out, triangle);
             // Sound in itself but not drawn: it lies within the bytes the huge count lays claim
             // to. The message is the one for a cut file, though the count is above 20000 too.
             good(out);
         },
         1, {cutMessage}},
        {"cut inside a header",
         [](BinaryWriter& out) {
             good(out);
             good(out);
             // Ten bytes: the first integer and six of the key's 24. The sv suffix keeps the NULs,
             // where a plain C string would end at the first.
             out.bytes("\x01\x00\x00\x00K\x00\x00\x00\x00\x00"sv);
         },
         2, {cutMessage}},
        {"cut inside the points",
         [](BinaryWriter& out) {
             good(out);
             appendEntityHeader(out, 1, "K", 3);
             appendPoints(out, {{60, 70}, {460, 70}});
         },
         1, {cutMessage}},
        {"a key field without its NUL is 24 characters",
         [](BinaryWriter& out) {
             // Written field by field to fill the key completely. Reading past 24 characters would
             // take in the count and lose the entity that follows.
             out.i32(1);
             out.bytes(std::string(24, 'K'));
             out.i32(std::int32_t(triangle.size()));
             appendPoints(out, triangle);
             good(out);
         },
         1,
         {"Chave nao encontrada na legenda!\n" + std::string(24, 'K') + "\nEntidade ignorada !"}},
        {"an empty file", [](BinaryWriter&) {}, 0, {}},
    };
    // Read from the file alone; read and held; drawn again from what is held.
    const char* const passes[] = {"unheld", "first held pass", "pass from memory"};
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            test::ThemeFixture f;
            f.writeLegend("k.leg", kind.legend);
            BinaryWriter out;
            c.write(out);
            f.writeBytes("dados.bin", out.data());
            // Outlives the passes: pass 1 fills it and pass 2 draws from it.
            ProjectedThemes held;
            for (int pass = 0; pass < 3; ++pass) {
                const std::string what = std::string(kind.name) + ": " + c.name + ", " + passes[pass];
                // Calls and messages are emptied first, so each pass must draw and report
                // everything again, the one from memory included.
                f.surface.clearCalls();
                f.ui.clear();
                kind.draw(f.context({10, 20, 2}, {0, 0, 1000, 800}), {"dados.bin", "k.leg"},
                          pass == 0 ? nullptr : &held);
                EXPECT_EQ(f.surface.calls().size(), c.drawn) << what;
                std::vector<std::string> texts;
                for (const auto& m : f.ui.messages()) {
                    texts.push_back(m.text);
                    EXPECT_EQ(m.caption, kind.caption) << what;
                }
                EXPECT_EQ(texts, c.messages) << what;
            }
            // Damaged and empty files are held too, and the second held pass adds no further
            // entry.
            EXPECT_EQ(held.themes(), 1u) << kind.name << ": " << c.name;
        }
    }
}

TEST(ThemeDataDamageTest, AThemeWithoutItsFilesOrProjectionIsNotDrawn)
{
    for (const Kind& kind : kinds) {
        struct Case {
            const char* name;
            ThemeFiles files;
            // False clears the context's forward function; the theme is then left undrawn without
            // a message.
            bool projected;
            std::vector<std::string> messages;
        } cases[] = {
            {"no legend", {"dados.bin", "falta.leg"}, true,
             {"O arquivo de legenda \n E:\\AREA\\falta.leg \n nao foi encontrado!"}},
            {"no data", {"falta.bin", "k.leg"}, true,
             {"O arquivo de dados \n E:\\AREA\\falta.bin \n nao foi encontrado!"}},
            {"a directory for data", {"pasta", "k.leg"}, true,
             {"O arquivo de dados \n E:\\AREA\\pasta \n nao foi encontrado!"}},
            {"no forward projection", {"dados.bin", "k.leg"}, false, {}},
        };
        for (const Case& c : cases) {
            test::ThemeFixture f;
            f.writeLegend("k.leg", kind.legend);
            BinaryWriter out;
            good(out);
            f.writeBytes("dados.bin", out.data());
            // The name exists but is no file, and must be reported like a missing one.
            std::filesystem::create_directory(f.dir / "AREA" / "pasta");
            RenderContext context = f.context({10, 20, 2}, {0, 0, 1000, 800});
            if (!c.projected)
                context.forward = nullptr;
            kind.draw(context, c.files, nullptr);
            EXPECT_TRUE(f.surface.calls().empty()) << kind.name << ": " << c.name;
            std::vector<std::string> texts;
            for (const auto& m : f.ui.messages())
                texts.push_back(m.text);
            EXPECT_EQ(texts, c.messages) << kind.name << ": " << c.name;
        }
    }
}

}  // namespace
}  // namespace tavu
