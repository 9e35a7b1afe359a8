/*
 * Runs `tavu-cli map`: the parsed words become a MapRequest, the study area is opened, its themes
 * are chosen, and the steps are taken one by one on a MapRun, which holds the map, pixel size,
 * palette and overlays they change. runMapRequest checks palettes and clears work files around
 * runMap, which holds the step loop and ends by calling a `finish` function with the map as the
 * steps left it. runMapCommand finishes by drawing the picture and the recording, while
 * runMapSteps lets another command finish its own way. In the step loop status 1 is remembered and
 * the run goes on, while status 2 stops it.
 */
#include "cli/map_command.h"

#include "carto/spatial_search.h"
#include "cli/catalogue_check.h"
#include "cli/console_ui.h"
#include "cli/locale_text.h"
#include "cli/map_arguments.h"
#include "cli/map_overlay_steps.h"
#include "cli/search_command.h"
#include "cli/spatial_command.h"
#include "cli/table_command.h"
#include "platform/drawing_record.h"
#include "platform/recording_surface.h"
#include "session/session.h"
#include "shell/start_stop.h"
#include "studyarea/drawing_pass.h"
#include "studyarea/image_theme_choice.h"
#include "studyarea/map_legend.h"
#include "studyarea/map_readout.h"
#include "studyarea/map_session.h"
#include "studyarea/palette_file.h"
#include "studyarea/study_area_catalogue.h"
#include "studyarea/theme_choice.h"
#include "studyarea/theme_priority.h"
#include "studyarea/theme_renderers.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <optional>
#include <system_error>

namespace tavu {

namespace {

constexpr const char* areaCaption = "Area de Estudo";

// Returns the exit status 2 itself, so a caller can report the problem and leave in one statement.
int usageError(std::ostream& err, std::string_view problem)
{
    err << "tavu-cli: " << problem
        << "\nusage: tavu-cli [--drive L=DIR]... map --area L:POSITION [--size WxH] [--dpi N]\n"
           "         [--themes I,J,...] [--bands c:B | --bands r:R,G,B]\n"
           "         [--base L:CODE | --table L:POSITION] [STEP]...\n"
           "         [--png OUT.png] [--record OUT.txt]\n"
           "       STEP: zoom X0 Y0 X1 Y1 | pan X0 Y0 X1 Y1 | out | back | total | resize W H\n"
           "             | scale N | frame | clip | priority I P | palette NAME | readout X Y\n"
           "             | rectangle base|table X0 Y0 X1 Y1 | search L:CODE LINE\n"
           "             | fields L:CODE LINE | table L:POSITION LINE | show N | hide N\n"
           "             | current N P | pick X Y [CHOICE] | grid g|m NS EW | grid off\n"
           "             | legend OUT.png\n";
    return 2;
}

// The switches are characters, with 'S' for on. Anything other than 'S' counts as off, so the
// first toggle of such a value gives 'S' and the next gives 'N'.
char toggled(char on)
{
    return on == 'S' ? 'N' : 'S';
}

// The open map of one run, taking the steps as the map window would.
class MapRun {
public:
    // The parameter `map` is moved into map_, and overlays_ is then bound to the member map_, not
    // to the emptied parameter. Because of that reference a MapRun has to stay where it was built:
    // in a copied or moved one, overlays_ would still point at the map of the old object.
    MapRun(Session& session, MapSession map, PixelMapping pixels, MapPictures* pictures,
           std::ostream& out, std::ostream& err)
        : session_(session), map_(std::move(map)), pixels_(pixels), pictures_(pictures),
          symbols_(symbolLibraryCandidates(session.configDirs)), out_(out), err_(err),
          overlays_(session, map_, out, err)
    {
        // What setUpView loads; without gsmap.pal the surface keeps the system palette.
        if (auto palette = readPalette(session_.configFile(defaultPaletteName)))
            palette_ = *palette;
    }

    // Hands out the live map, not a copy: theme choosing changes its area through this, and a
    // `finish` function sees the state the last step left.
    MapSession& map() { return map_; }
    const OverlaySlots& searches() const { return overlays_.overlays().searches; }

    void printView() { out_ << viewLine(map_.view) << '\n'; }

    // 0, or the run's exit status when the step failed.
    int step(const MapStep& step)
    {
        const auto& n = step.numbers;
        // Overlay kinds are taken out first, so the switch below holds just the steps that change
        // the view, the area or the palette, or that write something at once. A new kind has to be
        // added either to MapOverlaySteps::handles or to this switch, or it ends in the default
        // and does nothing.
        if (MapOverlaySteps::handles(step.kind))
            return overlays_.run(step, pixels_);
        switch (step.kind) {
        case MapStep::Kind::Zoom: map_.view.zoomToBox(point(n[0], n[1]), point(n[2], n[3])); break;
        case MapStep::Kind::Pan: map_.view.panView(point(n[0], n[1]), point(n[2], n[3])); break;
        case MapStep::Kind::Out: map_.view.zoomOut(); break;
        case MapStep::Kind::Back: map_.view.back(); break;
        case MapStep::Kind::Total: map_.view.total(); break;
        case MapStep::Kind::Resize:
            // The size is stored before client() is asked for it, and it stays for the rest of the
            // run. After `resize 500 400`, later points, scratch surfaces and the PNG all use 500
            // by 400 pixels instead of the size from the command line.
            pixels_.width = int(n[0]);
            pixels_.height = int(n[1]);
            map_.view.refit(pixels_.client());
            break;
        case MapStep::Kind::Scale:
            // Text that gives no scale leaves the view as it was. The step still returns 0 and its
            // view line is printed.
            if (auto denominator = scaleFromField(step.text))
                map_.view.setScaleDenominator(*denominator);
            break;
        case MapStep::Kind::Frame: map_.area.frameOn = toggled(map_.area.frameOn); break;
        case MapStep::Kind::Clip: map_.area.clipOn = toggled(map_.area.clipOn); break;
        case MapStep::Kind::Priority: return prioritise(std::size_t(n[0]), step.text);
        case MapStep::Kind::Palette:
            // The preview loaded it; a file it could not read leaves the colours.
            if (auto palette = readPalette(session_.configFile(step.text)))
                palette_ = *palette;
            // The name is stored whether or not the file could be read, so after a failed read it
            // can differ from the colours held in palette_.
            map_.paletteName = step.text;
            break;
        case MapStep::Kind::Readout:
            out_ << readoutAt(map_, point(n[0], n[1])) << '\n';
            break;
        case MapStep::Kind::Rectangle:
            // The rectangle reaches the search through the work files, so it has to be written
            // before the search starts. The search's own status then becomes the status of the
            // step.
            if (!writeSearchRectangle(session_, map_, point(n[0], n[1]), point(n[2], n[3]))) {
                err_ << "tavu-cli: cannot write the work files in " << shownPath(session_.workDir)
                     << "\n";
                return 1;
            }
            return runSearchOnWrittenBox(session_, step.searchKind, out_);
        case MapStep::Kind::Legend: return writeLegend(step.text);
        default:
            break;
        }
        return 0;
    }

    // The pass on a surface of the client: origin at its bottom-left corner,
    // the map's palette realised; then the repaint that follows it.
    bool draw(DrawSurface& surface, Ui& ui)
    {
        // Device y counts down from the top while the map's y goes up, so the bottom edge is at
        // the full height: for a client 800 pixels high the origin is (0, 800).
        surface.setOrigin({0, pixels_.height});
        surface.setPalette(palette_);
        MapThemeDrawer drawer(session_.drives, ui, session_.app.mainWindow, symbols_);
        const bool drawn =
            drawStudyArea(ui, session_.app.mainWindow, session_.drives, map_, surface, drawer);
        // Called even when the pass failed, with the result passed on, because the grid is
        // repainted in either case and the overlays only after a pass that drew.
        overlays_.paint(drawn, surface);
        return drawn;
    }

    const PixelMapping& pixels() const { return pixels_; }

private:
    // Uses the pixel size of the moment, so the same pixel pair can mean another map point after a
    // resize step.
    ExactLogicalPoint point(double x, double y) const { return pixels_.toLogical(x, y); }

    int writeLegend(const std::string& file)
    {
        // This pass is drawn on a surface that is dropped afterwards. It is run for what it leaves
        // in symbols_, which the legend reads below; the quiet Ui keeps its messages from being
        // given here as well as by the real pass.
        QuietUi quiet;
        RecordingSurface pass = scratchSurface(pixels_);
        draw(pass, quiet);
        // The image height depends on the line height, which can only be measured on a surface. A
        // 1 by 1 picture at the same dpi is made for the measuring, then the lines are counted,
        // and only then is the real image made at its full height.
        const LegendMetrics metrics =
            legendMetricsOf(pictures_->makeLegend(1, 1, pixels_.dpi)->surface());
        const std::int32_t lines = countMapLegendLines(map_, session_.drives, metrics.lineHeight);
        auto picture = pictures_->makeLegend(
            pixels_.width, legendImageHeight(lines, metrics.lineHeight), pixels_.dpi);
        drawMapLegend(picture->surface(), map_, session_.drives, symbols_, palette_, metrics,
                      pixels_.width);
        if (picture->writePng(file))
            return 0;
        err_ << "tavu-cli: cannot write " << file << "\n";
        return 1;
    }

    // "Prioriza Temas": the line selected, the priority typed, "Aplique", "OK".
    int prioritise(std::size_t position, const std::string& typed)
    {
        // The position counts within the chosen themes, not the dictionary, and so is checked
        // here, when the choice has been made. With three chosen themes 0 to 2 are accepted and 3
        // ends the run with status 2.
        if (position >= map_.area.chosenThemes.size()) {
            err_ << "tavu-cli: no chosen theme at position " << position << "\n";
            return 2;
        }
        PriorityForm form(map_.area.chosenThemes);
        form.select(position);
        form.typePriority(typed);
        form.apply();
        form.confirm();
        return 0;
    }

    Session& session_;
    MapSession map_;
    PixelMapping pixels_;
    // Null when the caller draws no pictures. Only a legend step uses it, and runMapRequest turns
    // such a step away before a MapRun is built.
    MapPictures* pictures_;
    SymbolLibrary symbols_;
    // The colours of each pass and of the legend. It starts as the system palette and is replaced
    // by the default palette file or by a palette step, if the file can be read.
    Palette palette_ = systemPalette();
    std::ostream& out_;
    std::ostream& err_;
    // Declared last because it is built from map_, out_ and err_: members are initialised in the
    // order of declaration, whatever the order in the constructor.
    MapOverlaySteps overlays_;
};

// Line POSITION of the catalogue, opened as "OK" of "Area de Estudo" opens it.
std::optional<MapSession> openArea(Session& session, const TableSpec& where, std::ostream& err)
{
    const auto names = listStudyAreas(session.drives, where.drive);
    // Positions start at 0, so a catalogue of five areas takes 0 to 4. A catalogue that cannot be
    // listed gives the same message as a position past its end.
    if (!names || std::size_t(where.position) >= names->size()) {
        err << "tavu-cli: no study area at line " << where.position << " of "
            << studyAreaCatalogue(where.drive) << "\n";
        return std::nullopt;
    }
    auto area = readStudyArea(session.ui, session.app.mainWindow, session.drives, where.position,
                              where.drive);
    if (!area)
        return std::nullopt;  // the message says why
    return openMapSession(std::move(*area), session.ui, session.app.mainWindow, areaCaption);
}

// The image dialogs answered from --bands; without it they are cancelled.
class BandsAsker : public ImageCompositionAsker {
public:
    // Keeps a reference to the request's answer, so the request has to outlive the asker.
    explicit BandsAsker(const std::optional<BandAnswer>& answer) : answer_(answer) {}
    std::optional<char> askKind() override
    {
        return answer_ ? std::optional(answer_->kind) : std::nullopt;
    }
    std::optional<int> askGreyBand(const std::vector<std::string>&) override
    {
        // A grey image uses the first number alone; the other two keep their defaults and are not
        // looked at.
        return answer_ ? std::optional(answer_->bands[0]) : std::nullopt;
    }
    std::optional<std::array<int, 3>> askColourBands(const std::vector<std::string>&) override
    {
        return answer_ ? std::optional(answer_->bands) : std::nullopt;
    }

private:
    const std::optional<BandAnswer>& answer_;
};

// "Temas" with the given lines selected; 0 or the exit status.
int chooseListedThemes(Session& session, StudyArea& area, const std::vector<int>& positions,
                       const std::optional<BandAnswer>& bands, std::ostream& err)
{
    // Without --themes the dictionary is not read at all, so an area that has none can still be
    // opened and drawn.
    if (positions.empty())
        return 0;
    const auto names = listThemes(session.drives, area);
    if (!names) {
        err << "tavu-cli: the study area " << area.name << " has no theme dictionary\n";
        return 1;
    }
    // Every position is checked before the first theme is chosen, so a wrong one leaves the area
    // as it was read.
    for (int position : positions)
        if (std::size_t(position) >= names->size()) {
            err << "tavu-cli: no theme at line " << position << " of the dictionary of "
                << area.name << "\n";
            return 2;
        }
    BandsAsker asker(bands);
    chooseThemes(session.ui, session.app.mainWindow, session.drives, area, positions,
                 [&](Theme& theme) {
                     return composeImageTheme(theme, session.ui, session.app.mainWindow,
                                              session.drives, area, asker);
                 });
    return 0;
}

// The drawing pass once per surface asked for; the first pass speaks, the
// others meet the same answers silently.
int drawOutputs(MapRun& run, const MapRequest& request, Session& session, MapPictures* pictures,
                std::ostream& err)
{
    QuietUi quiet;
    Ui* ui = &session.ui;
    int status = 0;
    // A file that cannot be written sets status 1 but does not return, so the other output is
    // still tried.
    const auto cannotWrite = [&](const std::filesystem::path& file) {
        err << "tavu-cli: cannot write " << shownPath(file) << "\n";
        status = 1;
    };
    if (request.png) {
        auto picture = pictures->make(run.pixels());
        if (!run.draw(picture->surface(), *ui))
            status = 1;
        // From here on a second pass is silent, since this one has already given the messages.
        ui = &quiet;
        // The picture is written even when the pass returned false; the status already tells of
        // the failure.
        if (!picture->writePng(*request.png))
            cannotWrite(*request.png);
    }
    // With --png alone one pass runs, with both outputs two, and with neither still one, so that
    // the messages are given. In that last case the recording is dropped unwritten.
    if (request.record || !request.png) {
        RecordingSurface surface = scratchSurface(run.pixels());
        if (!run.draw(surface, *ui))
            status = 1;
        if (request.record && !writeText(*request.record, drawingRecord(surface)))
            cannotWrite(*request.record);
    }
    return status;
}

// The map opened and every step taken, then `finish` with the map as the
// steps left it.
int runMap(const MapRequest& request, Session& session, MapPictures* pictures, std::ostream& out,
           std::ostream& err, const std::function<int(MapRun&)>& finish)
{
    const char drive = request.area.drive;
    // Checked before the area is opened, so that a catalogue problem is reported with its own text
    // and exit status rather than as a missing line.
    if (auto problem = catalogueProblem(session.drives, drive, studyAreaCatalogue(drive))) {
        err << "tavu-cli: " << problem->text << "\n";
        return problem->status;
    }
    auto map = openArea(session, request.area, err);
    if (!map)
        return 1;
    const PixelMapping pixels{request.width, request.height, double(request.dpi)};
    if (!map->setUpView(pixels.client()))
        return 1;
    // The map now belongs to the run and the local `map` is emptied, so everything below goes
    // through run.map(). The view has to be set up before this move, because the first view line
    // and the steps need a current view.
    MapRun run(session, std::move(*map), pixels, pictures, out, err);
    // The themes come before the steps because a priority step picks from the chosen ones.
    if (int status =
            chooseListedThemes(session, run.map().area, request.themes, request.bands, err))
        return status;
    run.printView();
    int status = 0;
    for (const MapStep& step : request.steps) {
        const int failed = run.step(step);
        // If three steps give 0, 1 and 0, all three run, each prints its view line, `finish` is
        // called and the run ends with at least 1. A step that gives 2 leaves here at once,
        // without a view line and without any output.
        if (failed == 2)
            return failed;
        status = std::max(status, failed);
        run.printView();
    }
    return std::max(status, finish(run));
}

// The run around the map: palettes checked, work files cleared, the base or
// table chosen, the map, then the run's end.
int runMapRequest(const MapRequest& request, Session& session, MapPictures* pictures,
                  std::ostream& out, std::ostream& err, const std::function<int(MapRun&)>& finish)
{
    // Both loops run before the work files are cleared, so a command line refused here leaves the
    // files of the previous run in place.
    for (const MapStep& step : request.steps)
        if (step.kind == MapStep::Kind::Legend && !pictures)
            return usageError(err, "this tavu-cli draws no pictures: legend cannot be given");
    const auto palettes = listPaletteFiles(session.configDirs);
    for (const MapStep& step : request.steps)
        if (step.kind == MapStep::Kind::Palette && !std::ranges::count(palettes, step.text)) {
            // Names the folders that were looked in, joined as "A or B" when there are two.
            std::string where;
            for (const auto& dir : session.configDirs)
                where += (where.empty() ? "" : " or ") + shownPath(dir);
            return usageError(err, "no palette " + step.text + " in " + where);
        }

    clearWorkFilesAtStart(session);
    // A table is taken before a base if the request holds both. A failed choice skips the map but
    // not the clearing up below.
    int status = request.table  ? chooseTable(session, *request.table, err)
                 : request.base ? chooseBase(session, *request.base, err)
                                : 0;
    if (status == 0)
        status = runMap(request, session, pictures, out, err, finish);
    // The rectangle file is removed whether the run succeeded or failed, so that no later search
    // finds a box left over from this map.
    session.removeWorkFile(workfile::searchBox);
    return finishRun(session, status, out, err);
}

}  // namespace

// Binary mode keeps line ends as they are in `text` on every platform. The stream is closed before
// it is tested, because a full disk may show only when the buffer is flushed. An existing file is
// replaced.
bool writeText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return bool(out);
}

// The window has six decimals and the scale up to ten significant digits without trailing zeros,
// so a scale of 25000 is printed as 25000. snprintf keeps the text within the buffer.
std::string viewLine(const MapView& view)
{
    const ViewEntry& v = view.current();
    char line[200];
    std::snprintf(line, sizeof line, "view %.6f %.6f %.6f %.6f %.10g", v.drawn.xmin, v.drawn.ymin,
                  v.drawn.xmax, v.drawn.ymax, v.scale);
    return line;
}

int runMapCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                  std::ostream& err, MapPictures* pictures)
{
    const MapArguments parsed = parseMapArguments(args);
    if (!parsed.request)
        return usageError(err, parsed.problem);
    // A reference into `parsed`, which lives until this function returns. The lambda below
    // captures it and is called before then.
    const MapRequest& request = *parsed.request;
    if (request.png && !pictures)
        return usageError(err, "this tavu-cli draws no pictures: --png cannot be given");
    return runMapRequest(request, session, pictures, out, err, [&](MapRun& run) {
        return drawOutputs(run, request, session, pictures, err);
    });
}


// Passes no pictures, so a legend step is refused here as a command-line error. `finish` gets
// references into the run, which are valid only during the call.
int runMapSteps(const MapRequest& request, Session& session, std::ostream& out,
                std::ostream& err,
                const std::function<int(MapSession&, const OverlaySlots&)>& finish)
{
    return runMapRequest(request, session, nullptr, out, err,
                         [&](MapRun& run) { return finish(run.map(), run.searches()); });
}

}  // namespace tavu
