#include "studyarea/map_view.h"

#include <algorithm>
#include <cmath>

namespace tavu {

namespace {

bool usable(const ViewEntry& e)
{
    const WorldWindow& w = e.drawn;
    return std::isfinite(e.scale) && e.scale > 0 && std::isfinite(w.xmin) &&
           std::isfinite(w.ymin) && std::isfinite(w.xmax) && std::isfinite(w.ymax);
}

}  // namespace

bool MapView::push(const ViewEntry& entry)
{
    if (!usable(entry))
        return false;
    entries_.push_back(entry);
    return true;
}

double MapView::fittedScale(const WorldWindow& w) const
{
    return std::min(client_.width / (w.xmax - w.xmin), client_.height / (w.ymax - w.ymin));
}

void MapView::clampToBase(WorldWindow& w) const
{
    const WorldWindow& limit = base().drawn;
    if (w.ymax > limit.ymax)
        w.ymax = limit.ymax;
    if (w.xmax > limit.xmax)
        w.xmax = limit.xmax;
}

bool MapView::setUp(const WorldWindow& limits, LogicalSize client)
{
    entries_.clear();
    if (!(client.width > 0) || !(client.height > 0))
        return false;
    client_ = client;
    return push({limits, limits, fittedScale(limits)});
}

bool MapView::zoomToBox(ExactLogicalPoint p0, ExactLogicalPoint p1)
{
    if (!ready())
        return false;
    const double lx = std::min(p0.u, p1.u), hx = std::max(p0.u, p1.u);
    const double ly = std::min(p0.v, p1.v), hy = std::max(p0.v, p1.v);
    if (lx == hx || ly == hy)
        return false;  // a click: no box to fit
    const WorldTransform t = transform();
    const WorldPoint low = t.toWorld(lx, ly), high = t.toWorld(hx, hy);
    ViewEntry next;
    next.drawn = {low.x, low.y, high.x, high.y};
    next.scale = fittedScale(next.drawn);
    next.drawn.xmax = next.drawn.xmin + client_.width / next.scale;
    next.drawn.ymax = next.drawn.ymin + client_.height / next.scale;
    clampToBase(next.drawn);
    next.requested = next.drawn;
    return push(next);
}

bool MapView::panView(ExactLogicalPoint p0, ExactLogicalPoint p1)
{
    if (!ready())
        return false;
    const ViewEntry& now = current();
    const double dx = (p1.u - p0.u) / now.scale, dy = (p1.v - p0.v) / now.scale;
    const WorldWindow& w = now.drawn;
    const WorldWindow moved{w.xmin - dx, w.ymin - dy, w.xmax - dx, w.ymax - dy};
    return push({moved, moved, now.scale});
}

bool MapView::zoomOut()
{
    if (!ready())
        return false;
    const ViewEntry& now = current();
    const WorldWindow& w = now.drawn;
    const WorldWindow wider{w.xmin, w.ymin, w.xmin + 2 * (w.xmax - w.xmin),
                            w.ymin + 2 * (w.ymax - w.ymin)};
    return push({wider, wider, now.scale / 2});
}

bool MapView::zoomAround(ExactLogicalPoint p, bool in)
{
    if (!ready())
        return false;
    if (in) {
        // Half the client area around p, which keeps its place inside it.
        return zoomToBox({p.u / 2, p.v / 2},
                         {p.u + (client_.width - p.u) / 2, p.v + (client_.height - p.v) / 2});
    }
    const ViewEntry& now = current();
    const WorldWindow& w = now.drawn;
    const WorldPoint fixed = transform().toWorld(p.u, p.v);
    // Every distance from the fixed point doubles.
    const WorldWindow wider{fixed.x - 2 * (fixed.x - w.xmin), fixed.y - 2 * (fixed.y - w.ymin),
                            fixed.x + 2 * (w.xmax - fixed.x), fixed.y + 2 * (w.ymax - fixed.y)};
    return push({wider, wider, now.scale / 2});
}

bool MapView::back()
{
    if (entries_.size() < 2)
        return false;
    entries_.pop_back();
    return true;
}

bool MapView::total()
{
    if (entries_.size() < 2)
        return false;
    entries_.resize(1);
    return true;
}

void MapView::refit(LogicalSize client)
{
    if (!ready() || !(client.width > 0) || !(client.height > 0))
        return;
    client_ = client;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        ViewEntry& e = entries_[i];
        e.scale = fittedScale(e.requested);
        if (i == 0)
            continue;
        for (WorldWindow* w : {&e.requested, &e.drawn}) {
            w->ymax = w->ymin + client_.height / e.scale;
            w->xmax = w->xmin + client_.width / e.scale;
            clampToBase(*w);
        }
    }
}

bool MapView::setScaleDenominator(double denominator)
{
    if (!(denominator > 0) || !ready())
        return false;
    const double scale = 100000 / denominator;
    if (!std::isfinite(scale) || !(scale > 0))
        return false;
    entries_.back().scale = scale;
    return true;
}

}  // namespace tavu
