#pragma once

#include "carto/projection.h"
#include "platform/draw_surface.h"
#include "platform/drive_map.h"
#include "platform/ui.h"
#include "render/world_transform.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavu {

// Everything a renderer draws a theme with; it reaches into nothing else.
// The map window passes its kept surface, its view and its client area; a
// printer page passes its own surface and transform.
struct RenderContext {
    DrawSurface& surface;
    // World (projected metres) to logical units.
    WorldTransform transform;
    // What the surface shows, in logical units.
    LogicalRect visible;
    // The study area's forward projection; without one nothing is drawn.
    Projection projection;
    Transform forward = nullptr;
    // The study area's directory in the program's form ("E:\tavu\aest\BR").
    std::string directory;
    // The scale denominator at which legend sizes of texts and symbols hold.
    double referenceScale = 0;
    const DriveMap& drives;
    Ui& ui;
    // The window that owns the renderers' messages.
    WindowHandle owner;
    // The study area's inverse projection and its name, for the images and
    // grids described in a projection of their own or in geographic terms.
    Transform inverse = nullptr;
    std::string projectionName;
};

// The files a theme's dictionary line names, relative to the study area's directory.
struct ThemeFiles {
    std::string data;
    std::string legend;
};


}  // namespace tavu
