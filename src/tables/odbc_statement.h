#pragma once

#include "tables/column_info.h"

#include <sql.h>

#include <optional>
#include <string>
#include <vector>

namespace tavu {

class OdbcConnection;

inline constexpr std::size_t columnTextRoom = 300;  // a value is at most 299 characters

// A statement on an open connection, freed when it goes.
class OdbcStatement {
public:
    explicit OdbcStatement(const OdbcConnection& connection);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    bool isOpen() const { return statement_ != SQL_NULL_HSTMT; }
    SQLHSTMT handle() const { return statement_; }
    SQLRETURN execute(const std::string& sql);
    SQLRETURN fetch();
    void closeCursor();

private:
    SQLHSTMT statement_ = SQL_NULL_HSTMT;
};

// One value of the current row as the table result file holds it: a
// character column's value in double quotes, "" when it is null or cannot be
// read; another column's bare value, "NULO" then. At most 299 characters,
// line ends and carriage returns turned into blanks. `failed` is set when the
// driver reported an error.
std::string getColumnText(OdbcStatement& statement, int column, int typeCode, bool& failed);

// The text of one value as getColumnText gives it, from `length` bytes read
// as text; a null `text` for a null value. Into `out`, whose memory is kept.
void formatColumnText(std::string& out, bool character, const char* text, std::size_t length);

// The table's columns in the driver's order; nothing when the driver cannot
// list them or lists none (no such table).
std::optional<std::vector<ColumnInfo>> listColumns(const OdbcConnection& connection,
                                                   const std::string& table);

}  // namespace tavu
