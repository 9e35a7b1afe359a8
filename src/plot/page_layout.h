#pragma once

#include "plot/scale_file.h"
#include "render/page_transform.h"

#include <cstdint>
#include <optional>

namespace tavu {

// The printable area in logical units: its last pixel column and row.
struct PageArea {
    std::int32_t width = 0;   // W_p
    std::int32_t height = 0;  // H_p
};

// The band below the map for the corner labels and the scale: four label
// heights and a quarter of one, in whole units.
std::int32_t labelBand(std::int32_t labelHeight);

// The smallest denominator at which a full view of `worldWidth` x
// `worldHeight` metres fits `pageWidth` across and `heightAllowance` up:
// 10000 / min(pageWidth / worldWidth, heightAllowance / worldHeight),
// truncated; its scale `k` in units per metre.
struct PageFit {
    double k = 0;
    std::int64_t minimum = 0;
};
PageFit fitPage(double pageWidth, double heightAllowance, double worldWidth, double worldHeight);

// What the driver writes for the dialog: the fit of the page less its band.
PageData pageDataOf(PageArea page, double worldWidth, double worldHeight,
                    std::int32_t titleHeight, std::int32_t labelHeight);

// The least denominator the dialog accepts: the page data's, or with a
// title taller than half the band, the one that leaves room for it.
std::int64_t minimumWithTitle(const PageData& data, bool titled);

// The page laid out for an answer: the scale (the answer's denominator when
// it is above the minimum, else the minimum's own k), the map centred
// across (flush when it fills the width) and put down from the top by half
// of what the map leaves of the page, but never by less than the title band.
struct PageLayout {
    PageTransform transform;
    std::int64_t denominator = 0;  // the scale shown
    double rightEdge = 0;          // of the map on the page
    double titleBand = 0;          // T: from the page's top down to the map
};
PageLayout layOutPage(PageArea page, const PageData& data, double x0, double y0,
                      const PlotAnswer& answer);

}  // namespace tavu
