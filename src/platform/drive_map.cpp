#include "platform/drive_map.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace tavu {

std::string inDirectory(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    if (!path.ends_with('\\'))
        path += '\\';
    path += name;
    return path;
}

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upper(x) == upper(y);
           });
}

// The entry of `dir` named `name`: the exact name when present, else the
// first entry (in name order, so the choice is stable) equal to it without
// regard to case.
std::optional<fs::path> findEntry(const fs::path& dir, const std::string& name)
{
    std::error_code ec;
    fs::path exact = dir / name;
    if (fs::exists(exact, ec))
        return exact;
    std::optional<std::string> best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (sameIgnoringCase(candidate, name) && (!best || candidate < *best))
            best = candidate;
    }
    if (!best)
        return std::nullopt;
    return dir / *best;
}

bool isWithin(const fs::path& dir, const fs::path& path)
{
    auto d = dir.lexically_normal(), c = path.lexically_normal();
    auto [dEnd, cIt] = std::mismatch(d.begin(), d.end(), c.begin(), c.end());
    // A trailing separator leaves an empty last component.
    return dEnd == d.end() || (std::next(dEnd) == d.end() && dEnd->empty());
}

}  // namespace

void DriveMap::add(char letter, fs::path directory)
{
    letter = upper(letter);
    auto same = std::find_if(drives_.begin(), drives_.end(),
                             [letter](const Drive& d) { return d.letter == letter; });
    if (same != drives_.end())
        same->directory = std::move(directory);
    else if (drives_.size() < maxDrives)
        drives_.push_back({letter, std::move(directory)});
}

bool DriveMap::addSpec(std::string_view mapping)
{
    if (mapping.size() < 3 || !std::isalpha(static_cast<unsigned char>(mapping[0])) || mapping[1] != '=')
        return false;
    add(mapping[0], fs::path(std::string(mapping.substr(2))));
    return true;
}

bool DriveMap::addList(std::string_view specs)
{
    bool ok = true;
    while (!specs.empty()) {
        auto comma = specs.find(',');
        auto one = specs.substr(0, comma);
        if (!one.empty())
            ok = addSpec(one) && ok;
        if (comma == std::string_view::npos)
            break;
        specs.remove_prefix(comma + 1);
    }
    return ok;
}

std::vector<char> DriveMap::letters() const
{
    std::vector<char> out;
    for (const auto& d : drives_)
        out.push_back(d.letter);
    return out;
}

std::optional<fs::path> DriveMap::directoryOf(char letter) const
{
    letter = upper(letter);
    for (const auto& d : drives_)
        if (d.letter == letter)
            return d.directory;
    return std::nullopt;
}

char DriveMap::currentDrive(const fs::path& cwd) const
{
    if (drives_.empty())
        return 'C';
    const Drive* best = nullptr;
    std::size_t bestLength = 0;
    std::error_code ec;
    fs::path here = fs::weakly_canonical(cwd, ec);
    if (ec)
        here = cwd;
    for (const auto& d : drives_) {
        fs::path dir = fs::weakly_canonical(d.directory, ec);
        if (ec)
            dir = fs::absolute(d.directory, ec);
        std::size_t length = dir.lexically_normal().string().size();
        if (isWithin(dir, here) && (!best || length > bestLength)) {
            best = &d;
            bestLength = length;
        }
    }
    return best ? best->letter : drives_.front().letter;
}

std::optional<DriveMap::Found> DriveMap::within(const fs::path& root, const fs::path& path,
                                                OpenRefusal& why)
{
    std::error_code ec;
    Found found{fs::canonical(root, ec), {}};
    if (!ec)
        found.path = fs::canonical(path, ec);
    if (ec)
        return std::nullopt;
    if (!isWithin(found.root, found.path)) {
        why = OpenRefusal::OutsideDrive;
        return std::nullopt;
    }
    return found;
}

std::optional<DriveMap::Found> DriveMap::locate(std::string_view tavuPath, OpenRefusal& why) const
{
    why = OpenRefusal::Missing;
    // The system reads a name up to its first NUL: "X\0Y\Z" would be "X".
    if (tavuPath.find('\0') != std::string_view::npos) {
        why = OpenRefusal::BadName;
        return std::nullopt;
    }
    if (tavuPath.size() < 2 || tavuPath[1] != ':')
        return std::nullopt;
    auto root = directoryOf(tavuPath[0]);
    if (!root)
        return std::nullopt;
    std::string_view rest = tavuPath.substr(2);
    if (rest.find("..") == std::string_view::npos) {
        // Most media keep the case their catalogues use: one look settles it.
        std::string native = cp1252ToUtf8(rest);
        std::replace(native.begin(), native.end(), '\\', '/');
        fs::path exact = *root / fs::path(native).relative_path();
        std::error_code ec;
        if (fs::exists(exact, ec))
            return within(*root, exact, why);
    }
    fs::path current = *root;
    while (!rest.empty()) {
        auto sep = rest.find_first_of("\\/");
        std::string_view component = rest.substr(0, sep);
        if (component == "..")
            return std::nullopt;  // a medium path never leaves its drive
        if (!component.empty() && component != ".") {
            auto next = findEntry(current, cp1252ToUtf8(component));
            if (!next)
                return std::nullopt;
            current = std::move(*next);
        }
        if (sep == std::string_view::npos)
            break;
        rest.remove_prefix(sep + 1);
    }
    std::error_code ec;
    if (!fs::exists(current, ec))
        return std::nullopt;
    return within(*root, current, why);
}

std::optional<fs::path> DriveMap::resolve(std::string_view tavuPath) const
{
    OpenRefusal ignored;
    auto found = locate(tavuPath, ignored);
    if (!found)
        return std::nullopt;
    return std::move(found->path);
}

ReadOnlyFile DriveMap::openFile(std::string_view tavuPath) const
{
    OpenRefusal why;
    auto found = locate(tavuPath, why);
    if (!found)
        return ReadOnlyFile(why);
    return ReadOnlyFile::openBeneath(found->root, found->path.lexically_relative(found->root));
}

bool DriveMap::contains(const fs::path& native) const
{
    std::error_code ec;
    const fs::path real = fs::canonical(native, ec);
    return !ec && std::any_of(drives_.begin(), drives_.end(), [&](const Drive& d) {
        std::error_code rootError;
        const fs::path root = fs::canonical(d.directory, rootError);
        return !rootError && isWithin(root, real);
    });
}

StartingDrives startingDrives(const std::vector<std::string>& driveArgs, const char* envDrives,
                              const std::vector<SavedDrive>& saved, const fs::path& demoMedium)
{
    StartingDrives start;
    DriveMap& map = start.map;
    for (const auto& arg : driveArgs)
        map.addSpec(arg);
    if (!map.empty()) {
        start.source = DriveSource::Options;
        return start;
    }
    if (envDrives)
        map.addList(envDrives);
    if (!map.empty()) {
        start.source = DriveSource::Environment;
        return start;
    }
    for (const SavedDrive& drive : saved) {
        std::error_code ec;
        if (fs::is_directory(drive.directory, ec))
            map.add(drive.letter, drive.directory);
        else
            start.leftOut.push_back(std::string(1, drive.letter) + "=" + drive.directory.string());
    }
    if (!map.empty()) {
        start.source = DriveSource::Saved;
        return start;
    }
    std::error_code ec;
    if (!demoMedium.empty() && fs::is_directory(demoMedium, ec)) {
        map.add('D', demoMedium);
        start.source = DriveSource::Demo;
        return start;
    }
    map.add('C', "/");
    start.source = DriveSource::Root;
    return start;
}

}  // namespace tavu
