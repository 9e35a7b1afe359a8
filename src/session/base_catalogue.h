#pragma once

#include "platform/drive_map.h"
#include "platform/ui.h"
#include "session/app_state.h"
#include "session/base_entry.h"

#include <optional>
#include <string>
#include <vector>

namespace tavu {

struct Session;

inline constexpr std::size_t basesLineLimit = 299;

// Lines of X:\tavu\lorno\bases.inf as the chooser lists them, in file order:
// code (columns 31-34), one blank, description (columns 1-29, blanks kept; a
// shorter line gives what it has). Nothing when the catalogue cannot be
// opened, so the chooser can disable its list.
std::optional<std::vector<std::string>> listBases(const DriveMap& drives, char drive);

// What the chooser shows of the base at `position`: the first 9 characters of
// each field line, the first word of each following line to the end of the
// descriptor (lines without a word skipped), the coordinates flag. The lists
// stay empty when the line or the descriptor cannot be read.
struct BaseContents {
    std::vector<std::string> fields;
    std::vector<std::string> paragraphs;
    bool hasCoordinates = false;
};
BaseContents showBaseContents(const DriveMap& drives, int position, char drive);

// Makes the base at `position` the current base. A catalogue gone since it was
// listed leaves no current base, silently; a short catalogue line or a missing
// or unreadable descriptor is refused with a message owned by `owner` and
// leaves the current base as it was. True when a base was loaded.
bool loadBaseEntry(Session& session, int position, char drive, WindowHandle owner);

// Reads the descriptor of base `code` on `drive` into a fresh entry. Nothing
// when it is missing or unreadable: a first line without five integers, a
// record length outside 1..32767, a negative count, fewer field lines than
// the field count, or a field outside 1 <= first <= last <= record length.
// paragraphNames always holds paragraphCount names (blank lines are skipped,
// missing names stay empty).
std::optional<BaseEntry> readBaseDescriptor(const DriveMap& drives, char drive,
                                            const std::string& code);

// Releases the current base; nothing to do when none is chosen.
void clearCurrentBase(AppState& app);

}  // namespace tavu
