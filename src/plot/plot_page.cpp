#include "plot/plot_page.h"

#include "plot/page_texts.h"
#include "plot/plot_frame.h"
#include "render/plot_clip_region.h"
#include "studyarea/drawing_pass.h"
#include "themes/point_font.h"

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

void plotCornerLabels(DrawSurface& printer, const MapSession& map, PageArea page,
                      const PageLayout& layout)
{
    const PageTransform& t = layout.transform;
    const GeoBox limits = map.area.limits();
    const WorldPoint southWest = map.projection.forward(limits.west, limits.south);
    const WorldPoint northEast = map.projection.forward(limits.east, limits.north);
    const double xSW = (southWest.x - t.x0) * t.k;
    const double ySW = (southWest.y - t.y0) * t.k;
    const double yNE = (northEast.y - t.y0) * t.k;
    const std::int32_t left = whole(xSW + t.dx + 3);
    printer.text({left, whole(ySW - t.dy - 30)}, cornerLabel(limits.west, true));
    printer.text({left, whole(ySW - t.dy)}, cornerLabel(limits.south, false));
    const std::string scale = scaleText(layout.denominator);
    printer.text({centredOnPage(printer, page, scale), whole(ySW - t.dy - 30)}, scale);
    const auto rightAligned = [&](const std::string& text) {
        return whole(layout.rightEdge - 3 - printer.textWidth(text));
    };
    const std::string east = cornerLabel(limits.east, true);
    const std::string north = cornerLabel(limits.north, false);
    printer.text({rightAligned(east), whole(yNE - t.dy + 30)}, east);
    printer.text({rightAligned(north), whole(yNE - t.dy + 65)}, north);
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
    const Written written = writeScaleFile(plot.scaleFile, pageDataText(data));
    if (!written)
        tellWriteFailure(plot.ui, plot.mainWindow, written.failure());
    const bool asked = written && plot.question.ask(plot.scaleFile);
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
    plotCornerLabels(printer, map, page, outcome.layout);
    if (answer->title)
        plotTitle(printer, titleFont, page, outcome.layout, *answer->title);
    plotFrame(printer, map, t);
    if (map.area.clipOn == 'S')
        plotClipRegion(
            printer, map.area.limits(),
            [&](double lon, double lat) {
                const WorldPoint w = map.projection.forward(lon, lat);
                return PlanePoint{w.x, w.y};
            },
            t.x0, t.y0, t.k, t.dx, t.dy);
    for (const ChosenTheme& chosen : map.area.chosenThemes)
        if (passOf(chosen.theme.kind) == DrawingPass::Picture)
            plot.drawer.plotTheme(chosen.theme, map, printer, t);
    for (std::size_t slot = 0; slot < plot.searches.size(); ++slot)
        plot.drawer.plotResults(map, printer, t, plot.searches[slot], slot, answer->identifiers);
    return outcome;
}

}  // namespace tavu
