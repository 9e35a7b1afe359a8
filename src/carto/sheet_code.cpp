#include "carto/sheet_code.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavu {

namespace {

// The sheet grows from its south-west corner: S is the south edge (degrees,
// signed), W the west edge in degrees west of Greenwich.
struct Corner {
    double south = 0;
    double westOfGreenwich = 0;
};

// One choice of a subdivision: how far it moves the south edge up and the
// west edge east, in cells of the new level.
struct Step {
    std::string_view code;
    int rows = 0;     // cells north
    int columns = 0;  // cells east
};

struct Level {
    double latitudeExtent;
    double longitudeExtent;
};

// 1:1,000,000 bands of 4 degrees, north to south, with their south edges.
using Band = std::pair<std::string_view, double>;
constexpr std::array<Band, 11> bands{{
    {"NB", 4}, {"NA", 0}, {"SA", -4}, {"SB", -8}, {"SC", -12}, {"SD", -16},
    {"SE", -20}, {"SF", -24}, {"SG", -28}, {"SH", -32}, {"SI", -36},
}};
constexpr int firstZone = 18;
constexpr int lastZone = 25;

constexpr Level millionth{4, 6};
constexpr Level half{2, 3};
constexpr Level quarter{1, 1.5};
constexpr Level hundredth{0.5, 0.5};
constexpr Level fiftieth{0.25, 0.25};
constexpr Level twentyFifth{0.125, 0.125};

// Each subdivision names its northern row first, west to east.
constexpr std::array<Step, 4> halfSteps{{{"V", 1, 0}, {"X", 1, 1}, {"Y", 0, 0}, {"Z", 0, 1}}};
constexpr std::array<Step, 4> quarterSteps{{{"A", 1, 0}, {"B", 1, 1}, {"C", 0, 0}, {"D", 0, 1}}};
constexpr std::array<Step, 6> hundredthSteps{{
    {"I", 1, 0}, {"II", 1, 1}, {"III", 1, 2}, {"IV", 0, 0}, {"V", 0, 1}, {"VI", 0, 2},
}};
constexpr std::array<Step, 4> fiftiethSteps{{{"1", 1, 0}, {"2", 1, 1}, {"3", 0, 0}, {"4", 0, 1}}};
constexpr std::array<Step, 4> twentyFifthSteps{
    {{"NW", 1, 0}, {"NE", 1, 1}, {"SW", 0, 0}, {"SE", 0, 1}}};

constexpr std::size_t romanStart = 6;
constexpr std::size_t romanLimit = 3;

// Moves the corner by the step named `code` of a level; false when no step has that name.
template <std::size_t N>
bool apply(const std::array<Step, N>& steps, std::string_view code, const Level& level,
           Corner& corner)
{
    for (const Step& step : steps)
        if (step.code == code) {
            corner.south += step.rows * level.latitudeExtent;
            corner.westOfGreenwich -= step.columns * level.longitudeExtent;
            return true;
        }
    return false;
}

GeoBox sheet(const Corner& corner, const Level& level)
{
    return GeoBox{-corner.westOfGreenwich, corner.south,
                  -(corner.westOfGreenwich - level.longitudeExtent),
                  corner.south + level.latitudeExtent};
}

// The longest run of I and V, up to three characters, that starts the numeral.
std::size_t romanRun(std::string_view code)
{
    std::size_t r = 0;
    while (r < romanLimit && romanStart + r < code.size() &&
           (code[romanStart + r] == 'I' || code[romanStart + r] == 'V'))
        ++r;
    return r;
}

}  // namespace

std::optional<GeoBox> decodeSheetCode(std::string_view code)
{
    // substr past the end would throw; a short code simply fails the next level.
    auto at = [code](std::size_t pos, std::size_t count) {
        return pos + count <= code.size() ? code.substr(pos, count) : std::string_view{};
    };

    const auto band = std::ranges::find(bands, at(0, 2), &Band::first);
    if (band == bands.end())
        return std::nullopt;
    Corner corner;
    corner.south = band->second;

    const std::string_view zone = at(2, 2);
    if (zone.size() != 2 || zone[0] < '0' || zone[0] > '9' || zone[1] < '0' || zone[1] > '9')
        return std::nullopt;
    const int zoneNumber = (zone[0] - '0') * 10 + (zone[1] - '0');
    if (zoneNumber < firstZone || zoneNumber > lastZone)
        return std::nullopt;
    // Zones of 6 degrees numbered eastward from 180W: zone 1 starts at 180W.
    corner.westOfGreenwich = 186 - 6 * zoneNumber;
    if (code.size() == 4)
        return sheet(corner, millionth);

    if (!apply(halfSteps, at(4, 1), half, corner))
        return std::nullopt;
    if (code.size() == 5)
        return sheet(corner, half);

    if (!apply(quarterSteps, at(5, 1), quarter, corner))
        return std::nullopt;
    if (code.size() == 6)
        return sheet(corner, quarter);

    const std::size_t r = romanRun(code);
    if (r == 0 || !apply(hundredthSteps, at(romanStart, r), hundredth, corner))
        return std::nullopt;
    if (code.size() == romanStart + r)
        return sheet(corner, hundredth);

    if (!apply(fiftiethSteps, at(romanStart + r, 1), fiftieth, corner))
        return std::nullopt;
    if (code.size() == romanStart + r + 1)
        return sheet(corner, fiftieth);

    // What follows the last pair is not part of the code.
    if (!apply(twentyFifthSteps, at(romanStart + r + 1, 2), twentyFifth, corner))
        return std::nullopt;
    return sheet(corner, twentyFifth);
}

std::string sheetCodeAsTyped(std::string_view typed)
{
    constexpr std::size_t codeLimit = 12;
    return capitals1252(typed.substr(0, codeLimit));
}

}  // namespace tavu
