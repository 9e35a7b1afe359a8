#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace tavu {

struct PlanePoint {
    double x = 0;
    double y = 0;
};

// The window polygons are clipped against: left x, top y, right x, bottom y,
// taken from the closed rectangle (xL, yB), (xL, yT), (xR, yT), (xR, yB), (xL, yB).
struct ClipWindow {
    double left = 0, top = 0, right = 0, bottom = 0;

    static ClipWindow fromRectangle(std::span<const PlanePoint, 5> rectangle);
};

// The ring clipped against the window (re-entrant Sutherland-Hodgman), written
// into `out`; `complete` is false when `out` ran out of room, in which case
// `count` vertices were written and the rest dropped.
struct ClipResult {
    std::size_t count = 0;
    bool complete = true;
};
ClipResult clipPolygon(const ClipWindow& window, std::span<const PlanePoint> ring,
                       std::span<PlanePoint> out);

// The same clipping fed one vertex at a time, for a caller whose ring is not
// an array of PlanePoint, or who stops at the first vertex out: the clipper
// itself holds four stages and nothing that grows with the ring. Lives for
// one ring. Defined here so that each vertex's way through the four stages
// compiles into the caller's loop.
class RingClipper {
public:
    RingClipper(const ClipWindow& window, std::span<PlanePoint> out)
        : edge_{window.left, window.top, window.right, window.bottom}, out_(out)
    {
    }

    void receive(PlanePoint p) { pass(0, p); }

    // The ring's end: the closing edge of each stage.
    void close()
    {
        for (int e = 0; e < 4 && !full_; ++e) {
            Stage& stage = stages_[e];
            if (stage.first)
                return;
            if (crosses(e, stage.last, stage.firstPoint))
                passOn(e, intersection(e, stage.last, stage.firstPoint));
        }
    }

    bool full() const { return full_; }
    ClipResult result() const { return {count_, !full_}; }

private:
    struct Stage {
        bool first = true;
        PlanePoint firstPoint;
        PlanePoint last;
    };

    void pass(int e, PlanePoint p)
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

    void passOn(int e, PlanePoint p)
    {
        if (e < 3) {
            pass(e + 1, p);
        } else if (count_ < out_.size()) {
            out_[count_++] = p;
        } else {
            full_ = true;
        }
    }

    bool inside(int e, PlanePoint p) const
    {
        switch (e) {
        case 0: return p.x >= edge_[0];
        case 1: return p.y <= edge_[1];
        case 2: return p.x <= edge_[2];
        default: return p.y >= edge_[3];
        }
    }

    // Strictly between: a point on the edge line never makes a crossing.
    bool crosses(int e, PlanePoint a, PlanePoint b) const
    {
        const double v = edge_[e];
        const double ca = e % 2 == 0 ? a.x : a.y;
        const double cb = e % 2 == 0 ? b.x : b.y;
        return (ca < v && v < cb) || (cb < v && v < ca);
    }

    // a is the point just received, b the stage's last point. The crossing
    // is kept between them, so that neither rounding nor an overflow (points
    // far out, as damaged data gives) puts it outside the edges they passed.
    PlanePoint intersection(int e, PlanePoint a, PlanePoint b) const
    {
        const double v = edge_[e];
        if (e % 2 == 0) {
            const double m = (b.y - a.y) / (b.x - a.x);
            return {v, between(a.y + (v - a.x) * m, a.y, b.y)};
        }
        if (b.x == a.x)
            return {a.x, v};
        const double m = (b.y - a.y) / (b.x - a.x);
        return {between(a.x + (v - a.y) / m, a.x, b.x), v};
    }

    static double between(double value, double a, double b)
    {
        return std::min(std::max(value, std::min(a, b)), std::max(a, b));
    }

    std::array<double, 4> edge_;
    std::array<Stage, 4> stages_{};
    std::span<PlanePoint> out_;
    std::size_t count_ = 0;
    bool full_ = false;
};

}  // namespace tavu
