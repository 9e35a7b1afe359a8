#include "render/segment_clip.h"

#include <algorithm>

namespace tavu {

namespace {

// One boundary test: narrows [t0, t1] or reports the segment outside.
bool narrow(float p, float q, float& t0, float& t1)
{
    if (p == 0)
        return q >= 0;
    const float r = q / p;
    if (p < 0) {
        if (r > t1)
            return false;
        t0 = std::max(t0, r);
    } else {
        if (r < t0)
            return false;
        t1 = std::min(t1, r);
    }
    return true;
}

LogicalPoint truncated(float x, float y)
{
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

// Up to here every coordinate, and every difference of two, is a float
// without rounding.
constexpr float exactRange = 4194304;  // 2^22

bool inExactRange(float v)
{
    return v >= -exactRange && v <= exactRange;
}

}  // namespace

bool clipSegment(float& x0, float& y0, float& x1, float& y1, float xmin, float ymin, float xmax,
                 float ymax)
{
    float t0 = 0;
    float t1 = 1;
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    if (!narrow(-dx, x0 - xmin, t0, t1) || !narrow(dx, xmax - x0, t0, t1) ||
        !narrow(-dy, y0 - ymin, t0, t1) || !narrow(dy, ymax - y0, t0, t1))
        return false;
    // The end moves first, from the start as it was.
    if (t1 < 1) {
        x1 = x0 + t1 * dx;
        y1 = y0 + t1 * dy;
    }
    if (t0 > 0) {
        x0 = x0 + t0 * dx;
        y0 = y0 + t0 * dy;
    }
    return true;
}

void drawClippedPolyline(DrawSurface& surface, std::span<LogicalPoint> vertices, float xmin,
                         float ymin, float xmax, float ymax)
{
    const std::size_t last = vertices.size() - 1;
    std::size_t runStart = 0;
    auto drawRun = [&](std::size_t end) {
        surface.polyline(vertices.subspan(runStart, end - runStart + 1));
    };
    // Most segments lie wholly inside the rectangle or wholly beyond one of
    // its sides; they are told apart here without the parametric clip, with
    // the answer it gives them. It leaves a segment wholly inside as it is
    // whatever the rounding; it rejects one wholly beyond a side for certain
    // while nothing is rounded.
    const bool exactRectangle = inExactRange(xmin) && inExactRange(ymin) &&
                                inExactRange(xmax) && inExactRange(ymax);
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const float sx = float(vertices[i - 1].x), sy = float(vertices[i - 1].y);
        const float ex = float(vertices[i].x), ey = float(vertices[i].y);
        if (sx >= xmin && ex >= xmin && sx <= xmax && ex <= xmax && sy >= ymin && ey >= ymin &&
            sy <= ymax && ey <= ymax) {
            if (i == last)
                drawRun(i);
            continue;
        }
        if (exactRectangle && inExactRange(sx) && inExactRange(sy) && inExactRange(ex) &&
            inExactRange(ey) &&
            ((sx < xmin && ex < xmin) || (sx > xmax && ex > xmax) || (sy < ymin && ey < ymin) ||
             (sy > ymax && ey > ymax))) {
            runStart = i;
            continue;
        }
        float x0 = sx, y0 = sy, x1 = ex, y1 = ey;
        if (!clipSegment(x0, y0, x1, y1, xmin, ymin, xmax, ymax)) {
            runStart = i;
            continue;
        }
        const bool startMoved = x0 != sx || y0 != sy;
        const bool endMoved = x1 != ex || y1 != ey;
        if (!startMoved && !endMoved) {
            if (i == last)
                drawRun(i);
        } else if (!startMoved) {
            // Leaving: the run ends at the exit point.
            const LogicalPoint own = vertices[i];
            vertices[i] = truncated(x1, y1);
            drawRun(i);
            vertices[i] = own;
            runStart = i;
        } else if (!endMoved) {
            // Entering: a new run starts at the entry point.
            vertices[i - 1] = truncated(x0, y0);
            runStart = i - 1;
            if (i == last)
                drawRun(i);
        } else {
            surface.moveTo(truncated(x0, y0));
            surface.lineTo(truncated(x1, y1));
        }
    }
}

}  // namespace tavu
