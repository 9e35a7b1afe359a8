#include "plot/page_layout.h"

#include <algorithm>
#include <cmath>

namespace tavu {

namespace {

// A denominator is 10000 / k: k is in tenths of a millimetre per metre.
constexpr double unitsPerMetreAtOne = 10000;

std::int64_t denominatorOf(double k)
{
    const double d = unitsPerMetreAtOne / k;
    if (!(d < 9.2e18))  // no scale at all, or beyond any denominator
        return INT64_MAX;
    return static_cast<std::int64_t>(d);
}

}  // namespace

std::int32_t labelBand(std::int32_t labelHeight)
{
    return 4 * labelHeight + labelHeight / 4;
}

PageFit fitPage(double pageWidth, double heightAllowance, double worldWidth, double worldHeight)
{
    const double k = std::min(pageWidth / worldWidth, heightAllowance / worldHeight);
    return {k, denominatorOf(k)};
}

PageData pageDataOf(PageArea page, double worldWidth, double worldHeight,
                    std::int32_t titleHeight, std::int32_t labelHeight)
{
    const std::int32_t band = labelBand(labelHeight);
    PageData d;
    d.worldWidth = worldWidth;
    d.worldHeight = worldHeight;
    d.pageWidth = page.width;
    d.heightAllowance = double(page.height) - band;
    d.halfBand = band / 2.0;
    d.titleHeight = titleHeight;
    d.minimum = fitPage(d.pageWidth, d.heightAllowance, worldWidth, worldHeight).minimum;
    return d;
}

std::int64_t minimumWithTitle(const PageData& d, bool titled)
{
    if (!titled || double(d.titleHeight) <= d.halfBand)
        return d.minimum;
    const double allowance = d.heightAllowance - (double(d.titleHeight) - d.halfBand);
    return fitPage(d.pageWidth, allowance, d.worldWidth, d.worldHeight).minimum;
}

PageLayout layOutPage(PageArea page, const PageData& data, double x0, double y0,
                      const PlotAnswer& answer)
{
    PageLayout layout;
    double k = fitPage(data.pageWidth, data.heightAllowance, data.worldWidth, data.worldHeight).k;
    layout.denominator = data.minimum;
    if (answer.denominator > data.minimum) {
        k = unitsPerMetreAtOne / double(answer.denominator);
        layout.denominator = answer.denominator;
    }
    PageTransform& t = layout.transform;
    t.x0 = x0;
    t.y0 = y0;
    t.k = k;
    t.width = data.worldWidth * k;
    t.height = data.worldHeight * k;
    const double least = answer.title ? answer.titleBand : data.halfBand;
    const double rest = double(page.height) - t.height;
    layout.titleBand = rest / 2 >= least ? rest / 2 : least;
    t.dy = t.height + layout.titleBand;
    if (std::trunc(t.width) == double(page.width)) {
        t.dx = 0;
        layout.rightEdge = page.width;
    } else {
        t.dx = (double(page.width) - t.width) / 2;
        layout.rightEdge = t.width + t.dx;
    }
    return layout;
}

}  // namespace tavu
