#include "cli/search_command.h"

#include "cli/batch_place.h"
#include "cli/catalogue_check.h"
#include "cli/console_ui.h"
#include "cli/locale_text.h"
#include "platform/text_reader.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/base_entry.h"
#include "session/session.h"
#include "shell/start_stop.h"
#include "textsearch/command_items.h"
#include "textsearch/field_search.h"
#include "textsearch/paragraph_search.h"
#include "textsearch/scratch_lists.h"

#include <algorithm>
#include <cctype>
#include <charconv>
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

// The words of a line as the evaluators split it, each with its place in the line.
std::vector<std::pair<std::size_t, std::size_t>> wordSpans(std::string_view line)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t at = 0; at < line.size();) {
        if (isBlank(line[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        spans.emplace_back(at, end - at);
        at = end;
    }
    return spans;
}

// A line as the dialogs would have made it of the same typing: in a
// paragraph line every word but a paragraph limit (#NAME#) and an earlier
// search ([n]) goes through the operand field; in a field line every value
// (the third word of a condition) does.
std::string asTheDialogTakesIt(SearchKind kind, const std::string& line)
{
    std::string result = line;
    const auto spans = wordSpans(line);
    std::vector<std::size_t> operands;
    for (std::size_t i = 0; i < spans.size();) {
        const auto word = std::string_view(line).substr(spans[i].first, spans[i].second);
        if (kind == SearchKind::Paragraph) {
            if (!word.starts_with('#') && !word.starts_with('['))
                operands.push_back(i);
            ++i;
        } else if (word == "E" || word == "OU" || word.starts_with('[')) {
            ++i;
        } else {
            if (i + 2 < spans.size())
                operands.push_back(i + 2);
            i += 3;
        }
    }
    // A ligature folds into two letters, so the words are replaced from the
    // back and the places in front of them still hold.
    for (auto i = operands.rbegin(); i != operands.rend(); ++i) {
        const auto [at, size] = spans[*i];
        const std::string word = line.substr(at, size);
        result.replace(at, size, kind == SearchKind::Paragraph ? paragraphOperand(word).text
                                                               : fieldOperand(word));
    }
    return result;
}

std::optional<Connective> connectiveOf(std::string_view word)
{
    if (word == "E")
        return Connective::And;
    if (word == "OU")
        return Connective::Or;
    return std::nullopt;
}

// What "Pesquisa em Paragrafos" says of the line when it is built there item
// by item: its operator box set to each connective before the operand after
// it, "Adicionar" pressed on an empty field for a connective at the end.
Refusal paragraphDialogRefusal(const std::vector<std::string>& words)
{
    ParagraphCommandLine items;
    Connective pending = Connective::And;
    for (std::size_t i = 0; i < words.size(); ++i) {
        Refusal refusal;
        if (auto connective = connectiveOf(words[i])) {
            pending = *connective;
            // Its refusal of the empty field leaves the operator in the
            // line, which "OK" then refuses.
            if (i + 1 == words.size())
                (void)items.addWord({}, pending);
        } else if (auto number = earlierSearchNumber(words[i])) {
            refusal = items.addEarlierSearch(number, pending);
        } else {
            WordOperand operand;
            if (words[i] == "NAO" && i + 1 < words.size()) {
                operand.negated = true;
                ++i;
            }
            operand.word = words[i];
            if (operand.word.size() > 1 && operand.word.ends_with('$')) {
                operand.substring = true;
                operand.word.pop_back();
            }
            if (i + 1 < words.size() && words[i + 1].size() > 2 && words[i + 1].starts_with('#') &&
                words[i + 1].ends_with('#')) {
                operand.limited = true;
                ++i;
                operand.paragraph = words[i].substr(1, words[i].size() - 2);
            }
            refusal = items.addWord(operand, pending);
        }
        if (refusal)
            return refusal;
    }
    return items.checkComplete();
}

// What "Campo Formatado" says of the line built there: its "E" and "OU"
// buttons, each condition added with its operator button.
Refusal fieldDialogRefusal(const std::vector<std::string>& words)
{
    FieldCommandLine items;
    for (std::size_t i = 0; i < words.size();) {
        Refusal refusal;
        if (auto connective = connectiveOf(words[i])) {
            refusal = items.addConnective(*connective);
            ++i;
        } else if (auto number = earlierSearchNumber(words[i])) {
            refusal = items.addEarlierSearch(number);
            ++i;
        } else {
            const auto& operators = fieldOperators();
            const std::string op = i + 1 < words.size() ? words[i + 1] : std::string();
            auto found = std::ranges::find_if(
                operators, [&](const FieldOperatorText& text) { return op == text.button; });
            if (found == operators.end() || i + 2 >= words.size())
                return std::nullopt;  // no button makes it: the evaluator's to judge
            refusal = items.addCondition(words[i], found->op, words[i + 2]);
            i += 3;
        }
        if (refusal)
            return refusal;
    }
    return items.checkComplete();
}

// What the dialog of `kind` refuses of the line, with its own message.
Refusal dialogRefusal(SearchKind kind, const std::string& line)
{
    std::vector<std::string> words;
    for (const auto& [at, size] : wordSpans(line))
        words.push_back(line.substr(at, size));
    return kind == SearchKind::Paragraph ? paragraphDialogRefusal(words)
                                         : fieldDialogRefusal(words);
}

// Told as the dialog tells it.
void tellRefusal(const Warning& refusal, std::ostream& err)
{
    err << refusal.caption << ": " << refusal.text << "\n";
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
            err << "tavu-cli: cannot write the work files in " << shownPath(session.workDir)
                << "\n";
            return 1;
        }
    }
    return 0;
}

int runInPlace(SearchKind kind, const std::vector<std::string>& args, const BatchPlace& place)
{
    ConsoleUi ui(std::cerr);
    Session session = place.session(ui);
    return runSearchCommand(kind, args, session, std::cout, std::cerr);
}

}  // namespace

std::optional<std::string> lineAsTheDialogTakesIt(SearchKind kind, const std::string& typed,
                                                  std::ostream& err)
{
    std::string line = asTheDialogTakesIt(kind, typed);
    if (auto refusal = dialogRefusal(kind, line)) {
        tellRefusal(*refusal, err);
        return std::nullopt;
    }
    return line;
}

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
    session.removeWorkFile(workfile::partials);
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
    if (auto problem = catalogueProblem(session.drives, wanted.drive,
                                         catalogueDirectory(wanted.drive) + "bases.inf")) {
        err << "tavu-cli: " << problem->text << "\n";
        return problem->status;
    }
    auto position = cataloguePosition(session.drives, wanted);
    if (!position) {
        err << "tavu-cli: no base " << wanted.code << " in the catalogue of drive " << wanted.drive
            << "\n";
        return 1;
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
    std::vector<std::string> lines;
    for (auto line = args.begin() + 2; line != args.end(); ++line) {
        std::string typed = asTheDialogTakesIt(kind, *line);
        if (!isSearchLine(typed))
            return usageError(kind, err, "a search line is one line of 1 to 999 characters");
        if (auto refusal = dialogRefusal(kind, typed)) {
            tellRefusal(*refusal, err);
            return 2;  // nothing runs, as for any usage error
        }
        lines.push_back(std::move(typed));
    }

    clearWorkFilesAtStart(session);
    const int status = runLines(session, *wanted, kind, lines, out, err);
    return finishRun(session, status, out, err);
}

int runParagraphSearchCommand(const std::vector<std::string>& args, const BatchPlace& place)
{
    return runInPlace(SearchKind::Paragraph, args, place);
}

int runFieldSearchCommand(const std::vector<std::string>& args, const BatchPlace& place)
{
    return runInPlace(SearchKind::Field, args, place);
}

}  // namespace tavu
