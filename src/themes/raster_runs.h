#pragma once

#include "platform/draw_surface.h"
#include "render/page_transform.h"
#include "render/world_transform.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace tavu {

// A logical coordinate of a cell's edge: rounded down.
inline std::int32_t floored(double v)
{
    return WorldTransform::truncated(std::floor(v));
}

// The cells of one raster row, left to right, gathered into runs of equal
// colour: cells side by side in one colour are filled as one rectangle,
// which covers the same device pixels as the cells would one by one, so the
// surface is called (and a brush made) once a run.
class RectangleRuns {
public:
    RectangleRuns(DrawSurface& surface, std::int32_t top, std::int32_t bottom)
        : surface_(surface), top_(top), bottom_(bottom)
    {
    }
    ~RectangleRuns() { flush(); }
    RectangleRuns(const RectangleRuns&) = delete;
    RectangleRuns& operator=(const RectangleRuns&) = delete;

    void add(std::int32_t left, std::int32_t right, Colour colour);
    // Ends the run: a cell left out (outside the window, empty) breaks it.
    void flush();

private:
    DrawSurface& surface_;
    std::int32_t top_;
    std::int32_t bottom_;
    bool open_ = false;
    std::int32_t left_ = 0;
    std::int32_t right_ = 0;
    Colour colour_;
};

// The pixels of one logical row, handed to the surface at once.
class PixelRow {
public:
    void add(std::int32_t x, Colour colour)
    {
        xs_.push_back(x);
        colours_.push_back(colour);
    }
    void draw(DrawSurface& surface, std::int32_t y)
    {
        surface.setPixels(y, xs_, colours_);
        xs_.clear();
        colours_.clear();
    }

private:
    std::vector<std::int32_t> xs_;
    std::vector<Colour> colours_;
};

// On paper a raster's cells make one picture of the map's part of the page
// for the scope (see DrawSurface::beginPicture); on the window nothing changes.
class PaperPicture {
public:
    PaperPicture(DrawSurface& surface, const PageTransform& page, bool printer)
        : surface_(printer ? &surface : nullptr)
    {
        if (!surface_)
            return;
        const LogicalRect area = page.mapArea();
        surface_->beginPicture({area.left, area.bottom}, {area.right, area.top});
    }
    ~PaperPicture()
    {
        if (surface_)
            surface_->endPicture();
    }
    PaperPicture(const PaperPicture&) = delete;
    PaperPicture& operator=(const PaperPicture&) = delete;

private:
    DrawSurface* surface_;
};

// The logical size of one device pixel along x and y, from the device points
// (1, 2) and (2, 1).
struct PixelSize {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
PixelSize logicalPixelSize(const DrawSurface& surface);

}  // namespace tavu
