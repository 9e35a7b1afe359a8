#pragma once

#include "platform/drive_map.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tavu {

struct BatchPlace;
struct Session;

// `args` are the words after "spatial": "--base L:CODE WEST SOUTH EAST NORTH"
// (decimal degrees, taken as given, as the coordinates dialog does) or
// "--base L:CODE --sheet CODE" (its first 12 characters in capitals, as the
// sheet-code dialog takes them). Writes fcoord.tmp and runs the spatial search
// on base CODE of drive L as one search of a fresh run in the session's
// directory, printing what `tavu-cli search` prints for a search. With
// "--table L:POSITION" in place of "--base" the search is on that table of
// drive L's catalogue, its rows selected and printed after the block. Returns the
// exit status: 0 when the search ran (with a table's rows, every one
// selected); 1 for an invalid sheet code, coordinate files that cannot be
// read, work files or output that cannot be written or a table whose rows
// cannot be selected or a missing base or table; 2 for a usage error or an
// unmapped drive.
int runSpatialCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                      std::ostream& err);

// The spatial search on the rectangle already in fcoord.tmp, for the current
// base ('T') or table ('R'), as the next search of the run: its block printed
// as above, a table's rows after it. 0, or 1 when it could not run or a
// table's rows could not be selected (the message says why).
int runSearchOnWrittenBox(Session& session, char kind, std::ostream& out);

// tavu-cli spatial: the same in the run's place, messages on the error stream.
int runSpatialSearchCommand(const std::vector<std::string>& args, const BatchPlace& place);

}  // namespace tavu
