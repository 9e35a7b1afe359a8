/*
 * Runs `tavu-cli plot`: its own options are picked out of the command line, the remaining words go
 * to the map parser, and runMapSteps opens the map and takes the steps before plot() prints one
 * page to a PDF. The plot dialog is replaced by PlotQuestion objects, which exchange page data and
 * answer with plotPage through the scale file. If a recording is asked for, the page is plotted a
 * second time on a recording surface, with the first answer replayed and the messages silenced.
 */
#include "cli/plot_command.h"

#include "cli/console_ui.h"
#include "cli/map_arguments.h"
#include "cli/map_command.h"
#include "cli/locale_text.h"
#include "platform/drawing_record.h"
#include "platform/recording_surface.h"
#include "plot/page_drawer.h"
#include "plot/plot_form.h"
#include "plot/plot_page.h"
#include "session/session.h"

#include <ostream>
#include <system_error>

namespace tavu {

namespace {

// The scale and title stay empty when not given, which is different from an empty text: only a
// given one is typed into the form.
struct PlotRequest {
    MapRequest map;
    std::filesystem::path pdf;
    PlotPaper paper;
    std::optional<std::string> scale;  // typed as into the denominator field
    std::optional<std::string> title;  // Windows-1252
    bool identifiers = false;
};

int usageError(std::ostream& err, std::string_view problem)
{
    err << "tavu-cli: " << problem
        << "\nusage: tavu-cli [--drive L=DIR]... plot --area L:POSITION [--themes I,J,...]\n"
           "         [STEP]... --pdf OUT.pdf [--page A4|A3|Letter] [--landscape] [--scale N]\n"
           "         [--title TEXT] [--identifiers] [--record OUT.txt]\n"
           "       STEP as for tavu-cli map\n";
    return 2;
}

// The plot's own words come out wherever they stand; the rest is the map's.
std::optional<PlotRequest> parsePlotArguments(const std::vector<std::string>& args,
                                              std::string& problem)
{
    PlotRequest request;
    std::vector<std::string> mapWords;
    std::optional<std::filesystem::path> pdf;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Only words with the two dashes are the plot's own. `--scale 5000` sets the page's
        // denominator, while `scale 5000` passes through as a map step that changes the view.
        const bool valued = word == "--pdf" || word == "--page" || word == "--scale" ||
                            word == "--title";
        // Tested before any value is read, so the ++i in the branches below cannot run past the
        // last word.
        if (valued && i + 1 == args.size()) {
            problem = word + " needs a value";
            return std::nullopt;
        }
        if (word == "--pdf")
            pdf = args[++i];
        else if (word == "--page") {
            request.paper.size = args[++i];
            if (request.paper.size != "A4" && request.paper.size != "A3" &&
                request.paper.size != "Letter") {
                problem = "--page takes A4, A3 or Letter, not " + request.paper.size;
                return std::nullopt;
            }
        } else if (word == "--scale")
            request.scale = args[++i];
        else if (word == "--title")
            request.title = typedText(args[++i]);  // as the dialog's field gives it
        else if (word == "--landscape")
            request.paper.landscape = true;
        else if (word == "--identifiers")
            request.identifiers = true;
        else if (word == "--png") {
            // Refused here because the map parser knows --png and would accept it, though a plot
            // draws no such picture.
            problem = "a plot writes --pdf, not --png";
            return std::nullopt;
        } else
            mapWords.push_back(word);
    }
    // The leftover words keep their order, which matters for the steps. With `--pdf a.pdf out
    // --landscape back` the map parser sees `out back`.
    MapArguments map = parseMapArguments(mapWords);
    if (!map.request) {
        problem = map.problem;
        return std::nullopt;
    }
    if (!pdf) {
        problem = "a plot needs --pdf OUT.pdf";
        return std::nullopt;
    }
    request.map = std::move(*map.request);
    request.pdf = *pdf;
    return request;
}

// "Plotagem" answered from the command line: the title checked and typed,
// the identifiers checked, the denominator typed (or the minimum kept), "Ok".
class TypedAnswers final : public PlotQuestion {
public:
    // Holds references only, so the request and the Ui have to outlive the plotting.
    TypedAnswers(const PlotRequest& request, Ui& ui) : request_(request), ui_(ui) {}

    bool ask(const std::filesystem::path& scaleFile) override
    {
        // The page data are read from the same file the confirmed answer goes to. A file that
        // cannot be read or understood ends the question as not confirmed.
        const auto text = readScaleFile(scaleFile);
        const auto data = text ? parsePageData(*text) : std::nullopt;
        if (!data)
            return false;
        PlotForm form(*data);
        // The title is ticked before it is typed, as a user of the dialog would do it.
        if (request_.title) {
            form.checkTitle(true);
            form.typeTitle(*request_.title);
        }
        form.checkIdentifiers(request_.identifiers);
        if (request_.scale)
            form.typeDenominator(*request_.scale);
        return confirmPlotForm(form, ui_, {}, scaleFile) == PlotForm::Outcome::Confirmed;
    }

private:
    const PlotRequest& request_;
    Ui& ui_;
};

// The same answer again, for the recording of the page.
class WrittenAnswer final : public PlotQuestion {
public:
    explicit WrittenAnswer(std::string answer) : answer_(std::move(answer)) {}
    bool ask(const std::filesystem::path& scaleFile) override
    {
        // Writes the stored answer over whatever the file holds, without reading the page data, so
        // the replay cannot come to another answer than the first plot did.
        return writeScaleFile(scaleFile, answer_);
    }

private:
    std::string answer_;
};

// Keeps the answer the user's question wrote, for the recording.
class KeptAnswer final : public PlotQuestion {
public:
    explicit KeptAnswer(PlotQuestion& question) : question_(question) {}
    bool ask(const std::filesystem::path& scaleFile) override
    {
        if (!question_.ask(scaleFile))
            return false;
        // Read back at once, while the file still holds this answer; the replay writes to the same
        // file later. An answer that cannot be read back is kept as an empty text.
        answer = readScaleFile(scaleFile).value_or("");
        return true;
    }
    std::string answer;

private:
    PlotQuestion& question_;
};

// Returns 0 when the page, and the recording if one was asked for, came out, and 1 otherwise. The
// map and the searches are used as the steps left them.
int plot(const PlotRequest& request, Session& session, MapSession& map,
         const OverlaySlots& searches, std::ostream& out, std::ostream& err,
         PdfPrinters& printers)
{
    PrinterDrawer drawer(session, session.app.mainWindow);
    TypedAnswers typed(request, session.ui);
    // Wraps the typed answers so that the text they lead to is still at hand after the page is
    // done. It refers to `typed`, which therefore has to be declared first.
    KeptAnswer kept(typed);
    const PagePlot plot{session.ui, session.app.mainWindow, session.drives, map,
                        session.workFile(scaleFileName), kept, drawer, searches};
    PageOutcome outcome;
    SurfaceSetup page;
    const auto job = printers.open(request.pdf, request.paper);
    const bool printed = printDocument(
        *job, 1,
        [&](DrawSurface& printer) {
            // The printer is at hand only inside this callback, so its mode, resolution and size
            // are copied out for the recording, which then lays out the page to the same measures.
            page = {printer.mode(), printer.dotsPerInchX(), printer.dotsPerInchY(),
                    printer.deviceWidth(), printer.deviceHeight(), false};
            outcome = plotPage(printer, plot);
        },
        session.ui, session.app.mainWindow);
    if (!printed)
        return 1;
    // The minimum is printed even when no page was plotted, except when the medium was missing.
    if (outcome.kind != PageOutcome::Kind::NoMedium)
        out << "minimum " << outcome.minimum << "\n";
    if (outcome.kind != PageOutcome::Kind::Plotted) {
        // The error code keeps remove from throwing when the file is not there; the status is 1 in
        // either case.
        std::error_code ignored;  // a page without the map is no plot
        std::filesystem::remove(request.pdf, ignored);
        return 1;
    }
    out << "scale " << outcome.layout.denominator << "\n";
    if (!request.map.record)
        return 0;
    // The same page again where nobody hears its messages: the results read
    // the same work files through a session that speaks to no one.
    QuietUi quiet;
    // Shares the drives, work folder, configuration folders and main window of the real session
    // and differs in its Ui, so the second pass reads the same files but shows nothing.
    Session hushed(quiet, session.drives, session.workDir);
    hushed.configDirs = session.configDirs;
    hushed.app.mainWindow = session.app.mainWindow;
    WrittenAnswer again(kept.answer);
    PrinterDrawer silent(hushed, session.app.mainWindow);
    const PagePlot replay{quiet, session.app.mainWindow, session.drives, map,
                          session.workFile(scaleFileName), again, silent, searches};
    RecordingSurface recording(page);
    plotPage(recording, replay);
    // A recording that cannot be written gives status 1, but the finished PDF stays.
    if (!writeText(*request.map.record, drawingRecord(recording))) {
        err << "tavu-cli: cannot write " << request.map.record->string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int runPlotCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                   std::ostream& err, PdfPrinters& printers)
{
    std::string problem;
    const auto request = parsePlotArguments(args, problem);
    if (!request)
        return usageError(err, problem);
    // The plot is still made after a step that failed with status 1, and the run then ends with at
    // least 1. After a status 2 the lambda is not called and no PDF is opened.
    return runMapSteps(request->map, session, out, err,
                       [&](MapSession& map, const OverlaySlots& searches) {
                           return plot(*request, session, map, searches, out, err, printers);
                       });
}

}  // namespace tavu
