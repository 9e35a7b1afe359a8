#pragma once

#include "tables/column_info.h"
#include "tables/odbc_statement.h"

#include <sql.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tavu {

// Rows of about this many bytes of bound buffers come in one fetch.
inline constexpr std::size_t blockFetchBytes = 256 * 1024;

// The rows of an executed statement, each as the values the table result file
// holds (getColumnText's texts). Where the driver takes a block cursor, every
// column is bound to a buffer as large as getColumnText's and many rows come
// in one fetch, so a longer value is cut where SQLGetData cuts it. Otherwise,
// or when asked, every value is read with SQLGetData, one call each. Both
// give the same texts. Construct it after the statement is executed; it
// leaves the statement unbound with one row per fetch.
class RowCursor {
public:
    enum class Reading { Block, PerValue };
    enum class Step { Row, End, Failed };

    RowCursor(OdbcStatement& statement, const std::vector<ColumnInfo>& columns,
              Reading wanted = Reading::Block);
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    Reading reading() const { return reading_; }
    // The next row into `values` (one per column); Failed when the driver
    // reported an error fetching it or reading one of its values.
    Step next(std::vector<std::string>& values);

private:
    bool bindBlock();
    void unbind();
    Step nextPerValue(std::vector<std::string>& values);
    Step fetchBlock();

    OdbcStatement& statement_;
    const std::vector<ColumnInfo>& columns_;
    Reading reading_ = Reading::PerValue;
    std::size_t rowsPerFetch_ = 1;
    std::unique_ptr<char[]> text_;        // column after column, rowsPerFetch_ values each
    std::unique_ptr<SQLLEN[]> lengths_;   // the same order
    std::unique_ptr<SQLUSMALLINT[]> status_;
    SQLULEN fetched_ = 0;  // rows of the last fetch
    SQLULEN row_ = 0;      // the next of them to hand out
    bool ended_ = false;
};

}  // namespace tavu
