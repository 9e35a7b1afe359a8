#include "tables/odbc_statement.h"

#include "tables/odbc_connection.h"

#include <sqlext.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace tavu {

namespace {

constexpr SQLLEN columnNameRoom = 129;

}  // namespace

OdbcStatement::OdbcStatement(const OdbcConnection& connection)
{
    if (connection.handle() == SQL_NULL_HDBC ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), &statement_)))
        statement_ = SQL_NULL_HSTMT;
}

OdbcStatement::~OdbcStatement()
{
    if (statement_ != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, statement_);
}

SQLRETURN OdbcStatement::execute(const std::string& sql)
{
    if (!isOpen())
        return SQL_ERROR;
    std::string text = sql;
    return SQLExecDirect(statement_, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
}

SQLRETURN OdbcStatement::fetch()
{
    return isOpen() ? SQLFetch(statement_) : SQL_ERROR;
}

void OdbcStatement::closeCursor()
{
    if (isOpen())
        SQLFreeStmt(statement_, SQL_CLOSE);
}

std::string getColumnText(OdbcStatement& statement, int column, int typeCode, bool& failed)
{
    const bool character = isCharacterType(typeCode);
    std::array<char, columnTextRoom> buffer{};
    SQLLEN indicator = 0;
    const SQLRETURN result =
        SQLGetData(statement.handle(), static_cast<SQLUSMALLINT>(column), SQL_C_CHAR,
                   buffer.data(), static_cast<SQLLEN>(buffer.size()), &indicator);
    if (result == SQL_ERROR || result == SQL_INVALID_HANDLE)
        failed = true;
    std::string value;
    if (!SQL_SUCCEEDED(result) || indicator == SQL_NULL_DATA) {
        formatColumnText(value, character, nullptr, 0);
    } else {
        buffer.back() = '\0';
        formatColumnText(value, character, buffer.data(), std::strlen(buffer.data()));
    }
    return value;
}

void formatColumnText(std::string& out, bool character, const char* text, std::size_t length)
{
    if (!text) {
        out = character ? "\"\"" : "NULO";
        return;
    }
    out.clear();
    if (character)
        out += '"';
    const std::size_t start = out.size();
    out.append(text, length);
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '\n', ' ');
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '\r', ' ');
    if (character)
        out += '"';
}

std::optional<std::vector<ColumnInfo>> listColumns(const OdbcConnection& connection,
                                                   const std::string& table)
{
    OdbcStatement statement(connection);
    std::string name = table;
    if (!statement.isOpen() ||
        !SQL_SUCCEEDED(SQLColumns(statement.handle(), nullptr, 0, nullptr, 0,
                                  reinterpret_cast<SQLCHAR*>(name.data()), SQL_NTS, nullptr, 0)))
        return std::nullopt;

    std::array<char, columnNameRoom> columnName{};
    SQLSMALLINT type = 0;
    SQLSMALLINT decimals = 0;
    SQLLEN nameLength = 0;
    SQLLEN typeLength = 0;
    SQLLEN decimalsLength = 0;
    SQLHSTMT h = statement.handle();
    SQLBindCol(h, 4, SQL_C_CHAR, columnName.data(), columnNameRoom, &nameLength);
    SQLBindCol(h, 5, SQL_C_SSHORT, &type, 0, &typeLength);
    SQLBindCol(h, 9, SQL_C_SSHORT, &decimals, 0, &decimalsLength);
    std::vector<ColumnInfo> columns;
    while (SQL_SUCCEEDED(statement.fetch())) {
        const int digits = decimalsLength == SQL_NULL_DATA ? 0 : decimals;
        columns.push_back({columnName.data(), type, digits});
    }
    statement.closeCursor();
    // No column at all: no such table in the file.
    if (columns.empty())
        return std::nullopt;
    return columns;
}

}  // namespace tavu
