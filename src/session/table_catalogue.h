#pragma once

#include "platform/drive_map.h"
#include "platform/ui.h"
#include "session/table_entry.h"

#include <optional>
#include <string>
#include <vector>

namespace tavu {

struct Session;

inline constexpr std::size_t tablesLineLimit = 999;

// Adds each description of X:\tavu\lorno\tabelas.inf in file order (empty
// for a line that has none); false (list untouched) when
// the catalogue cannot be opened.
bool listTables(std::vector<std::string>& list, const DriveMap& drives, char drive);

// The catalogue line at `position` as an entry, its path starting with
// `drive`; empty when the catalogue or the line is missing or the line lacks
// one of its four words.
std::optional<TableEntry> readTableLine(const DriveMap& drives, int position, char drive);

// Makes the table at `position` the current table. A catalogue gone since it
// was listed leaves no current table, silently; a line missing or lacking one
// of its words is refused with a message owned by `owner`, leaving the
// current table as it was. True when a table was loaded.
bool loadTableEntry(Session& session, int position, char drive, WindowHandle owner);

}  // namespace tavu
