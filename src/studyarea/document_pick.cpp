#include "studyarea/document_pick.h"

#include "carto/coordinate_files.h"
#include "platform/binary_io.h"
#include "render/segment_clip.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "studyarea/overlay_rings.h"

#include <filesystem>
#include <system_error>

namespace tavu {

namespace {

constexpr double tolerance = 250;

struct Square {
    double left, bottom, right, top;
};

bool lineHit(const OverlayView& view, const GeoElement& element, const Square& s)
{
    const std::vector<PlanePoint> plane =
        projectedPoints(view.projection, view.forward, view.transform, element.vertices);
    for (std::size_t i = 1; i < plane.size(); ++i) {
        float x0 = float(plane[i - 1].x), y0 = float(plane[i - 1].y);
        float x1 = float(plane[i].x), y1 = float(plane[i].y);
        if (clipSegment(x0, y0, x1, y1, float(s.left), float(s.bottom), float(s.right),
                        float(s.top)))
            return true;
    }
    return false;
}

bool polygonHit(const OverlayView& view, const GeoElement& element, ExactLogicalPoint at)
{
    const std::vector<PlanePoint> plane =
        projectedPoints(view.projection, view.forward, view.transform, element.vertices);
    const std::vector<Ring> rings = ringsOf(element.vertices);
    for (std::size_t k = 0; k < rings.size(); ++k) {
        const std::vector<PlanePoint> ring(plane.begin() + rings[k].start,
                                           plane.begin() + rings[k].end);
        // Inside the outline, outside every hole.
        if (pointInRing(ring, at.u, at.v) != (k == 0))
            return false;
    }
    return !rings.empty();
}

bool elementHit(const OverlayView& view, const GeoElement& element, ExactLogicalPoint at,
                const Square& s)
{
    switch (element.kind) {
    case 'M': {
        double x = 0, y = 0;
        view.forward(view.projection, element.vertices[0].lon, element.vertices[0].lat, x, y);
        const ExactLogicalPoint p = view.transform.toLogical(x, y);
        const double u = WorldTransform::truncated(p.u), v = WorldTransform::truncated(p.v);
        return u >= s.left && u <= s.right && v >= s.bottom && v <= s.top;
    }
    case 'L':
        return lineHit(view, element, s);
    default:
        return polygonHit(view, element, at);
    }
}

bool recordHit(const OverlayView& view, OverlayFiles& files, std::int32_t record,
               ExactLogicalPoint at, const Square& s)
{
    bool hit = false;
    forEachElement(files, record, [&](const GeoElement& element) {
        hit = elementHit(view, element, at, s);
        return !hit;
    });
    return hit;
}

std::vector<std::int32_t> readPicked(const std::filesystem::path& file)
{
    BinaryReader in(file);
    std::vector<std::int32_t> positions;
    std::int32_t k = 0;
    while (in.isOpen() && in.i32(k))
        positions.push_back(k);
    return positions;
}

}  // namespace

bool pointInRing(std::vector<PlanePoint> ring, double u, double v)
{
    bool in = false;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const PlanePoint a = ring[i];
        if (a.x == u && a.y == v)
            return true;
        PlanePoint& b = ring[i + 1];
        if (b.y == a.y)
            b.y += 0.01;
        if ((a.y < v && v <= b.y) || (b.y < v && v <= a.y)) {
            const double x = a.x + (b.x - a.x) * (v - a.y) / (b.y - a.y);
            if (x < u)
                in = !in;
        }
    }
    return in;
}

std::vector<SearchPick> pickDocument(Session& session, const OverlayView& view,
                                     const OverlaySlots& searches, ExactLogicalPoint at,
                                     const PickChooser& choose)
{
    BusyCursor busy(session.ui);
    const Square square{at.u - tolerance, at.v - tolerance, at.u + tolerance, at.v + tolerance};
    const std::filesystem::path work = session.workFile(pickWorkFile);
    std::vector<SearchPick> picks;
    for (const OverlaySlot& slot : searches.inUse()) {
        SearchPick& pick = picks.emplace_back();
        pick.searchNumber = slot.searchNumber;
        BinaryWriter written;
        std::optional<OverlayFiles> files;
        const OverlayOpening opening = openOverlayFiles(session, slot.searchNumber, false, files);
        if (opening == OverlayOpening::Cancelled) {
            picks.pop_back();
            break;
        }
        if (opening == OverlayOpening::Opened && view.forward) {
            const auto& numbers = files->result.numbers;
            for (std::size_t k = 0; k < numbers.size(); ++k)
                if (recordHit(view, *files, numbers[k], at, square))
                    written.i32(std::int32_t(k));
        }
        if (Written stored = writeWorkFile(work, written.data(), WorkFileWriter::Mode::Replace);
            !stored) {
            tellWriteFailure(session, stored.failure());
            picks.pop_back();
            break;
        }
        pick.hits = readPicked(work);
        if (pick.hits.size() == 1) {
            pick.chosen = pick.hits.front();
        } else if (pick.hits.size() > 1) {
            std::vector<std::int32_t> lines;
            for (std::int32_t k : pick.hits)
                lines.push_back(k + 1);
            if (const auto place = choose(lines); place && *place < pick.hits.size())
                pick.chosen = pick.hits[*place];
        }
        std::error_code ignored;
        std::filesystem::remove(work, ignored);
    }
    return picks;
}

}  // namespace tavu
