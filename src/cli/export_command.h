#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tavu {

struct BatchPlace;
struct Session;

// `args` are the words after "export": "--base L:CODE LINE... --as FORM OUT"
// or "--table L:POSITION LINE... --as FORM OUT", FORM one of text, table,
// coordinates and csv. Runs the lines as paragraph or table searches and
// writes the last one's result into OUT as "Salva" of its result window
// writes it (text, table and coordinates in Windows-1252, CSV in UTF-8).
// Returns the exit status: 0 when OUT was written, 1 when the base or table,
// its coordinates or OUT failed (the message says why), 2 for a usage error.
int runExportCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                     std::ostream& err);

// tavu-cli export: the same in the run's place; the lines come through the
// text edge, OUT is a file name as given.
int runExportInPlace(const std::vector<std::string>& args, const BatchPlace& place);

}  // namespace tavu
