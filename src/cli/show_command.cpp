#include "cli/show_command.h"

#include "cli/batch_place.h"
#include "cli/console_ui.h"
#include "cli/locale_text.h"
#include "cli/result_searches.h"
#include "display/document_page.h"
#include "display/document_text.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "shell/start_stop.h"

#include <charconv>
#include <iostream>
#include <optional>

namespace tavu {

namespace {

// After the line that names the problem.
int usageError(std::ostream& err)
{
    err << "usage: tavu-cli [--drive L=DIR]... show --base L:CODE LINE [LINE]... "
           "[--position P | --all] [--marks]\n";
    return 2;
}

struct ShowOptions {
    std::vector<std::string> searchWords;  // --base L:CODE and the lines
    std::optional<std::int32_t> position;
    bool all = false;
    bool marks = false;
};

std::optional<ShowOptions> parseShowOptions(const std::vector<std::string>& args,
                                            std::ostream& err)
{
    ShowOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--marks") {
            options.marks = true;
        } else if (args[i] == "--all") {
            options.all = true;
        } else if (args[i] == "--position") {
            std::int32_t p = 0;
            const std::string value = i + 1 < args.size() ? args[++i] : std::string();
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), p);
            if (ec != std::errc{} || end != value.data() + value.size() || p < 1) {
                err << "tavu-cli: a position is a number from 1, not " << value << "\n";
                return std::nullopt;
            }
            options.position = p;
        } else {
            options.searchWords.push_back(args[i]);
        }
    }
    if (options.all && options.position) {
        err << "tavu-cli: --position and --all exclude each other\n";
        return std::nullopt;
    }
    return options;
}

// Prints the pages asked for of the session's last search.
int printPages(Session& session, const ShowOptions& options, std::ostream& out, std::ostream& err,
               const std::string& open, const std::string& close)
{
    const std::int32_t number = session.app.searchCount;
    auto result = findResult(session, number);  // a search without documents is told
    if (!result || !confirmSearchMedium(session, number, session.app.mainWindow))
        return 1;
    const auto count = static_cast<std::int32_t>(result->numbers.size());
    std::int32_t first = options.position.value_or(1);
    std::int32_t last = options.all ? count : first;
    if (first > count) {
        err << "tavu-cli: search " << number << " found " << count << " documents, none at "
            << first << "\n";
        return 1;
    }
    for (std::int32_t position = first; position <= last; ++position) {
        auto page = documentPage(session, number, position);
        if (!page)
            return 1;
        out << (options.marks ? pageText(*page, "\n", open, close) : pageText(*page, "\n", "", ""));
    }
    return 0;
}

}  // namespace

int runShowCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                   std::ostream& err, const std::string& open, const std::string& close)
{
    auto options = parseShowOptions(args, err);
    if (!options)
        return usageError(err);
    auto searches = parseResultSearches(options->searchWords, false, err);
    if (!searches)
        return usageError(err);

    clearWorkFilesAtStart(session);
    int status = runResultSearches(session, *searches, err);
    if (status == 0)
        status = printPages(session, *options, out, err, open, close);
    return finishRun(session, status, out, err);
}

int runShowInPlace(const std::vector<std::string>& args, const BatchPlace& place)
{
    ConsoleUi ui(std::cerr);
    Session session = place.session(ui);
    const bool edge = textEdgeActive();
    return runShowCommand(args, session, std::cout, std::cerr, edge ? "\xab" : "{",
                          edge ? "\xbb" : "}");
}

}  // namespace tavu
