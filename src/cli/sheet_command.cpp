#include "cli/sheet_command.h"

#include "carto/sheet_code.h"

#include <cstdio>
#include <ostream>

namespace tavu {

int runSheetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << "usage: tavu-cli sheet CODE\n";
        return 2;
    }
    const auto box = decodeSheetCode(sheetCodeAsTyped(args.front()));
    if (!box) {
        err << "Codigo invalido!\n";
        return 1;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%lf %lf %lf %lf\n", box->west, box->south, box->east,
                  box->north);
    out << line;
    return 0;
}

}  // namespace tavu
