#include "render/polygon_clip.h"

namespace tavu {

ClipWindow ClipWindow::fromRectangle(std::span<const PlanePoint, 5> rectangle)
{
    // One value per edge: edge e runs from vertex e to vertex e + 1.
    return {rectangle[0].x, rectangle[1].y, rectangle[2].x, rectangle[3].y};
}

ClipResult clipPolygon(const ClipWindow& window, std::span<const PlanePoint> ring,
                       std::span<PlanePoint> out)
{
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
