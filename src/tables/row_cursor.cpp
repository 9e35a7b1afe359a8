#include "tables/row_cursor.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>

namespace tavu {

namespace {

void setAttribute(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value)
{
    SQLSetStmtAttr(statement, attribute, value, 0);
}

}  // namespace

RowCursor::RowCursor(OdbcStatement& statement, const std::vector<ColumnInfo>& columns,
                     Reading wanted)
    : statement_(statement), columns_(columns)
{
    if (wanted == Reading::Block && bindBlock())
        reading_ = Reading::Block;
}

RowCursor::~RowCursor()
{
    if (reading_ == Reading::Block)
        unbind();
}

bool RowCursor::bindBlock()
{
    const SQLHSTMT h = statement_.handle();
    if (!statement_.isOpen() || columns_.empty())
        return false;
    const std::size_t perRow = columns_.size() * (columnTextRoom + sizeof(SQLLEN));
    SQLULEN rows = std::max<std::size_t>(1, blockFetchBytes / perRow);
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE,
                                      reinterpret_cast<SQLPOINTER>(rows), 0)))
        return false;
    // The driver may have taken fewer.
    if (!SQL_SUCCEEDED(SQLGetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, &rows, 0, nullptr)) || rows == 0) {
        setAttribute(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN{1}));
        return false;
    }
    rowsPerFetch_ = rows;
    text_.reset(new char[columns_.size() * rowsPerFetch_ * columnTextRoom]);
    lengths_.reset(new SQLLEN[columns_.size() * rowsPerFetch_]);
    status_.reset(new SQLUSMALLINT[rowsPerFetch_]);
    setAttribute(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN));
    setAttribute(h, SQL_ATTR_ROW_STATUS_PTR, status_.get());
    setAttribute(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_);
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (!SQL_SUCCEEDED(SQLBindCol(h, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR,
                                      text_.get() + c * rowsPerFetch_ * columnTextRoom,
                                      static_cast<SQLLEN>(columnTextRoom),
                                      lengths_.get() + c * rowsPerFetch_))) {
            unbind();
            return false;
        }
    return true;
}

void RowCursor::unbind()
{
    const SQLHSTMT h = statement_.handle();
    SQLFreeStmt(h, SQL_UNBIND);
    setAttribute(h, SQL_ATTR_ROW_STATUS_PTR, nullptr);
    setAttribute(h, SQL_ATTR_ROWS_FETCHED_PTR, nullptr);
    setAttribute(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN{1}));
}

RowCursor::Step RowCursor::nextPerValue(std::vector<std::string>& values)
{
    const SQLRETURN fetched = statement_.fetch();
    if (fetched == SQL_NO_DATA)
        return Step::End;
    if (!SQL_SUCCEEDED(fetched))
        return Step::Failed;
    values.resize(columns_.size());
    bool failed = false;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        values[c] = getColumnText(statement_, static_cast<int>(c + 1), columns_[c].type, failed);
        if (failed)
            return Step::Failed;
    }
    return Step::Row;
}

RowCursor::Step RowCursor::fetchBlock()
{
    fetched_ = 0;
    row_ = 0;
    const SQLRETURN result = statement_.fetch();
    if (result == SQL_NO_DATA) {
        ended_ = true;
        return Step::End;
    }
    if (!SQL_SUCCEEDED(result))
        return Step::Failed;
    return fetched_ > 0 ? Step::Row : Step::End;
}

RowCursor::Step RowCursor::next(std::vector<std::string>& values)
{
    if (reading_ == Reading::PerValue)
        return nextPerValue(values);
    if (ended_)
        return Step::End;
    if (row_ >= fetched_) {
        const Step step = fetchBlock();
        if (step != Step::Row)
            return step;
    }
    const SQLULEN r = row_++;
    const SQLUSMALLINT status = status_[r];
    if (status == SQL_ROW_NOROW) {
        ended_ = true;
        return Step::End;
    }
    if (status == SQL_ROW_ERROR)
        return Step::Failed;
    values.resize(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const SQLLEN length = lengths_[c * rowsPerFetch_ + r];
        const char* text = text_.get() + (c * rowsPerFetch_ + r) * columnTextRoom;
        // A longer value, or one of unknown length, fills the buffer but for
        // its terminating zero, as SQLGetData leaves it.
        const std::size_t held = length >= 0 ? std::min<std::size_t>(static_cast<std::size_t>(length),
                                                                     columnTextRoom - 1)
                                             : columnTextRoom - 1;
        formatColumnText(values[c], isCharacterType(columns_[c].type),
                         length == SQL_NULL_DATA ? nullptr : text, strnlen(text, held));
    }
    return Step::Row;
}

}  // namespace tavu
