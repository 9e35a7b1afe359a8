#include "plot/page_texts.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace tavu {

std::string cornerLabel(double degrees, bool longitude)
{
    const int d = static_cast<int>(degrees);
    const double fraction = std::fabs(degrees - d) * 60;
    const int m = static_cast<int>(fraction);
    const double s = (fraction - m) * 60;
    char text[80];
    std::snprintf(text, sizeof text, "%d %d %3.1f %s", d, m, s, longitude ? "lon" : "lat");
    return text;
}

std::string scaleText(std::int64_t denominator)
{
    char text[48];
    std::snprintf(text, sizeof text, "Escala  1 : %" PRId64, denominator);
    return text;
}

}  // namespace tavu
