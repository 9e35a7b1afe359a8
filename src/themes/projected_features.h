#pragma once

#include "platform/read_only_file.h"
#include "render/world_transform.h"
#include "themes/feature_file.h"
#include "themes/legend.h"
#include "themes/render_context.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// A rectangle of logical units, as reals, that renderers clip to.
struct ClipBox {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// What an open study area's map keeps of its line and polygon themes after
// a pass: legend, keys, rings and vertices (projected once a pass has drawn
// them), so that the next pass (a zoom, a pan, a resize) reads nothing and
// projects only what it draws for the first time. A theme is taken
// from memory only while its data and legend files are the ones read (one
// fstat each a pass) and the projection is the same; at most `limitBytes`
// are kept, the themes drawn longest ago given up first.
class ProjectedThemes {
public:
    explicit ProjectedThemes(std::size_t limitBytes = defaultLimit) : limit_(limitBytes) {}

    static constexpr std::size_t defaultLimit = std::size_t(256) << 20;

    std::size_t bytes() const { return bytes_; }
    std::size_t themes() const { return held_.size(); }

    // An entity as read, for ThemeEntitySource.
    struct Entity {
        std::string key;
        std::uint32_t firstPoint = 0, pointCount = 0;
        std::uint32_t firstRing = 0, ringCount = 0;
        FeatureRead read = FeatureRead::Entity;
        // The points' box: of longitudes and latitudes until they are
        // projected, then of world metres; none when a point is not finite.
        bool projected = false;
        bool bounded = false;
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    };
    struct Theme {
        std::string dataPath, legendPath;
        LegendLayout layout = LegendLayout::Line;
        Projection projection;
        Transform forward = nullptr;
        ReadOnlyFile data, legendFile;
        Legend legend;
        std::vector<WorldPoint> points;
        std::vector<std::size_t> ringEnds;
        std::vector<Entity> entities;
        bool cut = false;  // the file ends inside an entity, after them
        std::size_t bytes() const;
    };

    // The theme held for these files and projection, still unchanged; else null.
    Theme* find(const RenderContext& context, const std::string& dataPath,
                const std::string& legendPath, LegendLayout layout);
    // Keeps `theme` when it fits the limit.
    void keep(Theme theme);

private:
    std::size_t limit_;
    std::size_t bytes_ = 0;
    std::list<Theme> held_;  // the most recently drawn first
};

// One entity of a line or polygon theme as its renderer takes it: its key,
// its rings (polygons: a ring ends at the first later point equal to its
// first; the last runs to the last point), and, asked for the rectangle it
// is drawn in, whether it may show there and its vertices projected to
// world metres. It is projected when first asked for them, in place.
class ThemeEntity {
public:
    std::string_view key() const;
    std::size_t pointCount() const;
    // Where each ring ends (one past its last point); more than the most
    // rings a polygon may have when it has more.
    std::span<const std::size_t> ringEnds() const { return rings_; }
    // Errs only towards yes.
    bool mayShow(const ClipBox& box) const;
    std::span<const WorldPoint> world() const;

private:
    friend class ThemeEntitySource;
    const RenderContext* context_ = nullptr;
    ProjectedThemes::Entity* entity_ = nullptr;
    WorldPoint* points_ = nullptr;  // longitude and latitude until projected
    std::span<const std::size_t> rings_;
};

// Hands every readable entity of a line or polygon theme to `draw`, in file
// order, with the theme's legend: read from the files (and, with `held`,
// kept there), or from `held` when it holds the theme. Missing legend or
// data files, entities of too many points and a file that ends inside an
// entity are reported with `caption` as they are found, on every pass alike.
void forEachThemeEntity(const RenderContext& context, const ThemeFiles& files,
                        LegendLayout layout, std::string_view caption, ProjectedThemes* held,
                        const std::function<void(const Legend&, const ThemeEntity&)>& draw);

}  // namespace tavu
