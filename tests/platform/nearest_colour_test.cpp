#include "platform/nearest_colour.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tavu {
namespace {

Palette randomPalette(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> level(0, 255);
    Palette p;
    for (Rgb& e : p)
        e = {std::uint8_t(level(random)), std::uint8_t(level(random)), std::uint8_t(level(random))};
    return p;
}

// Palettes where ties and near-ties are many: entries repeated, entries one
// step apart, all but a few on one colour, a coarse grid on cell borders.
std::vector<std::pair<std::string, Palette>> palettes()
{
    std::vector<std::pair<std::string, Palette>> out;
    out.emplace_back("system", systemPalette());
    out.emplace_back("random", randomPalette(7));
    Palette repeated = randomPalette(11);
    for (std::size_t i = 128; i < 256; ++i)
        repeated[i] = repeated[i - 128];
    out.emplace_back("repeated", repeated);
    Palette close{};
    for (std::size_t i = 0; i < 256; ++i)
        close[i] = {std::uint8_t(100 + i % 4), std::uint8_t(100 + i / 4 % 4),
                    std::uint8_t(100 + i / 16 % 4)};
    out.emplace_back("one step apart", close);
    Palette flat;
    flat.fill({9, 9, 9});
    flat[200] = {255, 0, 0};
    flat[3] = {0, 0, 255};
    out.emplace_back("almost flat", flat);
    Palette grid{};
    for (std::size_t i = 0; i < 256; ++i)
        grid[i] = {std::uint8_t(i % 8 * 36), std::uint8_t(i / 8 % 8 * 36),
                   std::uint8_t(i / 64 * 85)};
    out.emplace_back("grid", grid);
    return out;
}

TEST(NearestColourTable, AnswersAsTheFullScanDoesFirstEntryOnTies)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> level(0, 255);
    std::vector<Rgb> colours;
    // Every fifth level on each axis (0 and 255 included), and random ones.
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 5)
                colours.push_back({std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)});
    for (int i = 0; i < 200000; ++i)
        colours.push_back(
            {std::uint8_t(level(random)), std::uint8_t(level(random)), std::uint8_t(level(random))});
    for (const auto& [name, palette] : palettes()) {
        SCOPED_TRACE(name);
        const NearestColourTable table(palette);
        int wrong = 0;
        for (Rgb c : colours)
            if (table.entry(c) != nearestEntry(palette, c) && ++wrong <= 5)
                ADD_FAILURE() << int(c.red) << " " << int(c.green) << " " << int(c.blue) << ": "
                              << table.entry(c) << " instead of " << nearestEntry(palette, c);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(NearestColourTable, TheSurfaceResolvesThroughThePaletteItHolds)
{
    SurfaceSetup setup;
    setup.hasPalette = true;
    RecordingSurface surface(setup);
    const Colour asked = Colour::nearest(250, 10, 10);
    EXPECT_EQ(surface.resolve(asked), (Rgb{255, 0, 0}));  // the cube's pure red
    Palette p = systemPalette();
    p[7] = {250, 12, 9};
    surface.setPalette(p);
    EXPECT_EQ(surface.resolve(asked), (Rgb{250, 12, 9}));
    EXPECT_EQ(surface.resolve(Colour::plain(250, 10, 10)), (Rgb{250, 10, 10}));
}

}  // namespace
}  // namespace tavu
