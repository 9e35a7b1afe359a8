// A base's .pnt and .cor as a spatial search of tavu-cli and the
// coordinates export read them. The first part holds rectangles, one per
// line: west, south, east and north in degrees.
#include "fuzz_medium.h"

#include "cli/search_command.h"
#include "cli/spatial_command.h"
#include "carto/spatial_search.h"
#include "display/exports.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/session.h"

#include <sstream>

using namespace tavu;

namespace {

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("coordinate_fuzzer"));
    const auto parts = medium.load(data, size);
    ScriptedUi ui;
    Session session(ui, medium.drives(), medium.workDir());

    std::ostringstream out, err;
    for (const std::string& line : fuzz::partLines(parts[0], 3)) {
        std::vector<std::string> args{"--base", "D:FUZZ"};
        for (std::string& word : words(line))
            args.push_back(std::move(word));
        runSpatialCommand(args, session, out, err);
    }

    // The whole world, then every found document's geometry listed.
    if (chooseBase(session, {fuzz::fuzzDrive, fuzz::fuzzBaseCode}, err) != 0)
        return 0;
    const std::int32_t number = beginSearch(session.app);
    if (!writeSearchBox(session, {-180, -90, 180, 90}) || !runSpatialSearch(session, 'T'))
        return 0;
    ui.chooseNext((medium.workDir() / "coordenadas.txt").string());
    exportCoordinates(session, number, {});
    return 0;
}
