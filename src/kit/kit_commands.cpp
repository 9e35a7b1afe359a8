#include "kit/kit_commands.h"

#include "kit/area_build.h"
#include "kit/json_fields.h"
#include "kit/theme_build.h"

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

}  // namespace tavu::kit
