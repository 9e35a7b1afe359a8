#pragma once

#include "platform/read_only_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// `name` inside `directory`, both in the program's path form: a "\" between
// them unless the directory already ends in one.
std::string inDirectory(std::string_view directory, std::string_view name);

// Drive letters of the program's own path form ("E:\tavu\lorno\GEOL\GEOL.dsc")
// mapped onto native directories.
class DriveMap {
public:
    static constexpr std::size_t maxDrives = 25;

    // "E=/media/cdrom"; false when the text is not a letter, '=' and a directory.
    bool addSpec(std::string_view mapping);
    void add(char letter, std::filesystem::path directory);
    // "E=/a,F=/b", as TAVU_DRIVES holds it.
    bool addList(std::string_view specs);

    bool empty() const { return drives_.empty(); }
    // Mapped letters in the order they were given (upper case, at most 25).
    std::vector<char> letters() const;
    std::optional<std::filesystem::path> directoryOf(char letter) const;
    // The letter whose directory holds `cwd` (longest match), else the first.
    char currentDrive(const std::filesystem::path& cwd) const;

    // Native path, symbolic links resolved, of an existing file or directory
    // named in the program's form; every component is matched without regard
    // to letter case. Nothing for a name holding a NUL or leading out of its
    // drive's directory, through ".." or a symbolic link.
    std::optional<std::filesystem::path> resolve(std::string_view tavuPath) const;
    bool exists(std::string_view tavuPath) const { return resolve(tavuPath).has_value(); }
    // The one way a medium file is opened: resolved as above, then opened
    // component by component without following a link, a regular file only.
    ReadOnlyFile openFile(std::string_view tavuPath) const;
    // Whether a native path, links resolved, lies inside a mapped directory.
    bool contains(const std::filesystem::path& native) const;

private:
    struct Drive {
        char letter;
        std::filesystem::path directory;
    };
    struct Found {
        std::filesystem::path root;  // the drive's directory, links resolved
        std::filesystem::path path;  // inside it, links resolved
    };
    std::optional<Found> locate(std::string_view tavuPath, OpenRefusal& why) const;
    // `path`, found from the drive's directory `root`, with both their links
    // resolved; nothing when it lies outside.
    static std::optional<Found> within(const std::filesystem::path& root,
                                       const std::filesystem::path& path, OpenRefusal& why);
    std::vector<Drive> drives_;
};

// One letter of a saved mapping, as the settings hold it.
struct SavedDrive {
    char letter;
    std::filesystem::path directory;
};

// Where the map a program starts with came from.
enum class DriveSource { Options, Environment, Saved, Demo, Root };

struct StartingDrives {
    DriveMap map;
    DriveSource source = DriveSource::Root;
    // Saved drives left out because their directory is gone ("E=/media/cd").
    std::vector<std::string> leftOut;
};

// The map a program starts with, from the first of these that names a
// drive: every --drive given, TAVU_DRIVES, the saved mapping (its drives
// whose directory exists), drive D on the demo medium (when there is one),
// else C=/.
StartingDrives startingDrives(const std::vector<std::string>& driveArgs, const char* envDrives,
                              const std::vector<SavedDrive>& saved,
                              const std::filesystem::path& demoMedium);

}  // namespace tavu
