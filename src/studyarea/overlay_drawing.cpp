/*
 * Draws the documents found by a search over the map, as markers, lines and polygon outlines.
 * drawOverlay() and markCurrentDocument() open the search's pair of coordinate files through
 * openOverlayFiles() and set the slot's pen. drawRecord() then turns a position in the result into
 * a record number, and forEachElement() reads that record's elements from the files. Points are
 * projected, brought to whole logical units and limited to the view's visible rectangle. The pen
 * must be set before drawRecord(), which draws lines and outlines with whatever pen the surface
 * has.
 */
#include "studyarea/overlay_drawing.h"

#include "carto/coordinate_files.h"
#include "platform/drive_map.h"
#include "platform/surface_guards.h"
#include "render/polygon_clip.h"
#include "render/segment_clip.h"
#include "session/session.h"
#include "session/table_entry.h"
#include "studyarea/overlay_markers.h"
#include "studyarea/overlay_rings.h"

#include <array>
#include <functional>
#include <vector>

namespace tavu {

namespace {

constexpr const char* areaCaption = "Area de Estudo";
constexpr std::int32_t reach = 1000;  // 10 mm beyond the client

constexpr Colour black = Colour::plain(0, 0, 0);
constexpr Colour red = Colour::plain(255, 0, 0);

// The .pnt of a search: X:\tavu\lorno\CODE\CODE.pnt for a base (the code is
// the directory's last four characters), DIR\TABLE.pnt for a table.
std::string pntFileOf(const SearchResult& result)
{
    if (result.kind == 'R')
        return tableFile(result.text1, result.text3, ".pnt");
    const std::string& directory = result.text1;
    // The min keeps a short name from running below zero: for "AB" the start is 2 - 2 = 0 and the
    // whole name is taken.
    const std::string code =
        directory.substr(directory.size() - std::min<std::size_t>(4, directory.size()));
    return inDirectory(directory, code + ".pnt");
}

// Repeats the check after each OK, so the user can change the medium and go on; any other answer
// gives up and returns false.
bool mediumThere(Session& session, std::int32_t searchNumber)
{
    while (!checkSearchMedium(session, searchNumber)) {
        const bool table = session.mediumRequest.kind == 'R';
        const std::string text = std::string("Dados inexistentes nesta MIDIA.\n") +
                                 (table ? "Coloque a Tabela : " : "Coloque a Base : ") +
                                 capitalKey(session.mediumRequest.name);
        if (session.ui.message(session.app.mainWindow, text, table ? "Tabelas" : "Base Textual",
                               Icon::Exclamation, Buttons::OkCancel) != Answer::Ok)
            return false;
    }
    return true;
}

// The edges count as inside, and y grows upwards, so bottom is the smaller value.
bool inside(const LogicalRect& r, std::int32_t x, std::int32_t y)
{
    return x >= r.left && x <= r.right && y >= r.bottom && y <= r.top;
}

void drawLine(const OverlayView& view, const GeoElement& element)
{
    if (element.vertices.size() < 2)
        return;
    std::vector<LogicalPoint> points(element.vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = truncatedPoint(view.projection, view.forward, view.transform,
                                   element.vertices[i]);
    const LogicalRect& v = view.visible;
    drawClippedPolyline(view.surface, points, float(v.left), float(v.bottom), float(v.right),
                        float(v.top));
}

// Draws the outline of a polygon that may have several rings. Each ring is clipped by itself, and
// all go into one path that is stroked once, without a fill.
void drawPolygon(const OverlayView& view, const GeoElement& element)
{
    const std::vector<PlanePoint> plane =
        projectedPoints(view.projection, view.forward, view.transform, element.vertices);
    const LogicalRect& v = view.visible;
    const double l = v.left, b = v.bottom, r = v.right, t = v.top;
    // The first corner is repeated at the end to close the rectangle.
    const std::array<PlanePoint, 5> rectangle{{{l, b}, {l, t}, {r, t}, {r, b}, {l, b}}};
    const ClipWindow window = ClipWindow::fromRectangle(rectangle);
    std::vector<PlanePoint> clipped;
    DrawSurface& surface = view.surface;
    surface.beginPath();
    for (const Ring ring : ringsOf(element.vertices)) {
        // The ring limits were found on the unprojected vertices and are used on the projected
        // points, so both lists must match index by index. The end is exclusive: 0 to 5 means
        // points 0 to 4.
        const std::span<const PlanePoint> points(plane.data() + ring.start, ring.end - ring.start);
        // clipPolygon() writes into this buffer, so it needs its room beforehand; result.count
        // tells how much of it is filled.
        clipped.resize(clipRoom(points.size()));
        const ClipResult result = clipPolygon(window, points, clipped);
        if (result.count == 0)
            continue;
        const auto at = [&](std::size_t i) {
            return LogicalPoint{WorldTransform::truncated(clipped[i].x),
                                WorldTransform::truncated(clipped[i].y)};
        };
        surface.moveTo(at(0));
        for (std::size_t i = 1; i < result.count; ++i)
            surface.lineTo(at(i));
        // Closes the ring unless it already ends where it began. The comparison uses the truncated
        // points, the ones really drawn, so two ends differing by a fraction of a unit get no
        // extra line.
        if (!(at(result.count - 1) == at(0)))
            surface.lineTo(at(0));
    }
    surface.endPath();
    surface.strokePath();
}

}  // namespace

// Widens the client by reach on all sides, so that a marker centred just outside still shows the
// part that falls inside. A width of 20000.7 and a height of 15000 give -1000 to 21000 across and
// -1000 to 16000 upwards.
LogicalRect widenedClient(double width, double height)
{
    return {-reach, -reach, WorldTransform::truncated(width) + reach,
            WorldTransform::truncated(height) + reach};
}

Pen overlayPen(std::string_view style, bool highlighted)
{
    return slotPen(style, highlighted ? red : black);
}

void drawMarker(DrawSurface& surface, std::int32_t x, std::int32_t y, std::size_t slot,
                bool highlighted)
{
    BrushGuard brush(surface, {BrushStyle::Solid, highlighted ? red : black});
    // Optional, so that the guard lives until the shape is drawn; inside the if block it would end
    // too early. Without a highlight the marker takes the pen the caller has set.
    std::optional<PenGuard> pen;
    if (highlighted)
        pen.emplace(surface, Pen{PenStyle::Solid, 1, red});
    drawMarkerShape(surface, x, y, slot, mapMarker);
}

// Leaves files filled only when it returns Opened. Cancelled means the user gave up on the medium;
// Failed means the result or its .pnt file wasn't found, and reportMissing governs the message for
// the file alone.
OverlayOpening openOverlayFiles(Session& session, std::int32_t searchNumber, bool reportMissing,
                                std::optional<OverlayFiles>& files)
{
    files.reset();
    if (!mediumThere(session, searchNumber))
        return OverlayOpening::Cancelled;
    auto result = findResult(session, searchNumber);
    if (!result)
        return OverlayOpening::Failed;
    // Worked out before the result is moved into files below.
    const std::string pnt = pntFileOf(*result);
    BinaryReader index(session.drives.openFile(pnt));
    if (!index.isOpen()) {
        if (reportMissing)
            session.ui.message(session.app.mainWindow,
                               "A base sendo exibida nao possui arquivo de coordenadas !",
                               areaCaption, Icon::Stop, Buttons::Ok);
        return OverlayOpening::Failed;
    }
    files.emplace(OverlayFiles{std::move(*result), std::move(index),
                               BinaryReader(session.drives.openFile(corFileOf(pnt)))});
    return OverlayOpening::Opened;
}

// Reads a record's elements in file order until the visitor returns false. Elements without
// vertices are read but not passed on, so a visitor may rely on a first vertex.
void forEachElement(OverlayFiles& files, std::int32_t record,
                    const std::function<bool(const GeoElement&)>& visit)
{
    const auto location = locateRecord(files.pnt, record);
    if (!location || !seekRecord(files.cor, *location))
        return;
    for (std::int16_t e = 0; e < location->elements; ++e) {
        const auto element = readElement(files.cor);
        if (!element)
            return;  // an unknown kind: where the next element starts is lost
        if (element->count > 0 && !visit(*element))
            return;
    }
}

void drawRecord(const OverlayView& view, OverlayFiles& files, std::int32_t position,
                std::size_t slot, bool highlighted)
{
    // Positions count from 1. In a result of 5 documents, 0 and 6 draw nothing, so a slot without
    // a valid current document simply gets no highlight. Testing for less than 1 first keeps a
    // negative number from turning into a huge unsigned one.
    if (!view.forward || position < 1 || std::size_t(position) > files.result.numbers.size())
        return;
    forEachElement(files, files.result.numbers[position - 1], [&](const GeoElement& element) {
        switch (element.kind) {
        case 'M': {
            double x = 0, y = 0;
            view.forward(view.projection, element.vertices[0].lon, element.vertices[0].lat, x, y);
            const ExactLogicalPoint p = view.transform.toLogical(x, y);
            const std::int32_t u = WorldTransform::truncated(p.u);
            const std::int32_t v = WorldTransform::truncated(p.v);
            // A marker is drawn whole or not at all, by its centre; lines and polygons are clipped
            // instead.
            if (inside(view.visible, u, v))
                drawMarker(view.surface, u, v, slot, highlighted);
            break;
        }
        case 'L':
            drawLine(view, element);
            break;
        default:
            drawPolygon(view, element);
            break;
        }
        return true;
    });
}

void drawOverlay(Session& session, const OverlayView& view, const OverlaySlots& searches,
                 std::size_t slot)
{
    BusyCursor busy(session.ui);
    const OverlaySlot& s = searches[slot];
    std::optional<OverlayFiles> files;
    if (openOverlayFiles(session, s.searchNumber, true, files) != OverlayOpening::Opened)
        return;
    PenGuard pen(view.surface, overlayPen(s.lineStyle, false));
    BrushGuard brush(view.surface);
    const auto count = std::int32_t(files->result.numbers.size());
    for (std::int32_t position = 1; position <= count; ++position)
        drawRecord(view, *files, position, slot, false);
    // The current document is drawn a second time, last and in red, so that no other document
    // covers it.
    view.surface.setPen(overlayPen(s.lineStyle, true));
    drawRecord(view, *files, s.currentDocument, slot, true);
}

void markCurrentDocument(Session& session, const OverlayView& view, OverlaySlots& searches,
                         std::size_t slot, std::int32_t position)
{
    BusyCursor busy(session.ui);
    OverlaySlot& s = searches[slot];
    std::optional<OverlayFiles> files;
    if (openOverlayFiles(session, s.searchNumber, true, files) != OverlayOpening::Opened)
        return;
    PenGuard pen(view.surface, overlayPen(s.lineStyle, false));
    BrushGuard brush(view.surface);
    // Draws the old document in black over its red, which spares rebuilding the whole screen. It
    // must come before the new one, or marking the same position again would end up black.
    drawRecord(view, *files, s.currentDocument, slot, false);
    view.surface.setPen(overlayPen(s.lineStyle, true));
    drawRecord(view, *files, position, slot, true);
    // Stored after the drawing, so if the files can't be opened the slot keeps its old position.
    s.currentDocument = position;
}

}  // namespace tavu
