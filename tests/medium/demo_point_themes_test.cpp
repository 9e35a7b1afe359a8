#include "medium/demo_point_themes.h"
#include "medium/state_capitals.h"
#include "support/temp_dir.h"
#include "themes/symbol_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tavu::medium {
namespace {

TEST(DemoPointThemesTest, TheSymbolsAreDrawnInsideTheirLegendBoxAndAllLoad)
{
    const auto symbols = demoSymbols();
    ASSERT_GE(symbols.size(), 5u);
    EXPECT_TRUE(std::ranges::any_of(symbols, [](const auto& s) { return s.strokes.size() > 1; }));
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(writeSymbolLibrary(dir / "tavu.sim", symbols, error)) << error;
    SymbolLibrary library({dir / "tavu.sim"});
    for (const auto& s : symbols) {
        SCOPED_TRACE(s.name);
        // Legend samples count from (15, -45) and fill their box with the
        // drawing's extent: the points must lie in that square.
        for (const auto& stroke : s.strokes)
            for (const auto& p : stroke) {
                EXPECT_GE(p.x, 15 - 1e-9);
                EXPECT_LE(p.x, 45 + 1e-9);
                EXPECT_GE(p.y, -45 - 1e-9);
                EXPECT_LE(p.y, -15 + 1e-9);
            }
        ASSERT_TRUE(library.loadSymbol(std::int16_t(s.number)));
        std::size_t points = 0;
        for (const auto& stroke : s.strokes)
            points += stroke.size();
        EXPECT_EQ(library.loaded()->nodes.size(), points);
    }
    // Every class is marked by a symbol of the library.
    std::set<int> numbers;
    for (const auto& s : symbols)
        numbers.insert(s.number);
    for (const auto& c : populationClasses())
        EXPECT_TRUE(numbers.contains(c.symbol)) << c.key;
}

TEST(DemoPointThemesTest, EachCapitalFallsInTheClassOfItsPopulation)
{
    const struct {
        const char* city;
        const char* key;
    } cases[] = {{"São Paulo", "METROPOLE"}, {"Manaus", "METROPOLE"}, {"Curitiba", "GRANDE"},
                 {"São Luís", "GRANDE"},     {"Maceió", "MEDIA"},     {"Florianópolis", "MEDIA"},
                 {"Porto Velho", "PEQUENA"}, {"Palmas", "PEQUENA"}};
    for (const auto& c : cases) {
        const auto capital = std::ranges::find(stateCapitals, std::string_view(c.city),
                                               &StateCapital::name);
        ASSERT_NE(capital, stateCapitals.end()) << c.city;
        EXPECT_STREQ(populationClassOf(capital->population).key, c.key) << c.city;
    }
}

}  // namespace
}  // namespace tavu::medium
