#pragma once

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
// one ring.
class RingClipper {
public:
    RingClipper(const ClipWindow& window, std::span<PlanePoint> out);

    void receive(PlanePoint p) { pass(0, p); }
    // The ring's end: the closing edge of each stage.
    void close();

    bool full() const { return full_; }
    ClipResult result() const { return {count_, !full_}; }

private:
    struct Stage {
        bool first = true;
        PlanePoint firstPoint;
        PlanePoint last;
    };

    void pass(int e, PlanePoint p);
    void passOn(int e, PlanePoint p);
    bool inside(int e, PlanePoint p) const;
    bool crosses(int e, PlanePoint a, PlanePoint b) const;
    PlanePoint intersection(int e, PlanePoint a, PlanePoint b) const;

    std::array<double, 4> edge_;
    std::array<Stage, 4> stages_{};
    std::span<PlanePoint> out_;
    std::size_t count_ = 0;
    bool full_ = false;
};

}  // namespace tavu
