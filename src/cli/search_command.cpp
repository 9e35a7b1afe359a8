#include "cli/search_command.h"

#include "cli/console_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"
#include "shell/start_stop.h"
#include "textsearch/field_search.h"
#include "textsearch/paragraph_search.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tavu {

namespace {

constexpr std::size_t lineLimit = commandLineLimit - 1;  // what the dialogs join at most

int usageError(SearchKind kind, std::ostream& err, std::string_view problem)
{
    err << "tavu-cli: " << problem << "\nusage: tavu-cli [--drive L=DIR]... "
        << (kind == SearchKind::Paragraph ? "search" : "fields")
        << " --base L:CODE LINE [LINE]...\n";
    return 2;
}


// Position of the base in the drive's catalogue, as the chooser lists it.
std::optional<int> cataloguePosition(const DriveMap& drives, const BaseSpec& base)
{
    auto lines = listBases(drives, base.drive);
    if (!lines)
        return std::nullopt;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        // Listed as the code, a blank and the description.
        if (line.size() > base.code.size() && line.compare(0, base.code.size(), base.code) == 0 &&
            line[base.code.size()] == ' ')
            return static_cast<int>(i);
    }
    return std::nullopt;
}

int runLines(Session& session, const BaseSpec& wanted, SearchKind kind,
             const std::vector<std::string>& lines, std::ostream& out, std::ostream& err)
{
    if (int status = chooseBase(session, wanted, err))
        return status;
    for (const std::string& line : lines) {
        if (!runSearchLine(session, kind, line, out)) {
            err << "tavu-cli: cannot write the work files in " << session.workDir.string() << "\n";
            return 1;
        }
    }
    return 0;
}

int runInCurrentDirectory(SearchKind kind, const std::vector<std::string>& args,
                          const DriveMap& drives)
{
    ConsoleUi ui(std::cerr);
    Session session(ui, drives, std::filesystem::current_path());
    return runSearchCommand(kind, args, session, std::cout, std::cerr);
}

}  // namespace

bool runSearchLine(Session& session, SearchKind kind, const std::string& line, std::ostream& out)
{
    const std::int32_t number = beginSearch(session.app);
    clearSearchFiles(session);
    if (!writeCommandLine(session, line) ||
        !appendHistory(session, number, session.app.currentBase->directory(), line))
        return false;
    const std::int32_t total = kind == SearchKind::Paragraph ? evaluateParagraphSearch(session)
                                                             : evaluateFieldSearch(session);
    printSearch(session, number, total, out);
    std::error_code ignored;
    std::filesystem::remove(session.workFile(workfile::partials), ignored);
    return true;
}

bool isSearchLine(const std::string& line)
{
    return !line.empty() && line.size() <= lineLimit && line.find_first_of("\r\n") == line.npos;
}

std::optional<BaseSpec> parseBaseSpec(std::string_view text)
{
    if (text.size() < 3 || text[1] != ':' || !std::isalpha(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    return BaseSpec{static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))),
                    std::string(text.substr(2))};
}

int chooseBase(Session& session, const BaseSpec& wanted, std::ostream& err)
{
    auto position = cataloguePosition(session.drives, wanted);
    if (!position) {
        err << "tavu-cli: no base " << wanted.code << " in the catalogue of drive " << wanted.drive
            << "\n";
        return 2;
    }
    if (!loadBaseEntry(session, *position, wanted.drive, session.app.mainWindow))
        return 1;  // the message says why
    return 0;
}

void printSearch(const Session& session, std::int32_t number, std::int32_t total,
                 std::ostream& out)
{
    out << "Pesquisa " << number << '\n';
    for (const PartialItem& item : readPartials(session))
        out << summaryRow(item) << '\n';
    out << "Documentos Recuperados: " << formatCount(total) << '\n';
    if (auto result = readResult(session, number)) {
        const char* separator = "";
        for (std::int32_t document : result->numbers) {
            out << separator << document;
            separator = " ";
        }
    }
    out << '\n';
}

int finishRun(Session& session, int status, std::ostream& out, std::ostream& err)
{
    shutdownSession(session);
    clearWorkFilesAtStart(session);
    if (!out.flush() && status == 0) {
        err << "tavu-cli: cannot write the output\n";
        return 1;
    }
    return status;
}

int runSearchCommand(SearchKind kind, const std::vector<std::string>& args, Session& session,
                     std::ostream& out, std::ostream& err)
{
    if (args.size() < 3 || args[0] != "--base")
        return usageError(kind, err, "a search needs --base L:CODE and at least one line");
    auto wanted = parseBaseSpec(args[1]);
    if (!wanted)
        return usageError(kind, err, "a base is given as L:CODE, not " + args[1]);
    const std::vector<std::string> lines(args.begin() + 2, args.end());
    for (const std::string& line : lines)
        if (!isSearchLine(line))
            return usageError(kind, err, "a search line is one line of 1 to 999 characters");

    clearWorkFilesAtStart(session);
    const int status = runLines(session, *wanted, kind, lines, out, err);
    return finishRun(session, status, out, err);
}

int runParagraphSearchCommand(const std::vector<std::string>& args, const DriveMap& drives)
{
    return runInCurrentDirectory(SearchKind::Paragraph, args, drives);
}

int runFieldSearchCommand(const std::vector<std::string>& args, const DriveMap& drives)
{
    return runInCurrentDirectory(SearchKind::Field, args, drives);
}

}  // namespace tavu
