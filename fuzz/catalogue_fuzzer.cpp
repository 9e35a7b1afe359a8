// bases.inf and tabelas.inf as the choosers list them and load each line,
// and as tavu-cli finds a base in them.
#include "fuzz_medium.h"

#include "cli/search_command.h"
#include "platform/scripted_ui.h"
#include "session/base_catalogue.h"
#include "session/session.h"
#include "session/table_catalogue.h"

#include <sstream>

using namespace tavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("catalogue_fuzzer"));
    medium.load(data, size);
    const DriveMap& drives = medium.drives();
    ScriptedUi ui;
    Session session(ui, drives, medium.workDir());

    const auto listed = listBases(drives, fuzz::fuzzDrive);
    const int bases = listed ? static_cast<int>(listed->size()) : 0;
    for (int position = 0; position <= bases; ++position) {
        showBaseContents(drives, position, fuzz::fuzzDrive);
        loadBaseEntry(session, position, fuzz::fuzzDrive, {});
    }
    std::vector<std::string> tables;
    listTables(tables, drives, fuzz::fuzzDrive);
    for (int position = 0; position <= static_cast<int>(tables.size()); ++position) {
        if (auto entry = readTableLine(drives, position, fuzz::fuzzDrive))
            fuzz::expect(!entry->path.empty() && entry->path.front() == fuzz::fuzzDrive,
                         "a table's path starts with its drive");
        loadTableEntry(session, position, fuzz::fuzzDrive, {});
    }

    std::ostringstream out, err;
    runSearchCommand(SearchKind::Paragraph, {"--base", "D:FUZZ", "AGUA"}, session, out, err);
    return 0;
}
