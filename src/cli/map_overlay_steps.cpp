/*
 * Takes the map steps that work on searches, result overlays and the grid, and keeps their state
 * in overlays_ between steps. MapRun asks handles() first and then calls run(), which sends each
 * step to its method. Steps that draw do so on a scratch surface that is thrown away: what counts
 * is the changed overlay state and the messages. The overlays become visible when paint() repaints
 * them after a drawing pass.
 */
#include "cli/map_overlay_steps.h"

#include "cli/locale_text.h"
#include "cli/search_command.h"
#include "cli/table_command.h"
#include "platform/recording_surface.h"
#include "session/session.h"
#include "studyarea/document_pick.h"

#include <ostream>

namespace tavu {

// Works in hundredths of a millimetre, with the client's dpi on both axes and its size in pixels,
// so coordinates come out as they would on the real client.
RecordingSurface scratchSurface(const PixelMapping& pixels)
{
    return RecordingSurface({MappingMode::HundredthMillimetre, pixels.dpi, pixels.dpi,
                             pixels.width, pixels.height, true});
}

// This list and the switch in run() have to agree. A kind listed only here would reach the default
// there and succeed without doing anything.
bool MapOverlaySteps::handles(MapStep::Kind kind)
{
    using Kind = MapStep::Kind;
    return kind == Kind::Search || kind == Kind::Fields || kind == Kind::TableSearch ||
           kind == Kind::Show || kind == Kind::Hide || kind == Kind::Current ||
           kind == Kind::Pick || kind == Kind::Grid;
}

int MapOverlaySteps::run(const MapStep& step, const PixelMapping& pixels)
{
    // The numbers are kept as doubles. For show, hide and current the first one is the search
    // number.
    const auto number = std::int32_t(step.numbers[0]);
    switch (step.kind) {
    case MapStep::Kind::Search:
    case MapStep::Kind::Fields:
    case MapStep::Kind::TableSearch:
        return search(step);
    case MapStep::Kind::Show:
        // With no slot to give, the limit is reported to the user and the step still counts as
        // done.
        if (const auto slot = overlays_.searches.show(number)) {
            auto scratch = scratchSurface(pixels);
            drawOverlay(session_, overlayViewOf(map_, scratch), overlays_.searches, *slot);
        } else {
            reportOverlayLimit(session_);
        }
        return 0;
    case MapStep::Kind::Hide:
        overlays_.searches.hide(number);
        return 0;
    case MapStep::Kind::Current:
        markDocument(number, std::int32_t(step.numbers[1]), pixels);
        return 0;
    case MapStep::Kind::Pick:
        pick(step, pixels);
        return 0;
    case MapStep::Kind::Grid:
        grid(step);
        return 0;
    default:
        return 0;
    }
}

int MapOverlaySteps::search(const MapStep& step)
{
    // The target is dereferenced without a test, here and for the base below, which relies on the
    // argument parser having accepted it.
    if (step.kind == MapStep::Kind::TableSearch) {
        if (int status = chooseTable(session_, *parseTableSpec(step.target), err_))
            return status;
        return runTableSearchLine(session_, typedText(step.text), out_) ? 0 : 1;
    }
    const SearchKind kind =
        step.kind == MapStep::Kind::Search ? SearchKind::Paragraph : SearchKind::Field;
    // The line is checked before the base is chosen, so a refused line leaves the session's choice
    // alone. Its status 2 stops the whole run.
    const auto line = lineAsTheDialogTakesIt(kind, typedText(step.text), err_);
    if (!line)
        return 2;
    if (int status = chooseBase(session_, *parseBaseSpec(step.target), err_))
        return status;
    return runSearchLine(session_, kind, *line, out_) ? 0 : 1;  // a failure is told
}

void MapOverlaySteps::markDocument(std::int32_t searchNumber, std::int32_t position,
                                   const PixelMapping& pixels)
{
    // A number that no overlaid search has is passed over in silence.
    const auto slot = overlays_.searches.find(searchNumber);
    if (!slot)
        return;
    auto scratch = scratchSurface(pixels);
    markCurrentDocument(session_, overlayViewOf(map_, scratch), overlays_.searches, *slot,
                        position);
}

void MapOverlaySteps::pick(const MapStep& step, const PixelMapping& pixels)
{
    // The answer was given on the command line, so the offered list is not looked at. Without a
    // choice the dialog counts as cancelled.
    const auto choose = [&step](std::span<const std::int32_t>) -> std::optional<std::size_t> {
        if (!step.choice)
            return std::nullopt;
        return std::size_t(*step.choice);
    };
    auto scratch = scratchSurface(pixels);
    const auto picks = pickDocument(session_, overlayViewOf(map_, scratch), overlays_.searches,
                                    pixels.toLogical(step.numbers[0], step.numbers[1]), choose);
    for (const SearchPick& picked : picks) {
        out_ << "pick " << picked.searchNumber;
        for (std::int32_t k : picked.hits)
            out_ << ' ' << k;
        out_ << '\n';
    }
    // The map window's SetCurrentDocument to itself, once the pick is done.
    for (const SearchPick& picked : picks) {
        const auto slot = overlays_.searches.find(picked.searchNumber);
        if (!picked.chosen || !slot)
            continue;
        // The chosen index counts from 0 and document positions from 1, so choice 0 marks document
        // 1. The comparison has to come before markDocument, which may change the current
        // document.
        const std::int32_t position = *picked.chosen + 1;
        const bool changed = overlays_.searches[*slot].currentDocument != position;
        markDocument(picked.searchNumber, position, pixels);
        if (changed)
            out_ << "current " << picked.searchNumber << ' ' << position << '\n';
    }
}

void MapOverlaySteps::grid(const MapStep& step)
{
    // Only the switch is cleared; the unit and spacings stay for the next time the form opens.
    if (step.unit == 0) {
        overlays_.grid.on = false;
        return;
    }
    // The form starts from the present grid and the base view's window, not from the zoomed one.
    GridForm form(overlays_.grid, map_.area, map_.view.base().drawn);
    if (step.unit == 'm')
        form.clickMetres();
    else
        form.clickDegrees();
    form.typeNorthSouth(step.typed[0]);
    form.typeEastWest(step.typed[1]);
    const auto grid = form.confirm();
    if (!grid)
        return;  // closed as cancelled
    // The new grid is tried before it is stored, so a refused spacing leaves the former grid in
    // force.
    if (!planGrid(*grid, map_.area, map_.projection)) {
        session_.ui.message(session_.app.mainWindow, gridSpacingMessage, gridCaption, Icon::Stop,
                            Buttons::Ok);
        return;
    }
    overlays_.grid = *grid;
}

void MapOverlaySteps::paint(bool drawn, DrawSurface& surface)
{
    paintOverlays(session_, map_, overlays_, drawn, surface);
}

}  // namespace tavu
