#include "plot/plot_page.h"

#include "plot/page_texts.h"
#include "plot/plot_frame.h"
#include "render/plot_clip_region.h"
#include "studyarea/drawing_pass.h"
#include "themes/point_font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace tavu {

namespace {

constexpr Colour black = Colour::plain(0, 0, 0);
constexpr Colour titleColour = Colour::plain(200, 0, 0);

std::int32_t whole(double value)
{
    return WorldTransform::truncated(value);
}

std::int32_t textHeight(DrawSurface& printer, const Font& font)
{
    // Measured on "TESTE": every text of a font is as high as its cell.
    printer.setFont(font);
    return printer.textMetrics().height;
}

// Centred across the page by the font's average character width.
std::int32_t centredOnPage(const DrawSurface& printer, PageArea page, std::string_view text)
{
    const double width = double(printer.textMetrics().averageCharWidth) * double(text.size());
    return whole(page.width / 2.0 - width / 2);
}

// Where the page's texts lie (y up, each hanging below its anchor).
struct LabelBoxes {
    LogicalRect southWest, scale, northEast;
};

LogicalRect textBox(const DrawSurface& printer, LogicalPoint at, const std::string& text)
{
    return {at.x, at.y - printer.textMetrics().height, at.x + printer.textWidth(text), at.y};
}

LogicalRect around(const LogicalRect& a, const LogicalRect& b)
{
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

LabelBoxes plotCornerLabels(DrawSurface& printer, const MapSession& map, PageArea page,
                            const PageLayout& layout)
{
    const PageTransform& t = layout.transform;
    const GeoBox limits = map.area.limits();
    const WorldPoint southWest = map.projection.forward(limits.west, limits.south);
    const WorldPoint northEast = map.projection.forward(limits.east, limits.north);
    const double xSW = (southWest.x - t.x0) * t.k;
    const double ySW = (southWest.y - t.y0) * t.k;
    const double yNE = (northEast.y - t.y0) * t.k;
    LabelBoxes boxes;
    const auto put = [&](LogicalPoint at, const std::string& text) {
        printer.text(at, text);
        return textBox(printer, at, text);
    };
    const std::int32_t left = whole(xSW + t.dx + 3);
    const LogicalRect west = put({left, whole(ySW - t.dy - 30)}, cornerLabel(limits.west, true));
    boxes.southWest = around(west, put({left, whole(ySW - t.dy)}, cornerLabel(limits.south, false)));
    const std::string scale = scaleText(layout.denominator);
    boxes.scale = put({centredOnPage(printer, page, scale), whole(ySW - t.dy - 30)}, scale);
    const auto rightAligned = [&](const std::string& text) {
        return whole(layout.rightEdge - 3 - printer.textWidth(text));
    };
    const std::string east = cornerLabel(limits.east, true);
    const std::string north = cornerLabel(limits.north, false);
    const LogicalRect eastBox = put({rightAligned(east), whole(yNE - t.dy + 30)}, east);
    boxes.northEast = around(eastBox, put({rightAligned(north), whole(yNE - t.dy + 65)}, north));
    return boxes;
}

// The map's band less the corners and the bottom strip its labels take:
// each label's box widened to the band's nearest edges, so that the
// outline stays one simple polygon.
void clipToBand(DrawSurface& printer, const LogicalRect& band, const LabelBoxes& labels)
{
    const auto within = [&](std::int32_t y) { return std::clamp(y, band.bottom, band.top); };
    const auto across = [&](std::int32_t x) { return std::clamp(x, band.left, band.right); };
    const std::int32_t swTop = within(labels.southWest.top);
    const std::int32_t swRight = across(labels.southWest.right);
    const std::int32_t scaleLeft = std::max(swRight, across(labels.scale.left));
    const std::int32_t scaleRight = std::max(scaleLeft, across(labels.scale.right));
    const std::int32_t scaleTop = within(labels.scale.top);
    const std::int32_t neLeft = std::max(scaleRight, across(labels.northEast.left));
    const std::int32_t neBottom = within(labels.northEast.bottom);
    const LogicalPoint outline[] = {
        {band.left, swTop},        {swRight, swTop},           {swRight, band.bottom},
        {scaleLeft, band.bottom},  {scaleLeft, scaleTop},      {scaleRight, scaleTop},
        {scaleRight, band.bottom}, {band.right, band.bottom},  {band.right, neBottom},
        {neLeft, neBottom},        {neLeft, band.top},         {band.left, band.top},
        {band.left, swTop}};
    printer.setClipPolygon(outline);
}

void plotTitle(DrawSurface& printer, const Font& font, PageArea page, const PageLayout& layout,
               const std::string& title)
{
    printer.setFont(font);
    printer.setTextColour(titleColour);
    printer.setBackgroundMode(BackgroundMode::Transparent);
    const TextMetrics m = printer.textMetrics();
    const double y = -(layout.titleBand - (m.height + m.externalLeading)) / 2;
    printer.text({centredOnPage(printer, page, title), whole(y)}, title);
}

}  // namespace

PageArea pageAreaOf(const DrawSurface& printer)
{
    const LogicalPoint last =
        printer.toLogical({printer.deviceWidth() - 1, printer.deviceHeight() - 1});
    return {std::abs(last.x), std::abs(last.y)};
}

PageOutcome plotPage(DrawSurface& printer, const PagePlot& plot)
{
    PageOutcome outcome;
    const MapSession& map = plot.map;
    if (!studyAreaMediumPresent(plot.ui, plot.mainWindow, plot.drives, map.area))
        return outcome;
    const WorldWindow full = map.view.base().drawn;

    printer.setOrigin({0, 0});
    printer.clearClip();  // the clip of an earlier copy
    const PageArea page = pageAreaOf(printer);
    printer.setPen({PenStyle::Solid, 0, black});
    printer.setBrush(Brush::hollow());
    printer.rectangle({0, 0}, {page.width, -page.height});

    const Font titleFont = createPointFont(printer, pageFontFace, titleFontTenths, 0, 0);
    const Font labelFont = createPointFont(printer, pageFontFace, labelFontTenths, 0, 0);
    const std::int32_t titleHeight = textHeight(printer, titleFont);
    const std::int32_t labelHeight = textHeight(printer, labelFont);
    const PageData data = pageDataOf(page, full.xmax - full.xmin, full.ymax - full.ymin,
                                     titleHeight, labelHeight);
    outcome.minimum = data.minimum;

    std::error_code ignored;
    const bool asked = writeScaleFile(plot.scaleFile, pageDataText(data)) &&
                       plot.question.ask(plot.scaleFile);
    const auto text = asked ? readScaleFile(plot.scaleFile) : std::nullopt;
    std::filesystem::remove(plot.scaleFile, ignored);
    const auto answer = text ? parseAnswer(*text) : std::nullopt;
    if (!answer) {
        outcome.kind = PageOutcome::Kind::Cancelled;
        return outcome;
    }

    BusyCursor busy(plot.ui);
    outcome.kind = PageOutcome::Kind::Plotted;
    outcome.layout = layOutPage(page, data, full.xmin, full.ymin, *answer);
    const PageTransform& t = outcome.layout.transform;
    printer.setFont(labelFont);
    printer.setTextColour(black);
    const LabelBoxes labels = plotCornerLabels(printer, map, page, outcome.layout);
    if (answer->title)
        plotTitle(printer, titleFont, page, outcome.layout, *answer->title);
    plotFrame(printer, map, t);
    // Nothing beyond the map's band, over the labels or into the margin:
    // the frame's clip when it is on, else the band less the labels.
    if (map.area.clipOn == 'S')
        plotClipRegion(
            printer, map.area.limits(),
            [&](double lon, double lat) {
                const WorldPoint w = map.projection.forward(lon, lat);
                return PlanePoint{w.x, w.y};
            },
            t.x0, t.y0, t.k, t.dx, t.dy);
    else
        clipToBand(printer, t.mapArea(), labels);
    for (const ChosenTheme& chosen : map.area.chosenThemes)
        if (passOf(chosen.theme.kind) == DrawingPass::Picture)
            plot.drawer.plotTheme(chosen.theme, map, printer, t);
    for (std::size_t slot = 0; slot < plot.searches.size(); ++slot)
        plot.drawer.plotResults(map, printer, t, plot.searches[slot], slot, answer->identifiers);
    return outcome;
}

}  // namespace tavu
