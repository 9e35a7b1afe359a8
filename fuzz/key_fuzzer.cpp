// A table's .key and .pky as the table search maps rows to records and as
// the table window's coordinates listing names each record's key. The first
// part holds key values as the result file would (one a line).
#include "fuzz_medium.h"

#include "carto/coordinate_files.h"
#include "display/table_rows.h"
#include "display/table_view.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "tables/key_lookup.h"

#include <algorithm>

using namespace tavu;

namespace {

constexpr const char* directory = "D:\\tavu\\lorno\\TABU";
constexpr const char* table = "CIDADES";
constexpr int textTypeCode = 1;
constexpr int integerTypeCode = 4;
constexpr std::int32_t recordLimit = 2000;  // records compared, at most

ReadOnlyFile open(const DriveMap& drives, const char* extension)
{
    return drives.openFile(tableFile(directory, table, extension));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("key_fuzzer"));
    const auto parts = medium.load(data, size);
    const DriveMap& drives = medium.drives();

    const KeyFiles keys(open(drives, ".pky"), open(drives, ".key"));
    const std::int32_t records = std::min(keys.count() + 1, recordLimit);
    {
        BinaryReader pky(open(drives, ".pky"));
        BinaryReader key(open(drives, ".key"));
        for (std::int32_t record = -1; record <= records; ++record) {
            const auto inMemory = keys.keyOf(record);
            const auto fromFiles = keyOfRecord(pky, key, record);
            fuzz::expect(inMemory.has_value() == fromFiles.has_value() &&
                             (!inMemory || *inMemory == *fromFiles),
                         "keyOf reads as keyOfRecord");
            fuzz::expect(!inMemory || inMemory->size() <= 98, "keys of at most 98 characters");
        }
    }
    for (const std::string& value : fuzz::partLines(parts[0], 4))
        for (int type : {textTypeCode, integerTypeCode}) {
            const std::int32_t record = recordOfKey(keys, value, type);
            // Text keys found line by line are numbered by their .key line.
            fuzz::expect(record == -1 || record >= 1, "a record from 1 or none");
        }

    ScriptedUi ui;
    Session session(ui, drives, medium.workDir());
    std::vector<std::int32_t> found;
    for (std::int32_t record = 1; record <= records; ++record)
        found.push_back(record);
    TableView view;
    view.searchNumber = beginSearch(session.app);
    view.directory = directory;
    view.tableName = table;
    appendResult(session, view.searchNumber, 'R', directory, "cidades.db", table, found);
    ui.chooseNext((medium.workDir() / "coordenadas.txt").string());
    // The coordinates export reads no rows.
    TableRows rows(medium.workDir() / "T1.tmp", records);
    saveTableCoordinates(session, view, rows, {});
    return 0;
}
