/*
 * Runs the kit's commands, turning their results into text and an exit status. Both build commands
 * go through describedBuild, which counts the arguments, reads the description and only then
 * builds, so a refused description never reaches the builder. The check command prints the
 * problems checkMedium returns and bases its status on whether there were any.
 */
#include "kit/kit_commands.h"

#include "kit/area_build.h"
#include "kit/json_fields.h"
#include "kit/medium_check.h"
#include "kit/table_build.h"
#include "kit/theme_build.h"

#include <filesystem>

namespace tavu::kit {

namespace {

// Reads the description, then builds; a refusal is one line.
template <class Read, class Build>
int describedBuild(const char* command, const char* usage, const std::vector<std::string>& args,
                   std::ostream& err, Read read, Build build)
{
    if (args.size() != 2) {
        err << "usage: tavu-cli " << usage << "\n";
        return 2;
    }
    try {
        // The inner try covers reading alone and puts the description's file name before the field
        // path. Wrapping it in a lambda lets the result be a const value that is still visible to
        // the build step.
        const auto description = [&] {
            try {
                return read(args[0]);
            } catch (const DescriptionError& e) {
                throw BuildError(args[0] + ": " + e.what());
            }
        }();
        build(description, args[1]);
        return 0;
    } catch (const BuildError& e) {
        err << "tavu-cli " << command << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int runBuildArea(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return describedBuild(
        "build-area", "build-area AREA.json MEDIUM_DIR", args, err,
        [](const std::string& file) { return readAreaDescription(file); },
        [&](const AreaDescription& area, const std::string& medium) {
            buildArea(area, medium, out);
        });
}

int runBuildTable(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return describedBuild(
        "build-table", "build-table TABLE.json MEDIUM_DIR", args, err,
        [](const std::string& file) { return readTableDescription(file); },
        [&](const TableDescription& table, const std::string& medium) {
            buildTable(table, medium, out);
        });
}

int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << "usage: tavu-cli check MEDIUM_DIR\n";
        return 2;
    }
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined gives false instead of
    // throwing, and is reported like an absent one.
    if (!std::filesystem::is_directory(args[0], ec)) {
        err << "tavu-cli check: " << args[0] << ": no such directory\n";
        return 1;
    }
    const auto problems = checkMedium(args[0]);
    for (const auto& p : problems)
        out << p << "\n";
    // The total is printed even for a medium without problems, as "MEDIUM: 0 problems".
    out << args[0] << ": " << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return problems.empty() ? 0 : 1;
}

}  // namespace tavu::kit
