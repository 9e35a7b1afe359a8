#pragma once

#include "platform/draw_surface.h"
#include "platform/drive_map.h"
#include "platform/ui.h"
#include "plot/page_drawer.h"
#include "plot/page_layout.h"
#include "studyarea/map_session.h"
#include "studyarea/overlay_slots.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tavu {

// The fonts of the page, all made at the page's resolution.
inline constexpr std::string_view pageFontFace = "Times New Roman";
inline constexpr std::int32_t labelFontTenths = 75;
inline constexpr std::int32_t titleFontTenths = 150;

// "Plotagem", asked once per page: true when the user confirmed it and the
// answer stands in the scale file, which holds the page data when asked.
class PlotQuestion {
public:
    virtual ~PlotQuestion() = default;
    virtual bool ask(const std::filesystem::path& scaleFile) = 0;
};

// What a page is plotted from.
struct PagePlot {
    Ui& ui;
    WindowHandle mainWindow;  // owns the request for the medium
    const DriveMap& drives;
    const MapSession& map;
    std::filesystem::path scaleFile;
    PlotQuestion& question;
    PageDrawer& drawer;
    const OverlaySlots& searches;  // the map's, plotted in slot order
};

struct PageOutcome {
    enum class Kind {
        NoMedium,   // the user gave up on the medium: the page is empty
        Cancelled,  // "Plotagem" cancelled: the page has its border only
        Plotted,
    };
    Kind kind = Kind::NoMedium;
    std::int64_t minimum = 0;  // the smallest denominator of the page
    PageLayout layout;         // when plotted
};

// One page on a printer surface (0.1 mm, y up; the printable area's top-left
// corner at device (0, 0)): once the medium is there, the border of the
// printable area, the page data for "Plotagem", and when it is confirmed,
// under the busy cursor, the full view at the chosen scale with its corner
// labels, scale, title, frame and clip, every chosen theme in list order
// and then the overlaid searches. The scale file is gone afterwards.
PageOutcome plotPage(DrawSurface& printer, const PagePlot& plot);

// The printable area of a surface: its last pixel column and row.
PageArea pageAreaOf(const DrawSurface& printer);

}  // namespace tavu
