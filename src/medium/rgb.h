#pragma once

namespace tavu::medium {

// A colour as legends and palettes write it: three intensities, 0 to 255.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Rgb&) const = default;
};

}  // namespace tavu::medium
