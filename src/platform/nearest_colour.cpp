#include "platform/nearest_colour.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tavu {

namespace {

constexpr int cellSide = 4;    // colours along one side of a cell
constexpr int cellsPerAxis = 64;

// A box of colours, both ends included.
struct ColourBox {
    std::array<int, 3> low;
    std::array<int, 3> high;
};

int channel(Rgb c, int axis)
{
    return axis == 0 ? c.red : axis == 1 ? c.green : c.blue;
}

// Smallest and largest squared distance from an entry to the colours of a box.
int nearestDistance(Rgb entry, const ColourBox& box)
{
    int sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const int c = channel(entry, axis);
        const int d = c < box.low[axis]    ? box.low[axis] - c
                      : c > box.high[axis] ? c - box.high[axis]
                                           : 0;
        sum += d * d;
    }
    return sum;
}

int farthestDistance(Rgb entry, const ColourBox& box)
{
    int sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const int c = channel(entry, axis);
        const int d = std::max(c - box.low[axis], box.high[axis] - c);
        sum += d * d;
    }
    return sum;
}

// nearestEntry over the candidates only; they are ascending, so the first of
// equals still wins.
std::uint8_t nearestOf(const Palette& palette, const std::vector<std::uint8_t>& among, int r, int g,
                       int b)
{
    std::uint8_t best = among.front();
    int bestDistance = INT32_MAX;
    for (std::uint8_t e : among) {
        const int dr = palette[e].red - r, dg = palette[e].green - g, db = palette[e].blue - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

// Whether `e` is the answer for every colour of the box against `f`: the
// difference of the two squared distances is linear in the colour, so it is
// largest at a corner; where it is 0 the lower index wins.
bool beatsEverywhere(const Palette& palette, std::uint8_t e, std::uint8_t f, const ColourBox& box)
{
    const Rgb a = palette[e], b = palette[f];
    // |x - a|^2 - |x - b|^2 = 2 x.(b - a) + |a|^2 - |b|^2
    const int k[3] = {2 * (b.red - a.red), 2 * (b.green - a.green), 2 * (b.blue - a.blue)};
    int worst = a.red * a.red + a.green * a.green + a.blue * a.blue - b.red * b.red -
                b.green * b.green - b.blue * b.blue;
    for (int axis = 0; axis < 3; ++axis)
        worst += k[axis] * (k[axis] > 0 ? box.high[axis] : box.low[axis]);
    return worst < 0 || (worst == 0 && e < f);
}

// The entries among `from` (ascending) that may be nearest to some colour of
// the box: an entry whose nearest point of the box lies farther than the
// farthest point of another entry is beaten by that one everywhere in it.
void candidates(const Palette& palette, const std::vector<std::uint8_t>& from, const ColourBox& box,
                std::vector<std::uint8_t>& out)
{
    int bound = INT32_MAX;
    for (std::uint8_t e : from)
        bound = std::min(bound, farthestDistance(palette[e], box));
    out.clear();
    for (std::uint8_t e : from)
        if (nearestDistance(palette[e], box) <= bound)
            out.push_back(e);
    // An entry that the one nearest the box's centre beats everywhere in the
    // box is never the answer there. Far from every entry the bound above lets
    // many through (greys along the diagonal: dozens), this keeps a few.
    const int mid[3] = {(box.low[0] + box.high[0]) / 2, (box.low[1] + box.high[1]) / 2,
                        (box.low[2] + box.high[2]) / 2};
    const std::uint8_t centre = nearestOf(palette, out, mid[0], mid[1], mid[2]);
    std::erase_if(out, [&](std::uint8_t e) {
        return e != centre && beatsEverywhere(palette, centre, e, box);
    });
}

// The one entry that is the answer for every colour of the box, if there is one.
std::optional<std::uint8_t> owner(const Palette& palette, const std::vector<std::uint8_t>& among,
                                  const ColourBox& box)
{
    const std::uint8_t e = nearestOf(palette, among, box.low[0], box.low[1], box.low[2]);
    for (std::uint8_t f : among)
        if (f != e && !beatsEverywhere(palette, e, f, box))
            return std::nullopt;
    return e;
}

std::size_t cellOf(int r, int g, int b)
{
    return std::size_t(r >> 2) << 12 | std::size_t(g >> 2) << 6 | std::size_t(b >> 2);
}

ColourBox boxAt(int r, int g, int b, int side)
{
    return {{r, g, b}, {r + side - 1, g + side - 1, b + side - 1}};
}

}  // namespace

NearestColourTable::NearestColourTable(const Palette& palette)
    : cells_(cellsPerAxis * cellsPerAxis * cellsPerAxis)
{
    // A colour's later repeats never win, as the first of equals does.
    std::vector<std::uint8_t> all;
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (std::find(palette.begin(), palette.begin() + i, palette[i]) == palette.begin() + i)
            all.push_back(static_cast<std::uint8_t>(i));
    fill(palette, 0, 0, 0, 256, all);
}

// The box of `side` colours from (r, g, b): all its cells go to one entry when
// one owns it, else each half is looked at with the entries that are left,
// down to single cells.
void NearestColourTable::fill(const Palette& palette, int r, int g, int b, int side,
                              const std::vector<std::uint8_t>& among)
{
    const ColourBox box = boxAt(r, g, b, side);
    std::vector<std::uint8_t> left;
    candidates(palette, among, box, left);
    if (auto only = owner(palette, left, box)) {
        for (int cr = r; cr < r + side; cr += cellSide)
            for (int cg = g; cg < g + side; cg += cellSide)
                for (int cb = b; cb < b + side; cb += cellSide)
                    cells_[cellOf(cr, cg, cb)] = *only;
        return;
    }
    if (side > cellSide) {
        const int half = side / 2;
        for (int dr = 0; dr < side; dr += half)
            for (int dg = 0; dg < side; dg += half)
                for (int db = 0; db < side; db += half)
                    fill(palette, r + dr, g + dg, b + db, half, left);
        return;
    }
    cells_[cellOf(r, g, b)] = static_cast<std::uint32_t>(256 + answers_.size() / 64);
    for (int dr = 0; dr < cellSide; ++dr)
        for (int dg = 0; dg < cellSide; ++dg)
            for (int db = 0; db < cellSide; ++db)
                answers_.push_back(nearestOf(palette, left, r + dr, g + dg, b + db));
}

std::shared_ptr<const NearestColourTable> NearestColourTable::of(const Palette& palette)
{
    static const auto system = std::make_shared<const NearestColourTable>(systemPalette());
    if (palette == systemPalette())
        return system;
    return std::make_shared<const NearestColourTable>(palette);
}

}  // namespace tavu
