/*
 * Turns one theme description into its data file and its legend or descriptor in the directory
 * given, and reports what was left out. buildTheme picks a builder by kind. Vector kinds pass the
 * source's features one by one through tests of geometry, limits and key, write what remains, then
 * the legend. IMAGEM and GRID lay a lattice over the area and look up the source at each cell
 * centre. Tally carries a build's counts to the report. A source that fails raises BuildError,
 * while a feature that cannot be used is counted or reported and skipped.
 */
#include "kit/theme_build.h"

#include "kit/entity_limits.h"
#include "kit/gdal_source.h"
#include "kit/raster_lattice.h"
#include "medium/bmp_writer.h"
#include "medium/feature_writer.h"
#include "medium/legend_writer.h"
#include "medium/point_theme_writer.h"
#include "medium/raster_writer.h"
#include "medium/text_fields.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace tavu::kit {

namespace {

constexpr std::size_t textLimit = 98;
constexpr std::size_t idsShown = 10;

[[noreturn]] void fail(const fs::path& file, const ThemeDescription& t, const std::string& why)
{
    throw BuildError(file.string() + ": theme " + t.title + ": " + why);
}

// A writer's refusal: about the theme's own output.
void check(bool ok, const ThemeDescription& t, const std::string& error)
{
    if (!ok)
        throw BuildError("theme " + t.title + ": " + error);
}

// What one theme's build met, told at its end.
struct Tally {
    // written counts entities or placements, not features, so it can exceed this: one feature of
    // three points gives three symbols. outside counts features too, except for symbols, where it
    // counts points.
    std::int64_t features = 0;
    std::int64_t written = 0;
    std::int64_t outside = 0;
    std::vector<std::int64_t> wrongKind;
    std::int64_t wrongKindCount = 0;
    std::int64_t questionMarks = 0;
    std::map<std::string, std::int64_t> unknownKeys;

    void skipWrongKind(std::int64_t id)
    {
        // The count takes in every skipped feature, the list just the first ten ids; idList sets "
        // ..." after them when the two differ.
        ++wrongKindCount;
        if (wrongKind.size() < idsShown)
            wrongKind.push_back(id);
    }
};

std::string idList(const Tally& t)
{
    std::string out;
    for (auto id : t.wrongKind)
        out += (out.empty() ? "" : " ") + std::to_string(id);
    if (t.wrongKindCount > std::int64_t(t.wrongKind.size()))
        out += " ...";
    return out;
}

void tell(std::ostream& report, const ThemeDescription& t, const Tally& tally, const char* what)
{
    report << "theme " << t.title << " (" << t.kind << "): " << tally.written << " " << what
           << " from " << tally.features << " features";
    if (tally.outside)
        report << ", " << tally.outside << " outside the limits left out";
    report << "\n";
    if (tally.wrongKindCount)
        report << "theme " << t.title << ": " << tally.wrongKindCount
               << " features of another geometry than " << t.kind << " skipped: " << idList(tally)
               << "\n";
    if (tally.questionMarks)
        report << "theme " << t.title << ": " << tally.questionMarks
               << " characters Windows-1252 cannot hold written as '?'\n";
    for (const auto& [key, count] : tally.unknownKeys)
        report << "theme " << t.title << ": key \"" << key << "\" of " << count
               << " features is not in the legend\n";
}

std::int64_t questionMarks(std::string_view s)
{
    return std::count(s.begin(), s.end(), '?');
}

// Windows-1252 of a source text, the '?' it had to put counted.
std::string to1252(const std::string& utf8, Tally& tally)
{
    std::string out = utf8ToCp1252(utf8);
    // The '?' already in the source are taken off: "Rio ?" adds 0. Bytes can be counted in UTF-8,
    // since no byte of a longer character equals '?'.
    tally.questionMarks += questionMarks(out) - questionMarks(utf8);
    return out;
}

struct Bounds {
    double west, south, east, north;
    bool meets(const std::vector<Vertex>& points) const
    {
        // Compares the box around the points with the limits, touching edges included. With limits
        // 10 to 20 east, points from 5 to 12 meet them in longitude, since 5 <= 20 and 10 <= 12. A
        // slanting line can meet by its box with no stretch of it inside, so this is a coarse
        // test. An empty list does not meet.
        double w = 1e300, s = 1e300, e = -1e300, n = -1e300;
        for (const Vertex& v : points) {
            w = std::min(w, v.lon), e = std::max(e, v.lon);
            s = std::min(s, v.lat), n = std::max(n, v.lat);
        }
        return !points.empty() && w <= east && west <= e && s <= north && south <= n;
    }
};

// A vector source opened for a theme, its attributes found.
struct VectorInput {
    std::unique_ptr<VectorSource> source;
    int key = -1;
    int text = -1;
    int angle = -1;
};

int attribute(const VectorSource& s, const std::string& name, const ThemeDescription& t)
{
    const int i = s.field(name);
    if (i < 0)
        fail(t.source, t, "no attribute \"" + name + "\"");
    return i;
}

VectorInput openVector(const ThemeDescription& t)
{
    std::string error;
    VectorInput in;
    in.source = VectorSource::open(t.source, t.layer, error);
    if (!in.source)
        fail(t.source, t, error);
    in.key = attribute(*in.source, t.keyAttribute, t);
    if (!t.textAttribute.empty())
        in.text = attribute(*in.source, t.textAttribute, t);
    if (!t.angleAttribute.empty())
        in.angle = attribute(*in.source, t.angleAttribute, t);
    return in;
}

// The feature's key as the data file holds it, or nothing (said) when it
// cannot be one.
std::optional<std::string> keyOf(const SourceFeature& f, const VectorInput& in,
                                 const ThemeDescription& t, Tally& tally, std::ostream& report)
{
    const auto& value = f.values[std::size_t(in.key)];
    // A null attribute becomes an empty key and is refused with the empty ones. Length and blanks
    // are tested after the conversion, on the bytes that go into the data file.
    const std::string key = value ? to1252(*value, tally) : std::string();
    if (!medium::isWord(key, medium::featureKeyLimit)) {
        report << "theme " << t.title << ": feature " << f.id << ": key \"" << key << "\" "
               << (key.size() > medium::featureKeyLimit ? "longer than 23 characters"
                                                         : "empty or holding blanks")
               << ", skipped\n";
        return std::nullopt;
    }
    // A key without a legend entry does not stop the feature: the key is still returned, and the
    // feature is only counted here for the report.
    if (std::none_of(t.entries.begin(), t.entries.end(),
                     [&](const LegendItem& e) { return e.key == key; }))
        ++tally.unknownKeys[key];
    return key;
}

// Feeds every feature of the theme's source to `take`.
template <class Take>
void eachFeature(VectorInput& in, const ThemeDescription& t, Tally& tally, Take take)
{
    SourceFeature f;
    std::string error;
    // A false from next() means the end or a failure, and the error text tells which. Features are
    // counted before `take` sees them, so the total includes those skipped.
    while (in.source->next(f, error)) {
        ++tally.features;
        take(f);
    }
    if (!error.empty())
        fail(t.source, t, error);
}

bool addEntry(medium::LegendWriter& legend, const std::string& kind, const LegendItem& e,
              std::string& error)
{
    if (kind == "LINHA")
        return legend.add(medium::LineLegendEntry{e.key, {e.style, e.width, e.colour}}, error);
    if (kind == "POLIGONO")
        return legend.add(
            medium::PolygonLegendEntry{e.key, e.style, e.colour, {e.fill, e.fillColour}}, error);
    if (kind == "TEXTO")
        return legend.add(medium::TextLegendEntry{e.key, e.height, e.colour}, error);
    if (kind == "SIMBOLO")
        return legend.add(medium::SymbolLegendEntry{e.key, e.size, e.colour}, error);
    return true;  // a GRID of packed colours: its colours in the legend window only
}

// The legend window's sample of an entry, or of a sample line of `window`.
bool addSample(medium::LegendWriter& legend, const std::string& kind, const LegendItem& e,
               std::string& error)
{
    if (kind == "LINHA")
        return legend.lineSample({e.style, e.width, e.colour}, e.label, error);
    if (kind == "POLIGONO")
        return legend.fillSample({e.fill, e.fillColour}, e.label, error);
    if (kind == "TEXTO")
        return legend.text(e.label, error);
    if (kind == "SIMBOLO")
        return legend.symbolSample(e.symbol, e.colour, e.label, error);
    return legend.fillSample({"SOLIDO", e.colour}, e.label, error);
}

bool addWindowLine(medium::LegendWriter& legend, const std::string& kind, const WindowLine& w,
                   std::string& error)
{
    switch (w.kind) {
    case WindowLine::Kind::Title:
        return legend.title(w.text, error);
    case WindowLine::Kind::Text:
        return legend.text(w.text, error);
    case WindowLine::Kind::Separator:
        legend.separator();
        return true;
    case WindowLine::Kind::Space:
        legend.space();
        return true;
    case WindowLine::Kind::Sample:
        break;
    }
    return addSample(legend, kind, w.sample, error);
}

// The entries, then what the legend window shows: the lines of `window`
// when given, else the title and a sample per entry.
void writeLegend(const fs::path& dir, const ThemeDescription& t)
{
    medium::LegendWriter legend(t.legendTitle);
    std::string error;
    for (const LegendItem& e : t.entries)
        check(addEntry(legend, t.kind, e, error), t, error);
    if (t.window.empty()) {
        check(legend.title(t.legendTitle, error), t, error);
        for (const LegendItem& e : t.entries)
            check(addSample(legend, t.kind, e, error), t, error);
    }
    for (const WindowLine& w : t.window)
        check(addWindowLine(legend, t.kind, w, error), t, error);
    check(legend.write(dir / t.legendFile, error), t, error);
}

Bounds limitsOf(const AreaDescription& a)
{
    // The order follows the members of Bounds: west, south, east, north. A swap would compile and
    // shift the limit tests.
    return {a.listing.west, a.listing.south, a.listing.east, a.listing.north};
}

// The features of the theme's kind, each with its key; the others skipped
// and counted.
template <class Take>
void eachKeyed(VectorInput& in, const ThemeDescription& t, SourceGeometry::Kind kind, Tally& tally,
               std::ostream& report, Take take)
{
    eachFeature(in, t, tally, [&](const SourceFeature& f) {
        // Geometry is tested first, so a feature of another kind is counted once and raises no
        // message about its key.
        if (f.geometry.kind != kind)
            tally.skipWrongKind(f.id);
        else if (const auto key = keyOf(f, in, t, tally, report))
            take(f, *key);
    });
}

// A LINHA or POLIGONO theme: entities written as the features come.
template <class Write>
void buildEntities(const fs::path& dir, const AreaDescription& a, const ThemeDescription& t,
                   SourceGeometry::Kind kind, std::ostream& report, Write write)
{
    VectorInput in = openVector(t);
    medium::FeatureWriter out(dir / t.file);
    Tally tally;
    const Bounds box = limitsOf(a);
    eachKeyed(in, t, kind, tally, report, [&](const SourceFeature& f, const std::string& key) {
        write(f, key, box, out, tally);
    });
    std::string error;
    check(out.close(error), t, error);
    writeLegend(dir, t);
    tell(report, t, tally, "entities");
}

void buildLines(const fs::path& dir, const AreaDescription& a, const ThemeDescription& t,
                std::ostream& report)
{
    buildEntities(dir, a, t, SourceGeometry::Kind::Line, report,
                  [&](const SourceFeature& f, const std::string& key, const Bounds& box,
                      medium::FeatureWriter& out, Tally& tally) {
        // Set by the first part that meets the limits. A feature counts as outside once, and only
        // when none of its parts was taken, while parts are tested one at a time: of two parts
        // with one beyond the limits, one is written and nothing is counted outside.
        bool inside = false;
        std::string error;
        for (const auto& part : f.geometry.parts) {
            if (part.size() < 2 || !box.meets(part))
                continue;
            inside = true;
            // A part that meets the limits is kept whole, not clipped. Long ones come back as
            // several pieces, written under the same id and key, so they match the same legend
            // entry.
            const auto pieces = splitLine(part);
            if (pieces.size() > 1)
                report << "theme " << t.title << ": feature " << f.id << ": a line of "
                       << part.size() << " points split into " << pieces.size() << " entities\n";
            for (const auto& piece : pieces) {
                check(out.addLine(std::int32_t(f.id), key, piece, error), t, error);
                ++tally.written;
            }
        }
        tally.outside += inside ? 0 : 1;
    });
}

void buildPolygons(const fs::path& dir, const AreaDescription& a, const ThemeDescription& t,
                   std::ostream& report)
{
    buildEntities(dir, a, t, SourceGeometry::Kind::Polygon, report,
                  [&](const SourceFeature& f, const std::string& key, const Bounds& box,
                      medium::FeatureWriter& out, Tally& tally) {
        // A feature is kept whole when one of its parts meets the limits:
        // its islands just beyond them still show in the full view.
        std::vector<PolygonPart> parts;
        // Parts without rings are dropped first, because the test below reads p.front(), the outer
        // ring. When nothing is left none_of is true and the feature counts as outside.
        for (const auto& p : f.geometry.polygons)
            if (!p.empty())
                parts.push_back(p);
        if (std::none_of(parts.begin(), parts.end(),
                         [&](const PolygonPart& p) { return box.meets(p.front()); })) {
            ++tally.outside;
            return;
        }
        // fitPolygon gets all parts at once and may simplify, split or drop rings to stay within
        // an entity's size; each of these is reported below with the feature's id, as the map then
        // differs from the source.
        const FittedPolygon fitted = fitPolygon(parts, a.toleranceMetres());
        if (fitted.simplifiedWith > 0)
            report << "theme " << t.title << ": feature " << f.id
                   << ": simplified within " << *medium::realText(fitted.simplifiedWith)
                   << " m to fit 20000 points and 999 rings an entity\n";
        if (fitted.entities.size() > 1)
            report << "theme " << t.title << ": feature " << f.id << ": written as "
                   << fitted.entities.size() << " entities\n";
        if (fitted.droppedRings > 0)
            report << "theme " << t.title << ": feature " << f.id << ": " << fitted.droppedRings
                   << " rings of fewer than three corners (or past 999) left out\n";
        std::string error;
        for (const auto& rings : fitted.entities) {
            // Unlike in buildLines a refusal does not end the build: the entity is reported and
            // skipped, and the feature's other entities are still tried.
            if (!out.addPolygon(std::int32_t(f.id), key, rings, error)) {
                report << "theme " << t.title << ": feature " << f.id << ": " << error
                       << ", skipped\n";
                continue;
            }
            ++tally.written;
        }
    });
}

// Twice the signed area of a ring (shoelace), in square degrees.
double doubleArea(const Ring& r)
{
    // The loop ends one short of the last vertex, so the ring has to repeat its first vertex at
    // the end for the closing edge to count. The square (0,0) (2,0) (2,2) (0,2) (0,0) gives 0 + 4
    // + 4 + 0 = 8, twice its area of 4. A clockwise ring gives the same size with a minus.
    double s = 0;
    for (std::size_t i = 0; i + 1 < r.size(); ++i)
        s += r[i].lon * r[i + 1].lat - r[i + 1].lon * r[i].lat;
    return s;
}

// Where a name goes: a point, or the centroid of the largest ring.
std::optional<Vertex> anchorOf(const SourceGeometry& g)
{
    if (g.kind == SourceGeometry::Kind::Point && !g.parts.empty())
        return g.parts.front().front();
    if (g.kind != SourceGeometry::Kind::Polygon)
        return std::nullopt;
    // Sizes are compared without sign, since the sign shows just the direction of the ring. Only
    // the outer ring of each polygon is looked at, holes play no part, and the first wins a tie.
    const Ring* largest = nullptr;
    for (const auto& p : g.polygons)
        if (!p.empty() && (!largest || std::fabs(doubleArea(p.front())) > std::fabs(doubleArea(*largest))))
            largest = &p.front();
    if (!largest || largest->empty())
        return std::nullopt;
    Ring r = *largest;
    if (r.front() != r.back())
        r.push_back(r.front());
    const double a2 = doubleArea(r);
    // A ring with no area has no centroid and would divide by zero, so its first vertex serves.
    if (std::fabs(a2) < 1e-300)
        return r.front();
    double cx = 0, cy = 0;
    for (std::size_t i = 0; i + 1 < r.size(); ++i) {
        const double cross = r[i].lon * r[i + 1].lat - r[i + 1].lon * r[i].lat;
        cx += (r[i].lon + r[i + 1].lon) * cross;
        cy += (r[i].lat + r[i + 1].lat) * cross;
    }
    // The centroid is the sum over six times the area, and a2 is already twice the area, hence 3 *
    // a2. For the square traced in doubleArea cx is 4*4 + 2*4 = 24, and 24 / (3 * 8) = 1, its
    // middle. The ring's direction cancels, as sum and a2 change sign together.
    return Vertex{cx / (3 * a2), cy / (3 * a2)};
}

bool insideLimits(const Vertex& v, const Bounds& b)
{
    return v.lon >= b.west && v.lon <= b.east && v.lat >= b.south && v.lat <= b.north;
}

// A TEXTO or SIMBOLO theme: its placements gathered by `take`, then written.
template <class Placement, class Take>
void buildPlacements(const fs::path& dir, const AreaDescription& a, const ThemeDescription& t,
                     std::ostream& report, const char* what,
                     bool (*write)(const fs::path&, const std::vector<Placement>&, std::string&),
                     Take take)
{
    VectorInput in = openVector(t);
    std::vector<Placement> placed;
    Tally tally;
    // `take` fills the whole list before the writer is called, so a source that fails midway
    // leaves no data file from this build.
    take(in, limitsOf(a), placed, tally);
    std::string error;
    check(write(dir / t.file, placed, error), t, error);
    writeLegend(dir, t);
    tell(report, t, tally, what);
}

void buildTexts(const fs::path& dir, const AreaDescription& a, const ThemeDescription& t,
                std::ostream& report)
{
    buildPlacements<medium::TextPlacement>(
        dir, a, t, report, "names", medium::writeTextTheme,
        [&](VectorInput& in, const Bounds& box, std::vector<medium::TextPlacement>& texts,
            Tally& tally) {
            eachFeature(in, t, tally, [&](const SourceFeature& f) {
                // Names accept points and polygons, so this walks with eachFeature and makes its
                // own tests. The key comes after the limits, which keeps features beyond them out
                // of the key messages and the count of unknown keys.
                const auto anchor = anchorOf(f.geometry);
                if (!anchor) {
                    tally.skipWrongKind(f.id);
                    return;
                }
                if (!insideLimits(*anchor, box)) {
                    ++tally.outside;
                    return;
                }
                const auto key = keyOf(f, in, t, tally, report);
                if (!key)
                    return;
                const auto& value = f.values[std::size_t(in.text)];
                std::string text = value ? to1252(*value, tally) : std::string();
                std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
                if (text.empty()) {
                    report << "theme " << t.title << ": feature " << f.id << ": no text, skipped\n";
                    return;
                }
                // Cut after the conversion, when one byte is one character: the limit holds in
                // bytes of the data file and no character is split.
                if (text.size() > textLimit) {
                    report << "theme " << t.title << ": feature " << f.id << ": text cut to 98 characters\n";
                    text.resize(textLimit);
                }
                texts.push_back({*key, *anchor, text});
                ++tally.written;
            });
        });
}

void buildSymbols(const fs::path& dir, const AreaDescription& a, const ThemeDescription& t,
                  std::ostream& report)
{
    buildPlacements<medium::SymbolPlacement>(
        dir, a, t, report, "symbols", medium::writeSymbolTheme,
        [&](VectorInput& in, const Bounds& box, std::vector<medium::SymbolPlacement>& symbols,
            Tally& tally) {
            eachKeyed(in, t, SourceGeometry::Kind::Point, tally, report,
                      [&](const SourceFeature& f, const std::string& key) {
                // Stays 0 when the theme has no angle attribute, the value is null or it does not
                // start with a number. Text after the number is let pass, so "45 graus" gives 45.
                int rotation = 0;
                if (in.angle >= 0)
                    if (const auto& v = f.values[std::size_t(in.angle)]) {
                        char* end = nullptr;
                        const double angle = std::strtod(v->c_str(), &end);
                        // Whole turns are taken off below and the sign stays: 725 gives 5 and -450
                        // gives -90. The finite test matters since fmod of infinity is NaN, which
                        // lround cannot turn into a number.
                        if (end == v->c_str() || !std::isfinite(angle))
                            report << "theme " << t.title << ": feature " << f.id << ": angle \"" << *v
                                   << "\" is no number, 0 taken\n";
                        else
                            rotation = int(std::lround(std::fmod(angle, 360.0)));
                    }
                const auto entry = std::find_if(t.entries.begin(), t.entries.end(),
                                                [&](const LegendItem& e) { return e.key == key; });
                // The symbol number comes from the first legend entry with the key; a key without
                // one is still placed, with number 0.
                const int number = entry == t.entries.end() ? 0 : entry->symbol;
                for (const auto& part : f.geometry.parts) {
                    if (!insideLimits(part.front(), box)) {
                        ++tally.outside;
                        continue;
                    }
                    symbols.push_back({key, part.front(), number, rotation});
                    ++tally.written;
                }
            });
        });
}

std::unique_ptr<RasterSource> openRaster(const ThemeDescription& t)
{
    std::string error;
    auto raster = RasterSource::open(t.source, error);
    if (!raster)
        fail(t.source, t, error);
    return raster;
}

std::vector<double> readBand(const RasterSource& r, int band, const ThemeDescription& t)
{
    std::vector<double> values;
    std::string error;
    if (!r.readBand(band, values, error))
        fail(t.source, t, error);
    return values;
}

double bilinear(const std::vector<double>& v, int width, int height, double col, double line)
{
    // Positions count from the pixel's edge, so the centre of pixel 2 is 2.5; taking off 0.5 makes
    // it 2.0 and the pixel's own value comes back, while col 3.0 gives 2.5, half of pixel 2 and
    // half of 3. The clamps repeat the border pixels within half a pixel of the edge, and the
    // limits on x1 and y1 keep them on the raster.
    const double fx = std::clamp(col - 0.5, 0.0, width - 1.0);
    const double fy = std::clamp(line - 0.5, 0.0, height - 1.0);
    const int x0 = int(fx), y0 = int(fy);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const double ax = fx - x0, ay = fy - y0;
    auto at = [&](int x, int y) {
        const double d = v[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        // A missing value counts as 0 and still takes its share: halfway between it and a pixel of
        // 100 the result is 50.
        return std::isnan(d) ? 0.0 : d;
    };
    return (at(x0, y0) * (1 - ax) + at(x1, y0) * ax) * (1 - ay) +
           (at(x0, y1) * (1 - ax) + at(x1, y1) * ax) * ay;
}

bool onRaster(const RasterSource& r, double col, double line)
{
    // The upper ends are open because buildGrid cuts the position to an index: col equal to the
    // width would read past the line. NaN and infinity fail here before any cast.
    return std::isfinite(col) && std::isfinite(line) && col >= 0 && line >= 0 &&
           col < r.width() && line < r.height();
}

void buildImage(const fs::path& dir, const AreaDescription& a, const ThemeDescription& t,
                std::ostream& report)
{
    const auto raster = openRaster(t);
    std::vector<std::vector<double>> sources;
    for (int b : t.bands)
        sources.push_back(readBand(*raster, b, t));
    const RasterLattice lattice = rasterLattice(a.listing, {t.pixel, t.cells, false}, t.title);
    // One byte a pixel, 0 to begin with, so what the raster does not cover stays 0 in each band.
    std::vector<std::vector<std::uint8_t>> bands(
        t.bands.size(), std::vector<std::uint8_t>(std::size_t(lattice.columns) * lattice.lines, 0));
    std::vector<double> cols, lines;
    for (long l = 0; l < lattice.lines; ++l) {
        lattice.lonLatOfLine(l, cols, lines);
        // Both vectors are rewritten in place: lonLatOfLine fills in longitudes and latitudes,
        // toPixels turns them into columns and lines of the raster. That is why they have to be
        // filled anew for each line.
        raster->toPixels(cols, lines);
        for (long c = 0; c < lattice.columns; ++c) {
            if (!onRaster(*raster, cols[std::size_t(c)], lines[std::size_t(c)]))
                continue;
            // Rounded and then held to 0 to 255, so 254.6 gives 255 and 300 gives 255; without the
            // clamp 300 would wrap to 44.
            for (std::size_t b = 0; b < bands.size(); ++b)
                bands[b][std::size_t(l) * std::size_t(lattice.columns) + std::size_t(c)] =
                    std::uint8_t(std::clamp(std::lround(bilinear(sources[b], raster->width(),
                                                                 raster->height(), cols[std::size_t(c)],
                                                                 lines[std::size_t(c)])),
                                            0L, 255L));
        }
    }
    medium::ImageDescriptorFields d = medium::imageDescriptorIn(a.listing);
    d.title = t.description;
    // The corner is the centre of the top left pixel, half a cell in from the lattice's edge: with
    // xmin 1000, ymax 5000 and cell 10 it is 1005, 4995.
    d.cornerX = lattice.xmin + lattice.cell / 2;
    d.cornerY = lattice.ymax - lattice.cell / 2;
    d.pixelWidth = d.pixelHeight = lattice.cell;
    d.columns = lattice.columns;
    d.lines = lattice.lines;
    d.bandCount = int(t.bands.size());
    d.bandNames = t.bandNames;
    if (d.bandNames.empty())
        for (int b : t.bands)
            d.bandNames.push_back("Banda " + std::to_string(b) + " de " +
                                  utf8ToCp1252(t.source.filename().string()));
    std::string error;
    check(medium::writeImageDescriptor(dir / t.legendFile, d, error), t, error);
    check(medium::writeImageBands(dir / t.file, d.headerLength, bands, error), t, error);
    report << "theme " << t.title << " (IMAGEM): " << lattice.columns << " x " << lattice.lines
           << " pixels of " << *medium::realText(lattice.cell) << " m, " << t.bands.size()
           << (t.bands.size() == 1 ? " band\n" : " bands\n");
}

// Marks a cell of a type 1 grid with no value. buildGrid leaves out values this large in size, so
// a whole number from the raster cannot equal it.
constexpr std::int32_t emptyClass = -2147483647;

void buildGrid(const fs::path& dir, const AreaDescription& a, const ThemeDescription& t,
               std::ostream& report)
{
    const auto raster = openRaster(t);
    const std::vector<double> values = readBand(*raster, t.band, t);
    const RasterLattice lattice =
        rasterLattice(a.listing, {t.pixel, t.cells, t.geographic}, t.title);
    const std::int32_t empty = t.gridType == 1 ? emptyClass : 0;
    std::vector<std::int32_t> cells(std::size_t(lattice.columns) * std::size_t(lattice.lines), empty);
    std::vector<double> cols, lines;
    for (long r = 0; r < lattice.lines; ++r) {
        // Row 0 is the southern one, the reverse of buildImage, so cells runs northward from ymin,
        // which the header gives.
        lattice.lonLatOfRow(r, cols, lines);
        raster->toPixels(cols, lines);
        for (long c = 0; c < lattice.columns; ++c) {
            const double col = cols[std::size_t(c)], line = lines[std::size_t(c)];
            if (!onRaster(*raster, col, line))
                continue;
            // The pixel under the cell's centre is taken as it is, position 7.9 reading pixel 7.
            // Mixing as in bilinear would turn a cell between classes 2 and 4 into 3, which is
            // another class, and would garble packed colours.
            const double v = values[std::size_t(line) * std::size_t(raster->width()) + std::size_t(col)];
            if (std::isnan(v) || std::fabs(v) >= 2147483647.0)
                continue;
            cells[std::size_t(r) * std::size_t(lattice.columns) + std::size_t(c)] =
                std::int32_t(std::lround(v));
        }
    }
    medium::GridDescriptorFields d;
    d.title = t.description;
    // A grid in degrees names no projection.
    d.projection = t.geographic ? "NENHUMA" : a.listing.projection;
    d.type = t.gridType;
    d.limits = t.classLimits;
    std::string error;
    if (t.gridType == 2) {
        // The legend window reads the colours' legend from the file line 12 names.
        d.legendLine = fs::path(t.file).stem().string() + ".leg";
        // writeLegend writes to legendFile, which for a GRID is the descriptor's name, so a copy
        // carries the other name: `relevo.grd` as the data file gives `relevo.leg`.
        ThemeDescription colours = t;
        colours.legendFile = d.legendLine;
        writeLegend(dir, colours);
    }
    const medium::GridFileHeader header{4,  1,           std::int32_t(lattice.lines),
                                        std::int32_t(lattice.columns), -1, lattice.cell,
                                        lattice.cell, lattice.xmin, lattice.ymin};
    check(medium::writeGridDescriptor(dir / t.legendFile, d, error), t, error);
    check(medium::writeGridFile(dir / t.file, header, cells, error), t, error);
    report << "theme " << t.title << " (GRID): " << lattice.columns << " x " << lattice.lines
           << " cells of " << *medium::realText(lattice.cell) << (t.geographic ? " degrees" : " m")
           << ", type " << t.gridType << "\n";
}

bool isUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The leading byte tells how many bytes follow: C3 gives 1, so C3 A9 passes. A
        // Windows-1252 E9 asks for two bytes of the form 10xxxxxx, and plain letters after it make
        // the text no UTF-8. Plain ASCII and an empty text pass.
        const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + std::size_t(n) >= s.size())
            return false;
        for (int k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + std::size_t(k)]) >> 6) != 2)
                return false;
        i += std::size_t(n) + 1;
    }
    return true;
}

void copyAnnotation(const fs::path& dir, const ThemeDescription& t, std::ostream& report)
{
    std::ifstream in(t.source, std::ios::binary);
    if (!in)
        fail(t.source, t, "cannot be read");
    std::ostringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    Tally tally;
    // A UTF-8 text is converted; any other is taken as Windows-1252 already.
    if (isUtf8(text))
        text = to1252(text, tally);
    std::string error;
    check(medium::writeBytes(dir / t.file, text, error), t, error);
    report << "theme " << t.title << " (ANOTACAO): " << text.size() << " bytes\n";
    if (tally.questionMarks)
        report << "theme " << t.title << ": " << tally.questionMarks
               << " characters Windows-1252 cannot hold written as '?'\n";
}

void buildBitmap(const fs::path& dir, const ThemeDescription& t, std::ostream& report)
{
    // The picture keeps its own size in pixels. No lattice, limits or legend take part, which is
    // why buildTheme passes no area.
    const auto raster = openRaster(t);
    std::vector<std::uint8_t> rgb;
    std::string error;
    if (!raster->readPicture(rgb, error))
        fail(t.source, t, error);
    check(medium::writeBmp24(dir / t.file, raster->width(), raster->height(), rgb, error), t, error);
    report << "theme " << t.title << " (BITMAPA): " << raster->width() << " x " << raster->height()
           << " pixels\n";
}

}  // namespace

// Opens the source with the functions the build uses and lets go of it again, so a missing file,
// layer, attribute or band raises BuildError while this theme has written nothing.
void checkSource(const ThemeDescription& t)
{
    if (t.kind == "LINHA" || t.kind == "POLIGONO" || t.kind == "TEXTO" || t.kind == "SIMBOLO") {
        openVector(t);
    } else if (t.kind == "ANOTACAO") {
        if (!std::ifstream(t.source, std::ios::binary))
            fail(t.source, t, "cannot be read");
    } else {
        const auto raster = openRaster(t);
        std::vector<int> bands = t.bands;
        if (t.kind == "GRID")
            bands = {t.band};
        for (int b : bands)
            if (b > raster->bandCount())
                fail(t.source, t, "it has no band " + std::to_string(b) + " (it has " +
                                      std::to_string(raster->bandCount()) + ")");
    }
}

// A kind that matches none of the names ends in buildBitmap. A new kind needs a branch here and in
// checkSource, and in addEntry and addSample if it has a legend.
void buildTheme(const fs::path& directory, const AreaDescription& area, const ThemeDescription& t,
                std::ostream& report)
{
    if (t.kind == "LINHA")
        buildLines(directory, area, t, report);
    else if (t.kind == "POLIGONO")
        buildPolygons(directory, area, t, report);
    else if (t.kind == "TEXTO")
        buildTexts(directory, area, t, report);
    else if (t.kind == "SIMBOLO")
        buildSymbols(directory, area, t, report);
    else if (t.kind == "IMAGEM")
        buildImage(directory, area, t, report);
    else if (t.kind == "GRID")
        buildGrid(directory, area, t, report);
    else if (t.kind == "ANOTACAO")
        copyAnnotation(directory, t, report);
    else
        buildBitmap(directory, t, report);
}

}  // namespace tavu::kit
