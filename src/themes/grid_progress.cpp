#include "themes/grid_progress.h"

#include <cmath>
#include <cstdio>

namespace tavu {

double progressValue(std::int64_t total, std::int64_t count)
{
    if (total == 0)
        return 0;
    return std::floor(100.0 - 100.0 * double(count) / double(total));
}

std::string progressText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return std::string(text) + " %";
}

}  // namespace tavu
