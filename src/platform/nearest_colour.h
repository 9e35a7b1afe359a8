#pragma once

#include "platform/draw_surface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tavu {

// The nearest palette entry of every colour, answered by a table read (two
// near the borders between entries) instead of a scan of the 256 entries.
// Answers are exactly nearestEntry's, the first entry winning a tie.
//
// The colour cube is cut into 64 x 64 x 64 cells of 4 x 4 x 4 colours. A
// cell that only one entry can be nearest to holds that entry; any other
// holds the place of a block of 64 answers worked out for its colours.
class NearestColourTable {
public:
    explicit NearestColourTable(const Palette& palette);

    int entry(Rgb rgb) const
    {
        const unsigned cell = cells_[(rgb.red >> 2) << 12 | (rgb.green >> 2) << 6 | rgb.blue >> 2];
        if (cell < 256)
            return static_cast<int>(cell);
        const unsigned within = (rgb.red & 3) << 4 | (rgb.green & 3) << 2 | (rgb.blue & 3);
        return answers_[std::size_t(cell - 256) * 64 + within];
    }

    // The table of the system palette is built once and shared.
    static std::shared_ptr<const NearestColourTable> of(const Palette& palette);

private:
    void fill(const Palette& palette, int r, int g, int b, int side,
              const std::vector<std::uint8_t>& among);

    std::vector<std::uint32_t> cells_;
    std::vector<std::uint8_t> answers_;
};

}  // namespace tavu
