#include "cli/catalogue_check.h"

#include "cli/locale_text.h"

#include <system_error>

namespace tavu {

std::optional<BatchRefusal> catalogueProblem(const DriveMap& drives, char drive,
                                             const std::string& catalogue)
{
    const std::string letter(1, drive);
    const auto directory = drives.directoryOf(drive);
    if (!directory)
        return BatchRefusal{2, "drive " + letter + " is not mapped (give --drive " + letter +
                                   "=DIR or TAVU_DRIVES)"};
    std::error_code ec;
    if (!std::filesystem::is_directory(*directory, ec))
        return BatchRefusal{1, "drive " + letter + " is mapped to " + shownPath(*directory) +
                                   ", which is not a directory"};
    // Opened as every medium file is: a directory or a link out of the drive
    // in its place is no catalogue either.
    if (!drives.openFile(catalogue).isOpen())
        return BatchRefusal{1, "no catalogue " + catalogue + " on drive " + letter + " (" +
                                   shownPath(*directory) + ")"};
    return std::nullopt;
}

}  // namespace tavu
