#pragma once

#include <ostream>
#include <string>
#include <vector>

// The kit's commands of tavu-cli; `args` are the words after the command's
// name. Exit status 0 when done, 1 with one line on `err` when refused, 2 on
// a usage error.
namespace tavu::kit {

// build-area AREA.json MEDIUM_DIR
int runBuildArea(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// build-table TABLE.json MEDIUM_DIR
int runBuildTable(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// check MEDIUM_DIR: one line a problem on `out`, status 1 when there is any.
int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tavu::kit
