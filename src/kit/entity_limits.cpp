/*
 * Cuts long lines and regroups polygon parts to suit the limits on points and rings. fitPolygon
 * cleans a part's rings, simplifies the part if it is too big by itself, then packs it into the
 * entity being filled or starts another. What was lost on the way is reported beside the entities.
 */
#include "kit/entity_limits.h"

#include "medium/feature_writer.h"
#include "medium/simplify.h"

#include <algorithm>

namespace tavu::kit {

namespace {

constexpr std::size_t pointLimit = medium::featurePointLimit;
constexpr std::size_t ringLimit = medium::polygonRingLimit;

std::size_t pointsOf(const std::vector<Ring>& rings)
{
    std::size_t n = 0;
    for (const auto& r : rings)
        n += r.size();
    return n;
}

// Closed, without repeated neighbours; empty when fewer than three corners stay.
Ring cleaned(const Ring& ring)
{
    Ring out;
    for (const Vertex& v : ring)
        if (out.empty() || out.back() != v)
            out.push_back(v);
    // The closing vertex must go before corners are counted: A B B C A becomes A B C, three
    // corners, and is closed again as A B C A.
    while (out.size() > 1 && out.back() == out.front())
        out.pop_back();
    if (out.size() < 3)
        return {};
    out.push_back(out.front());
    return out;
}

bool withinLimits(const std::vector<Ring>& rings)
{
    return rings.size() <= ringLimit && pointsOf(rings) <= pointLimit;
}

}  // namespace

std::vector<std::vector<Vertex>> splitLine(const std::vector<Vertex>& line)
{
    if (line.size() <= pointLimit)
        return {line};
    std::vector<std::vector<Vertex>> pieces;
    // Stepping one short of the limit repeats the joint vertex. 45000 points give pieces of 20000,
    // 20000 and 5002. The condition stops before a piece of one lone vertex.
    for (std::size_t start = 0; start + 1 < line.size(); start += pointLimit - 1) {
        const std::size_t end = std::min(line.size(), start + pointLimit);
        pieces.emplace_back(line.begin() + std::ptrdiff_t(start), line.begin() + std::ptrdiff_t(end));
    }
    return pieces;
}

FittedPolygon fitPolygon(const std::vector<PolygonPart>& parts, double toleranceMetres)
{
    FittedPolygon fitted;
    std::vector<Ring> current;
    for (const PolygonPart& part : parts) {
        auto keep = [&](const Ring& r, std::vector<Ring>& into) {
            Ring c = cleaned(r);
            if (c.empty())
                ++fitted.droppedRings;
            else
                into.push_back(std::move(c));
        };
        std::vector<Ring> rings;
        for (const Ring& r : part)
            keep(r, rings);
        // Each pass works on the rings the last one left: from 10 the tolerances run 10, 20, 40.
        // Rings that collapse are dropped and counted by `keep`, so the ring count can fall too.
        for (double tolerance = toleranceMetres; !withinLimits(rings) && tolerance < 1e7;
             tolerance *= 2) {
            std::vector<Ring> simpler;
            for (const Ring& r : rings)
                keep(medium::simplify(r, tolerance), simpler);
            rings = std::move(simpler);
            fitted.simplifiedWith = std::max(fitted.simplifiedWith, tolerance);
        }
        if (rings.size() > ringLimit) {
            fitted.droppedRings += int(rings.size() - ringLimit);
            rings.resize(ringLimit);
        }
        if (rings.empty())
            continue;
        // Parts are packed in their given order and not divided, so holes stay with their outer
        // ring. Parts of 12000, 7000 and 3000 points make two entities, 19000 and 3000.
        if (!current.empty() && (current.size() + rings.size() > ringLimit ||
                                 pointsOf(current) + pointsOf(rings) > pointLimit)) {
            fitted.entities.push_back(std::move(current));
            // A moved-from vector has no promised contents; clearing makes it surely empty.
            current.clear();
        }
        current.insert(current.end(), rings.begin(), rings.end());
    }
    if (!current.empty())
        fitted.entities.push_back(std::move(current));
    return fitted;
}

}  // namespace tavu::kit
