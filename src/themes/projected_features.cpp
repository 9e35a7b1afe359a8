/*
 * Hands the entities of a line or polygon theme to a renderer's callback, either while reading the
 * files or from a store in memory with a size limit. Points are stored as longitude and latitude
 * and overwritten by world metres when a callback first asks for them, so an entity's points, box
 * and projected flag must change together. A reading pass draws as it goes and offers the theme to
 * the store at the end, if both files are still unchanged. Later passes look there first and
 * repeat the errors found in the data.
 */
#include "themes/projected_features.h"

#include "themes/polygon_theme.h"
#include "themes/theme_messages.h"
#include "themes/view_reach.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace tavu {

namespace {

static_assert(std::is_trivially_copyable_v<Projection>);
// A kept entity's longitudes and latitudes become its x and y in place.
static_assert(sizeof(GeoPoint) == sizeof(WorldPoint) &&
              offsetof(GeoPoint, lat) == offsetof(WorldPoint, y));

bool sameProjection(const Projection& a, const Projection& b)
{
    // Compares bytes, any padding included. Equal projections may therefore count as different,
    // which costs another read of the files but cannot return a theme projected otherwise.
    return std::memcmp(&a, &b, sizeof(Projection)) == 0;
}

// Where each ring of `points` ends, as ThemeEntity::ringEnds gives them;
// stops after `limit` + 1 rings.
void splitRings(std::span<const GeoPoint> points, std::size_t limit, std::vector<std::size_t>& ends)
{
    ends.clear();
    std::size_t start = 0;
    // Points A B C A D E D give the ends 4 and 7; without the last D the second ring stays open
    // and ends at 6. Running on to `limit` + 1 ends lets the caller tell too many rings from
    // exactly the limit.
    while (start < points.size() && ends.size() <= limit) {
        std::size_t end = start + 1;
        while (end < points.size() && !(points[end] == points[start]))
            ++end;
        // Takes in the closing point. When no equal point was found, `end` is already the size,
        // and the minimum keeps it there.
        end = std::min(end + 1, points.size());
        ends.push_back(end);
        start = end;
    }
}

// The box of `points` into `e`; none when one is not finite. One pass with
// no early way out, so that the compiler can run it in vector lanes.
void boxOf(std::span<const WorldPoint> points, ProjectedThemes::Entity& e)
{
    // Cleared first, so that empty or non-finite points leave the entity without a box, even if it
    // had one before. mayShow then answers yes.
    e.bounded = false;
    if (points.empty())
        return;
    double xmin = points[0].x, xmax = xmin, ymin = points[0].y, ymax = ymin;
    bool finite = true;
    for (const WorldPoint& p : points) {
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    if (!finite)
        return;
    e.bounded = true;
    e.xmin = xmin;
    e.xmax = xmax;
    e.ymin = ymin;
    e.ymax = ymax;
}

}  // namespace

std::string_view ThemeEntity::key() const
{
    return entity_->key;
}

std::size_t ThemeEntity::pointCount() const
{
    return entity_->pointCount;
}

bool ThemeEntity::mayShow(const ClipBox& box) const
{
    const ProjectedThemes::Entity& e = *entity_;
    if (!e.bounded)
        return true;
    // Before projection the box holds longitudes and latitudes, so it has to be tested against the
    // view's geographic reach and not in logical units.
    if (!e.projected)
        return ViewReach(*context_, box.xmin, box.ymin, box.xmax, box.ymax)
            .mayShow(GeoBox{e.xmin, e.ymin, e.xmax, e.ymax});
    // The renderers truncate whole metres and logical units: a margin of both.
    const WorldTransform& t = context_->transform;
    // The corners are put in order again after the transform, so the test does not depend on which
    // way the axes run. With a scale of 0.5 the margin is 3 units: a box ending at 98 still counts
    // for a view that starts at 100.
    const ExactLogicalPoint low = t.toLogical(e.xmin, e.ymin), high = t.toLogical(e.xmax, e.ymax);
    const double margin = 2 * std::fabs(t.scale) + 2;
    const double left = std::min(low.u, high.u), right = std::max(low.u, high.u);
    const double bottom = std::min(low.v, high.v), top = std::max(low.v, high.v);
    return left - margin <= box.xmax && right + margin >= box.xmin && bottom - margin <= box.ymax &&
           top + margin >= box.ymin;
}

std::span<const WorldPoint> ThemeEntity::world() const
{
    ProjectedThemes::Entity& e = *entity_;
    const std::span<WorldPoint> points(points_, e.pointCount);
    // The flag guards against projecting twice: a second run would take metres for longitudes and
    // latitudes. Although the method is const, it writes to the theme, so a held theme keeps the
    // result for later passes.
    if (!e.projected) {
        for (WorldPoint& p : points) {
            // Copied first, because p.x and p.y are both the source and the target of the
            // projection.
            const double lon = p.x, lat = p.y;
            context_->forward(context_->projection, lon, lat, p.x, p.y);
        }
        // The geographic box no longer fits the points. If a projected point is not finite, the
        // entity loses its box and is no longer ruled out by mayShow.
        boxOf(points, e);
        e.projected = true;
    }
    return points;
}

// An estimate, which leaves out the paths for one. It is added when a theme is kept and subtracted
// when it is dropped, so it must not change in between; projecting in place leaves the capacities
// alone.
std::size_t ProjectedThemes::Theme::bytes() const
{
    std::size_t keys = 0;
    for (const Entity& e : entities)
        keys += e.key.capacity();
    return sizeof(Theme) + points.capacity() * sizeof(WorldPoint) +
           ringEnds.capacity() * sizeof(std::size_t) + entities.capacity() * sizeof(Entity) + keys +
           legend.entries.capacity() * sizeof(LegendEntry);
}

ProjectedThemes::Theme* ProjectedThemes::find(const RenderContext& context,
                                                    const std::string& dataPath,
                                                    const std::string& legendPath,
                                                    LegendLayout layout)
{
    for (auto it = held_.begin(); it != held_.end(); ++it) {
        if (it->dataPath != dataPath || it->legendPath != legendPath || it->layout != layout ||
            it->forward != context.forward || !sameProjection(it->projection, context.projection))
            continue;
        // A stale theme is dropped here and null returned, so that the caller reads the files
        // afresh and can keep the new contents.
        if (!it->data.unchanged() || !it->legendFile.unchanged()) {
            bytes_ -= it->bytes();
            held_.erase(it);
            return nullptr;
        }
        // Moving the theme to the front makes the back of the list the one drawn longest ago,
        // which keep gives up first. Splicing relinks the node without copying the theme.
        held_.splice(held_.begin(), held_, it);
        return &held_.front();
    }
    return nullptr;
}

void ProjectedThemes::keep(Theme theme)
{
    const std::size_t size = theme.bytes();
    // Tested before any theme is given up, so one that could never fit does not empty the store.
    // With a limit of 256 MB and 200 MB held, a theme of 100 MB drops themes from the back until
    // at most 156 MB remain.
    if (size > limit_)
        return;
    while (!held_.empty() && bytes_ + size > limit_) {
        bytes_ -= held_.back().bytes();
        held_.pop_back();
    }
    bytes_ += size;
    held_.push_front(std::move(theme));
}

class ThemeEntitySource {
public:
    // The entity only points into the theme's vectors. It must be set again after they grow and is
    // not for a callback to hold on to.
    static void point(ThemeEntity& entity, const RenderContext& context,
                      ProjectedThemes::Theme& theme, ProjectedThemes::Entity& e)
    {
        entity.context_ = &context;
        entity.entity_ = &e;
        entity.points_ = theme.points.data() + e.firstPoint;
        entity.rings_ = {theme.ringEnds.data() + e.firstRing, e.ringCount};
    }

    // From memory: every event as the file gave it.
    static void replay(const RenderContext& context, std::string_view caption,
                       ProjectedThemes::Theme& theme,
                       const std::function<void(const Legend&, const ThemeEntity&)>& draw)
    {
        ThemeEntity entity;
        for (ProjectedThemes::Entity& e : theme.entities) {
            // Such an entity was kept without points, just to repeat its message at the same place
            // in the order.
            if (e.read == FeatureRead::TooMany) {
                reportThemeError(context, caption, ThemeError::TooManyPoints, e.key);
                continue;
            }
            point(entity, context, theme, e);
            draw(theme.legend, entity);
        }
        if (theme.cut)
            reportThemeError(context, caption, ThemeError::CutData, theme.dataPath);
    }

    static void read(const RenderContext& context, const ThemeFiles& files, LegendLayout layout,
                     std::string_view caption, ProjectedThemes* held,
                     const std::function<void(const Legend&, const ThemeEntity&)>& draw);
};

// From the files; kept in `held` as well when it is given. An entity is
// kept as read, and projected when a pass first draws it.
void ThemeEntitySource::read(const RenderContext& context, const ThemeFiles& files,
                             LegendLayout layout, std::string_view caption, ProjectedThemes* held,
                             const std::function<void(const Legend&, const ThemeEntity&)>& draw)
{
    const std::string legendPath = inDirectory(context.directory, files.legend);
    const std::string dataPath = inDirectory(context.directory, files.data);
    ProjectedThemes::Theme theme;
    // Opened first, so that what is read is no newer than what is watched.
    if (held)
        theme.legendFile = context.drives.openFile(legendPath);
    auto legend = readLegend(context.drives, legendPath, layout);
    if (!legend) {
        reportThemeError(context, caption, ThemeError::MissingLegend, legendPath);
        return;
    }
    FeatureFile data(context.drives.openFile(dataPath));
    if (!data.isOpen()) {
        reportThemeError(context, caption, ThemeError::MissingData, dataPath);
        return;
    }
    // A second handle on the data file, used for its size and to notice changes, while FeatureFile
    // reads through its own.
    if (held)
        theme.data = context.drives.openFile(dataPath);
    // If either watched file failed to open, the theme is still drawn but not kept, as later
    // changes could not be noticed.
    const bool keeping = held && theme.legendFile.isOpen() && theme.data.isOpen();
    if (keeping)  // room for every point the file can hold
        theme.points.reserve(std::size_t(theme.data.size() / featurePointSize));
    // Unkept, each entity in a theme of its own, overwritten by the next.
    ProjectedThemes::Theme one;
    ProjectedThemes::Theme& into = keeping ? theme : one;
    std::vector<std::size_t> rings;
    Feature feature;
    ThemeEntity entity;
    for (bool more = true; more;) {
        const FeatureRead got = data.next(feature);
        if (got == FeatureRead::Entity) {
            if (!keeping) {
                // Clearing leaves the vectors' capacity in place, so entities that are not kept
                // reuse the same memory.
                one.points.clear();
                one.ringEnds.clear();
                one.entities.clear();
            }
            ProjectedThemes::Entity e;
            e.key = feature.key;
            // Positions are stored as indexes because the vectors may move their contents as they
            // grow.
            e.firstPoint = std::uint32_t(into.points.size());
            e.pointCount = std::uint32_t(feature.points.size());
            e.firstRing = std::uint32_t(into.ringEnds.size());
            if (layout == LegendLayout::Polygon) {
                // The ends count from the entity's own first point, not from the start of the
                // theme's points.
                splitRings(feature.points, maxPolygonRings, rings);
                e.ringCount = std::uint32_t(rings.size());
                into.ringEnds.insert(into.ringEnds.end(), rings.begin(), rings.end());
            }
            // Longitude and latitude where x and y will be: the same two reals.
            into.points.resize(into.points.size() + feature.points.size());
            std::memcpy(static_cast<void*>(into.points.data() + e.firstPoint), feature.points.data(),
                        feature.points.size() * sizeof(GeoPoint));
            boxOf({into.points.data() + e.firstPoint, e.pointCount}, e);
            into.entities.push_back(std::move(e));
            point(entity, context, into, into.entities.back());
            // The callback may project the entity in place, so what is kept at the end is already
            // projected for those it drew.
            draw(*legend, entity);
            continue;
        }
        if (got == FeatureRead::TooMany) {
            reportThemeError(context, caption, ThemeError::TooManyPoints, feature.key);
            if (keeping) {
                ProjectedThemes::Entity e;
                e.key = feature.key;
                e.read = FeatureRead::TooMany;
                theme.entities.push_back(std::move(e));
            }
            continue;
        }
        if (got == FeatureRead::Cut) {
            reportThemeError(context, caption, ThemeError::CutData, dataPath);
            theme.cut = true;
        }
        more = false;
    }
    // A file that changed during the pass may have been read half old, half new. What was drawn
    // stands, but the theme is not kept.
    if (!keeping || !theme.legendFile.unchanged() || !theme.data.unchanged())
        return;
    theme.dataPath = dataPath;
    theme.legendPath = legendPath;
    theme.layout = layout;
    theme.projection = context.projection;
    theme.forward = context.forward;
    // Moved only now, since every draw call above used this legend.
    theme.legend = std::move(*legend);
    // Room was reserved for the whole file; giving back the excess before keep makes the theme
    // count for less against the limit.
    theme.points.shrink_to_fit();
    theme.ringEnds.shrink_to_fit();
    theme.entities.shrink_to_fit();
    held->keep(std::move(theme));
}

void forEachThemeEntity(const RenderContext& context, const ThemeFiles& files,
                        LegendLayout layout, std::string_view caption, ProjectedThemes* held,
                        const std::function<void(const Legend&, const ThemeEntity&)>& draw)
{
    if (held) {
        const std::string legendPath = inDirectory(context.directory, files.legend);
        const std::string dataPath = inDirectory(context.directory, files.data);
        // The pointer is used at once, before another call to the store could drop the theme.
        if (ProjectedThemes::Theme* theme = held->find(context, dataPath, legendPath, layout)) {
            ThemeEntitySource::replay(context, caption, *theme, draw);
            return;
        }
    }
    ThemeEntitySource::read(context, files, layout, caption, held, draw);
}

}  // namespace tavu
