#pragma once

#include "platform/drive_map.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct BatchPlace;
struct Session;

// A table as the commands name it: "D:0", line 0 of drive D's tabelas.inf.
struct TableSpec {
    char drive = 'C';
    int position = 0;
};
std::optional<TableSpec> parseTableSpec(std::string_view text);

// Makes the table the session's current one, as the chooser would; 0, or the
// exit status after the message naming the cause (2: the drive is not mapped;
// 1: its directory, its catalogue or the catalogue line is missing, or unreadable).
int chooseTable(Session& session, const TableSpec& wanted, std::ostream& err);

// One line on the current table as a confirmed "Pesquisa em Tabela" leaves
// it, then the query, its block and rows printed; false after the message
// that says why it failed.
bool runTableSearchLine(Session& session, const std::string& line, std::ostream& out);

// What a table search prints after its block: the contents of "T<n>.tmp".
void printTableRows(const Session& session, std::int32_t number, std::ostream& out);

// `args` are the words after "table": "--table L:POSITION LINE...". Runs each
// line, in order, as one table search through the work files of the
// session's directory, as a confirmed "Pesquisa em Tabela" would, printing
// the block of `tavu-cli search` and the rows found. Returns the exit status:
// 0 when every search ran, 1 when one failed (its message on `err`), `out`
// could not take the output or the catalogue line is missing, 2 for a usage
// error (a connector other than E or OU included) or an unmapped drive.
int runTableCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                    std::ostream& err);

// tavu-cli table: the same in the run's place.
int runTableSearchCommand(const std::vector<std::string>& args, const BatchPlace& place);

}  // namespace tavu
