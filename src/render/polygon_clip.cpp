#include "render/polygon_clip.h"

#include <algorithm>

namespace tavu {

ClipWindow ClipWindow::fromRectangle(std::span<const PlanePoint, 5> rectangle)
{
    // One value per edge: edge e runs from vertex e to vertex e + 1.
    return {rectangle[0].x, rectangle[1].y, rectangle[2].x, rectangle[3].y};
}

ClipResult clipPolygon(const ClipWindow& window, std::span<const PlanePoint> ring,
                       std::span<PlanePoint> out)
{
    // A ring wholly inside (edges included) comes through every stage as it
    // is: it is copied without them.
    const bool inside = std::ranges::all_of(ring, [&](const PlanePoint& p) {
        return p.x >= window.left && p.x <= window.right && p.y <= window.top &&
               p.y >= window.bottom;
    });
    if (inside) {
        const std::size_t count = std::min(ring.size(), out.size());
        std::copy_n(ring.begin(), count, out.begin());
        return {count, count == ring.size()};
    }
    RingClipper clipper(window, out);
    for (const PlanePoint& p : ring) {
        clipper.receive(p);
        if (clipper.full())
            return clipper.result();
    }
    clipper.close();
    return clipper.result();
}

}  // namespace tavu
