#pragma once

#include "platform/ui.h"
#include "tables/column_info.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavu {

struct Session;
class OdbcConnection;

inline constexpr const char* tableSearchCaption = "Pesquisa em Tabela";

// The current table's columns; nothing after the warning owned by `owner`
// when the driver cannot list them.
std::optional<std::vector<ColumnInfo>> listTableColumns(Session& session,
                                                        const OdbcConnection& connection,
                                                        WindowHandle owner);

// The table search once its dialog is confirmed: runs the SQL of pesq.atu on
// the connected current table, writes every row to "T<n>.tmp", maps each to
// its record through the table's key files and stores the result (kind 'R')
// with its partial count as search `app.searchCount`. The count for the
// summary; nothing after the message box that says why.
std::optional<std::int32_t> runTableQuery(Session& session, const OdbcConnection& connection,
                                          const std::vector<ColumnInfo>& columns);

// After a spatial search of the current table (search `number`): the rows
// of its records, queried by key in batches of ten, into "T<n>.tmp". False
// after the message that says why when not every row could be selected: the
// table cannot be connected or listed, a found record has no key in the key
// files, a query fails or a row cannot be read or written.
bool selectRowsForSearch(Session& session, std::int32_t number);

}  // namespace tavu
