#pragma once

#include "platform/drive_map.h"
#include "platform/installation.h"
#include "platform/ui.h"
#include "session/app_state.h"
#include "session/drive_list.h"
#include "session/result_window_opener.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tavu {

class MapLink;

// The earlier searches read from the history, rebuilt each time a list is filled.
struct SearchHistory {
    static constexpr std::size_t capacity = 20;
    struct Entry {
        std::string code;  // last four characters of the search's directory
        std::int32_t number = 0;
    };
    std::vector<Entry> entries;
    int listed = 0;  // entries of the current base
};

// What a result's check of the medium found missing, for the request to insert it.
struct MediumRequest {
    char kind = 'T';
    std::string name;  // base code, or the table's database file
};

// What a floor above keeps open from one search to the next (the current
// base's index), owned by the session.
class KeptOpen {
public:
    virtual ~KeptOpen() = default;
};

// One run of the program: created by main() (and afresh by each test).
struct Session {
    Session(Ui& ui, DriveMap drives, std::filesystem::path workDir)
        : ui(ui),
          drives(std::move(drives)),
          workDir(std::move(workDir)),
          currentDirectory(this->workDir),
          configDirs{this->workDir}
    {
    }

    // Work files live in the work directory, by their bare names.
    std::filesystem::path workFile(std::string_view name) const { return workDir / name; }
    // A work file gone; one that was never written is no error.
    void removeWorkFile(std::string_view name) const
    {
        std::error_code ignored;
        std::filesystem::remove(workFile(name), ignored);
    }
    // The palettes and the symbol library, by their bare names: the first
    // directory's that exists.
    std::filesystem::path configFile(std::string_view name) const
    {
        return findConfigFile(configDirs, name);
    }

    // Opens the result window of a search, once the windows' side is there.
    void openResultWindow(std::int32_t searchNumber)
    {
        if (resultWindowOpener)
            resultWindowOpener->openResultWindow(searchNumber);
    }

    void showResultPosition(std::int32_t searchNumber, std::int32_t position)
    {
        if (resultWindowOpener)
            resultWindowOpener->showResultPosition(searchNumber, position);
    }

    Ui& ui;
    DriveMap drives;
    // Where the program's own files lie (empty in a test).
    Installation installation;
    // Where the drives came from at start, and the saved ones left out then.
    DriveSource driveSource = DriveSource::Options;
    std::vector<std::string> drivesLeftOut;
    std::filesystem::path workDir;
    // The directory the program started in; the choosers start on the drive
    // that holds it. The work directory in a test.
    std::filesystem::path currentDirectory;
    // Where the palettes and the symbol library are looked for, in order: the
    // user's configuration directory and the program's data directory when
    // started by main(), the work directory alone in a test.
    std::vector<std::filesystem::path> configDirs;
    AppState app;
    SearchHistory history;
    DriveList baseChooserDrives;
    DriveList tableChooserDrives;
    DriveList studyAreaChooserDrives;
    MediumRequest mediumRequest;
    MapLink* mapLink = nullptr;  // set while a map window exists
    ResultWindowOpener* resultWindowOpener = nullptr;  // set by the main window
    int openImageWindows = 0;  // image windows holding a picture, at most ten
    int openAnnotationWindows = 0;  // at most five
    std::unique_ptr<KeptOpen> openedBase;  // the index of the base searched last
};

}  // namespace tavu
