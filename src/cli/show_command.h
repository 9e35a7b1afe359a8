#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tavu {

struct BatchPlace;
struct Session;

// `args` are the words after "show": "--base L:CODE LINE... [--position P |
// --all] [--marks]". Runs the lines as paragraph searches and prints the
// document at position P (1 when not given) of the last one, or every one of
// them, as the document window shows it: its title line, its fields and its
// text; with --marks every marked place between `open` and `close`. Returns
// the exit status: 0 when it was printed, 1 when the base, the search's
// documents or the output failed (the message says why), 2 for a usage error.
int runShowCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                   std::ostream& err, const std::string& open, const std::string& close);

// tavu-cli show: the same in the run's place, the marks between « and »
// (between { and } with --raw).
int runShowInPlace(const std::vector<std::string>& args, const BatchPlace& place);

}  // namespace tavu
