#include "render/polygon_clip.h"

namespace tavu {

ClipWindow ClipWindow::fromRectangle(std::span<const PlanePoint, 5> rectangle)
{
    // One value per edge: edge e runs from vertex e to vertex e + 1.
    return {rectangle[0].x, rectangle[1].y, rectangle[2].x, rectangle[3].y};
}

// The four edge stages of one clipping, each point travelling through them in
// turn.
RingClipper::RingClipper(const ClipWindow& window, std::span<PlanePoint> out)
    : edge_{window.left, window.top, window.right, window.bottom}, out_(out)
{
}

void RingClipper::close()
{
    for (int e = 0; e < 4 && !full_; ++e) {
        Stage& stage = stages_[e];
        if (stage.first)
            return;
        if (crosses(e, stage.last, stage.firstPoint))
            passOn(e, intersection(e, stage.last, stage.firstPoint));
    }
}

void RingClipper::pass(int e, PlanePoint p)
{
    Stage& stage = stages_[e];
    if (stage.first) {
        stage.firstPoint = p;
        stage.first = false;
    } else if (crosses(e, p, stage.last)) {
        passOn(e, intersection(e, p, stage.last));
    }
    stage.last = p;
    if (inside(e, p))
        passOn(e, p);
}

void RingClipper::passOn(int e, PlanePoint p)
{
    if (e < 3) {
        pass(e + 1, p);
    } else if (count_ < out_.size()) {
        out_[count_++] = p;
    } else {
        full_ = true;
    }
}

bool RingClipper::inside(int e, PlanePoint p) const
{
    switch (e) {
    case 0: return p.x >= edge_[0];
    case 1: return p.y <= edge_[1];
    case 2: return p.x <= edge_[2];
    default: return p.y >= edge_[3];
    }
}

// Strictly between: a point on the edge line never makes a crossing.
bool RingClipper::crosses(int e, PlanePoint a, PlanePoint b) const
{
    const double v = edge_[e];
    const double ca = e % 2 == 0 ? a.x : a.y;
    const double cb = e % 2 == 0 ? b.x : b.y;
    return (ca < v && v < cb) || (cb < v && v < ca);
}

// a is the point just received, b the stage's last point.
PlanePoint RingClipper::intersection(int e, PlanePoint a, PlanePoint b) const
{
    const double v = edge_[e];
    if (e % 2 == 0) {
        const double m = (b.y - a.y) / (b.x - a.x);
        return {v, a.y + (v - a.x) * m};
    }
    if (b.x == a.x)
        return {a.x, v};
    const double m = (b.y - a.y) / (b.x - a.x);
    return {a.x + (v - a.y) / m, v};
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
