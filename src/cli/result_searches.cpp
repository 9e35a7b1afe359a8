#include "cli/result_searches.h"

#include "cli/console_ui.h"
#include "cli/locale_text.h"
#include "session/session.h"
#include "tables/table_sql.h"

#include <ostream>

namespace tavu {

std::optional<ResultSearches> parseResultSearches(const std::vector<std::string>& words,
                                                  bool tables, std::ostream& err)
{
    ResultSearches searches;
    if (words.size() < 3 || (words[0] != "--base" && !(tables && words[0] == "--table"))) {
        err << "tavu-cli: " << (tables ? "--base L:CODE or --table L:POSITION" : "--base L:CODE")
            << " and at least one line are needed\n";
        return std::nullopt;
    }
    if (words[0] == "--base") {
        searches.base = parseBaseSpec(words[1]);
        if (!searches.base) {
            err << "tavu-cli: a base is given as L:CODE, not " << words[1] << "\n";
            return std::nullopt;
        }
    } else {
        searches.table = parseTableSpec(words[1]);
        if (!searches.table) {
            err << "tavu-cli: a table is given as L:POSITION, not " << words[1] << "\n";
            return std::nullopt;
        }
    }
    for (auto word = words.begin() + 2; word != words.end(); ++word) {
        std::optional<std::string> line = *word;
        if (searches.base)
            line = lineAsTheDialogTakesIt(SearchKind::Paragraph, *word, err);
        else if (auto connector = unknownConnector(*word)) {
            err << "tavu-cli: conditions are joined by E or OU, not " << *connector << "\n";
            line.reset();
        }
        if (!line)
            return std::nullopt;
        if (!isSearchLine(*line)) {
            err << "tavu-cli: a search line is one line of 1 to 999 characters\n";
            return std::nullopt;
        }
        searches.lines.push_back(std::move(*line));
    }
    return searches;
}

int runResultSearches(Session& session, const ResultSearches& searches, std::ostream& err)
{
    NullStream quiet;
    if (searches.base) {
        if (int status = chooseBase(session, *searches.base, err))
            return status;
        for (const std::string& line : searches.lines)
            if (!runSearchLine(session, SearchKind::Paragraph, line, quiet.stream)) {
                err << "tavu-cli: cannot write the work files in " << shownPath(session.workDir)
                    << "\n";
                return 1;
            }
        return 0;
    }
    if (int status = chooseTable(session, *searches.table, err))
        return status;
    for (const std::string& line : searches.lines)
        if (!runTableSearchLine(session, line, quiet.stream, err))
            return 1;
    return 0;
}

}  // namespace tavu
