#include "plot/plot_results.h"

#include "carto/coordinate_files.h"
#include "platform/surface_guards.h"
#include "plot/plot_page.h"
#include "render/segment_clip.h"
#include "session/session.h"
#include "session/table_entry.h"
#include "studyarea/overlay_drawing.h"
#include "studyarea/overlay_markers.h"
#include "studyarea/overlay_rings.h"
#include "themes/point_font.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavu {

namespace {

constexpr double margin = 100;  // 10 mm around the map
constexpr std::int32_t identifierFontTenths = 50;
constexpr double labelGap = 10;     // from the point to the label
constexpr double leaderReach = 15;  // from the end of a line to its leader's end
constexpr double labelDrop = 5;     // a line's label, and a table's polygon's, below its end

// The labels of a search's documents: record numbers, or a table's keys.
class Labels {
public:
    Labels(const Session& session, const SearchResult& result) : table_(result.kind == 'R')
    {
        if (!table_)
            return;
        pky_ = BinaryReader(session.drives.openFile(tableFile(result.text1, result.text3, ".pky")));
        key_ = BinaryReader(session.drives.openFile(tableFile(result.text1, result.text3, ".key")));
    }

    bool table() const { return table_; }
    std::optional<std::string> of(std::int32_t record)
    {
        if (!table_)
            return std::to_string(record);
        return keyOfRecord(pky_, key_, record);
    }

private:
    bool table_;
    BinaryReader pky_;
    BinaryReader key_;
};

class ResultPlot {
public:
    ResultPlot(const PaperResults& where, std::size_t slot, Labels* labels)
        : where_(where), slot_(slot), labels_(labels)
    {
    }

    void element(std::int32_t record, const GeoElement& element)
    {
        switch (element.kind) {
        case 'M':
            point(record, element.vertices[0]);
            break;
        case 'L': {
            const std::array<Ring, 1> whole{{{0, element.vertices.size()}}};
            segments(record, element, whole, labelDrop);
            break;
        }
        default:
            segments(record, element, ringsOf(element.vertices),
                     labels_ && labels_->table() ? labelDrop : 0);
            break;
        }
    }

private:
    // Map units (the map's lower-left corner at 0, 0) on the page.
    LogicalPoint onPage(double x, double y) const
    {
        return {WorldTransform::truncated(x + where_.page.dx),
                WorldTransform::truncated(y - where_.page.dy)};
    }

    void point(std::int32_t record, GeoPoint vertex)
    {
        const LogicalPoint p =
            truncatedPoint(where_.projection, where_.forward, where_.page.map(), vertex);
        if (p.x < -margin || p.x > where_.page.width + margin || p.y < -margin ||
            p.y > where_.page.height + margin)
            return;
        DrawSurface& printer = where_.printer;
        const LogicalPoint at = onPage(p.x, p.y);
        drawMarkerShape(printer, at.x, at.y, slot_, paperMarker);
        if (labels_)
            if (const auto text = labels_->of(record))
                printer.text(onPage(p.x + labelGap, p.y), *text);
    }

    // Each run of vertices as the segments between consecutive ones, each
    // clipped on its own; the label hangs `drop` below the end of the last
    // segment drawn.
    void segments(std::int32_t record, const GeoElement& element, std::span<const Ring> runs,
                  double drop)
    {
        const std::vector<PlanePoint> plane = projectedPoints(
            where_.projection, where_.forward, where_.page.map(), element.vertices);
        const auto left = float(-margin), bottom = float(-margin);
        const auto right = float(where_.page.width + margin);
        const auto top = float(where_.page.height + margin);
        DrawSurface& printer = where_.printer;
        std::optional<PlanePoint> end;
        for (const Ring run : runs)
            for (std::size_t i = run.start + 1; i < run.end; ++i) {
                float x0 = float(plane[i - 1].x), y0 = float(plane[i - 1].y);
                float x1 = float(plane[i].x), y1 = float(plane[i].y);
                if (!clipSegment(x0, y0, x1, y1, left, bottom, right, top))
                    continue;
                printer.moveTo(onPage(x0, y0));
                printer.lineTo(onPage(x1, y1));
                end = PlanePoint{x1, y1};
            }
        if (!labels_ || !end)
            return;
        if (const auto text = labels_->of(record)) {
            printer.lineTo(onPage(end->x + leaderReach, end->y - drop));
            printer.text(onPage(end->x + labelGap, end->y - drop), *text);
        }
    }

    const PaperResults& where_;
    std::size_t slot_;
    Labels* labels_;
};

}  // namespace

Colour paperSlotColour(std::size_t slot)
{
    static constexpr std::array<Colour, OverlaySlots::capacity> colours{{
        Colour::plain(0, 0, 0),
        Colour::plain(255, 0, 0),
        Colour::plain(0, 255, 0),
        Colour::plain(0, 0, 255),
        Colour::plain(128, 0, 128),
    }};
    return slot < colours.size() ? colours[slot] : colours[0];
}

void plotResults(Session& session, const PaperResults& where, const OverlaySlot& search,
                 std::size_t slot, bool identifiers)
{
    std::optional<OverlayFiles> files;
    if (openOverlayFiles(session, search.searchNumber, true, files) != OverlayOpening::Opened ||
        !where.forward)
        return;
    std::optional<Labels> labels;
    if (identifiers)
        labels.emplace(session, files->result);

    DrawSurface& printer = where.printer;
    SurfaceStateGuard state(printer);
    const Colour colour = paperSlotColour(slot);
    printer.setPen(slotPen(search.lineStyle, colour));
    printer.setBrush({BrushStyle::Solid, Colour::plain(255, 255, 255)});
    if (identifiers) {
        printer.setFont(createPointFont(printer, pageFontFace, identifierFontTenths, 0, 0));
        printer.setTextColour(colour);
        printer.setBackgroundMode(BackgroundMode::Transparent);
    }
    ResultPlot plot(where, slot, labels ? &*labels : nullptr);
    for (const std::int32_t record : files->result.numbers)
        forEachElement(*files, record, [&](const GeoElement& element) {
            plot.element(record, element);
            return true;
        });
}

}  // namespace tavu
