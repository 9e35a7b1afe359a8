#pragma once

#include "cli/search_command.h"
#include "cli/table_command.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tavu {

struct Session;

// What show and export search before they write: paragraph lines on a base
// ("--base L:CODE") or table lines on a table ("--table L:POSITION").
struct ResultSearches {
    std::optional<BaseSpec> base;
    std::optional<TableSpec> table;
    std::vector<std::string> lines;  // as the dialog takes them
};

// "--base L:CODE" or "--table L:POSITION" (the table only when `tables`),
// then the lines; the lines are checked as the search commands check them.
// Nothing, after the usage message's first line on `err`, when the words
// are not that.
std::optional<ResultSearches> parseResultSearches(const std::vector<std::string>& words,
                                                  bool tables, std::ostream& err);

// Chooses the base or the table and runs every line as the next search,
// printing nothing; the last one's number is the session's search count.
// 0, or the exit status after the message that says why.
int runResultSearches(Session& session, const ResultSearches& searches, std::ostream& err);

}  // namespace tavu
