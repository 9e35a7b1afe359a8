#pragma once

#include <cstdint>

namespace tavu {

// A world point: projected metres.
struct WorldPoint {
    double x = 0;
    double y = 0;
};

// A logical point before it is truncated: map units (0.01 mm on the window,
// 0.1 mm on a printer page), y up.
struct ExactLogicalPoint {
    double u = 0;
    double v = 0;
};

// How a view puts the world on the drawing surface: the world point
// (xmin, ymin) lies at logical (0, 0) and one metre is `scale` logical units.
struct WorldTransform {
    double xmin = 0;
    double ymin = 0;
    double scale = 1;

    ExactLogicalPoint toLogical(double x, double y) const
    {
        return {(x - xmin) * scale, (y - ymin) * scale};
    }
    WorldPoint toWorld(double u, double v) const { return {u / scale + xmin, v / scale + ymin}; }
    // Where an integer is needed the value is truncated toward zero; values
    // beyond the 32-bit range stay at its ends (NaN gives 0).
    static std::int32_t truncated(double value)
    {
        if (!(value == value))
            return 0;
        if (value >= 2147483647.0)
            return INT32_MAX;
        if (value <= -2147483648.0)
            return INT32_MIN;
        return static_cast<std::int32_t>(value);  // the conversion truncates toward zero
    }
};

// A rectangle of logical units, y up.
struct LogicalRect {
    std::int32_t left = 0;
    std::int32_t bottom = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
};

}  // namespace tavu
