#include "medium/sqlite_table_writer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <system_error>

namespace tavu::medium {

namespace {

enum class Storage { Integer, Real, Text };

// SQLite's own affinity rules, in their order; NUMERIC columns (DATE,
// DECIMAL) get their values as text, as written.
Storage storageOf(std::string_view type)
{
    std::string upper(type);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    auto holds = [&](std::string_view part) { return upper.find(part) != std::string::npos; };
    if (holds("INT"))
        return Storage::Integer;
    if (holds("CHAR") || holds("CLOB") || holds("TEXT"))
        return Storage::Text;
    if (holds("REAL") || holds("FLOA") || holds("DOUB"))
        return Storage::Real;
    return Storage::Text;
}

bool plainType(std::string_view type)
{
    return !type.empty() && std::all_of(type.begin(), type.end(), [](unsigned char c) {
        return std::isalnum(c) || c == ' ' || c == '(' || c == ')' || c == ',';
    });
}

std::string sqlName(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

bool checkColumns(const SqlTable& table, std::string& error)
{
    if (table.name.empty() || table.columns.empty()) {
        error = "a table needs a name and at least one column";
        return false;
    }
    for (const SqlColumn& column : table.columns) {
        if (column.name.empty()) {
            error = "a column of " + table.name + " has no name";
            return false;
        }
        if (!plainType(column.type)) {
            error = "column " + column.name + ": \"" + column.type + "\" is not an SQL type";
            return false;
        }
    }
    return true;
}

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class TableInserter {
public:
    TableInserter(const SqlTable& table, std::string& error) : table_(table), error_(error)
    {
        for (const SqlColumn& column : table.columns)
            storage_.push_back(storageOf(column.type));
    }

    bool write(const std::filesystem::path& file)
    {
        sqlite3* db = nullptr;
        const int opened = sqlite3_open_v2(file.c_str(), &db,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(db);
        if (opened != SQLITE_OK)
            return failed("cannot create " + file.string());
        // A fresh file that is removed on any failure needs no journal.
        return exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN") &&
               exec(createStatement()) && insertRows() && exec("COMMIT");
    }

private:
    bool failed(const std::string& what)
    {
        error_ = what;
        if (db_)
            error_ += std::string(": ") + sqlite3_errmsg(db_.get());
        return false;
    }

    bool exec(const std::string& sql)
    {
        return sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ||
               failed("SQLite refused \"" + sql + "\"");
    }

    std::string createStatement() const
    {
        std::string sql = "CREATE TABLE " + sqlName(table_.name) + " (";
        for (std::size_t c = 0; c < table_.columns.size(); ++c)
            sql += (c ? ", " : "") + sqlName(table_.columns[c].name) + " " + table_.columns[c].type;
        return sql + ")";
    }

    std::string insertStatement() const
    {
        std::string sql = "INSERT INTO " + sqlName(table_.name) + " VALUES (";
        for (std::size_t c = 0; c < table_.columns.size(); ++c)
            sql += c ? ", ?" : "?";
        return sql + ")";
    }

    bool insertRows()
    {
        sqlite3_stmt* statement = nullptr;
        const int prepared =
            sqlite3_prepare_v2(db_.get(), insertStatement().c_str(), -1, &statement, nullptr);
        Statement insert(statement);
        if (prepared != SQLITE_OK)
            return failed("cannot prepare the insertion into " + table_.name);
        for (std::size_t r = 0; r < table_.rows.size(); ++r) {
            const SqlRow& row = table_.rows[r];
            if (row.size() != table_.columns.size()) {
                error_ = "row " + std::to_string(r + 1) + " has " + std::to_string(row.size()) +
                         " values for " + std::to_string(table_.columns.size()) + " columns";
                return false;
            }
            for (std::size_t c = 0; c < row.size(); ++c)
                if (!bind(insert.get(), c, row[c], r))
                    return false;
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                return failed("cannot insert row " + std::to_string(r + 1));
            sqlite3_reset(insert.get());
        }
        return true;
    }

    bool bind(sqlite3_stmt* insert, std::size_t c, const std::optional<std::string>& value,
              std::size_t r)
    {
        const int slot = static_cast<int>(c) + 1;
        int bound = SQLITE_OK;
        if (!value) {
            bound = sqlite3_bind_null(insert, slot);
        } else if (storage_[c] == Storage::Integer) {
            std::int64_t number = 0;
            if (!parse(*value, number))
                return notNumber(r, c, "an integer");
            bound = sqlite3_bind_int64(insert, slot, number);
        } else if (storage_[c] == Storage::Real) {
            double number = 0;
            if (!parse(*value, number) || !std::isfinite(number))
                return notNumber(r, c, "a number");
            bound = sqlite3_bind_double(insert, slot, number);
        } else {
            // The row outlives the step that reads the value.
            bound = sqlite3_bind_text64(insert, slot, value->data(), value->size(),
                                        SQLITE_STATIC, SQLITE_UTF8);
        }
        return bound == SQLITE_OK || failed("cannot bind a value of row " + std::to_string(r + 1));
    }

    template <typename Number>
    static bool parse(const std::string& text, Number& number)
    {
        const char* end = text.data() + text.size();
        const auto [stop, ec] = std::from_chars(text.data(), end, number);
        return !text.empty() && ec == std::errc{} && stop == end;
    }

    bool notNumber(std::size_t r, std::size_t c, const char* kind)
    {
        error_ = "row " + std::to_string(r + 1) + ", column " + table_.columns[c].name + ": \"" +
                 *table_.rows[r][c] + "\" is not " + kind;
        return false;
    }

    const SqlTable& table_;
    std::string& error_;
    std::vector<Storage> storage_;
    Database db_;
};

}  // namespace

bool writeSqliteTable(const std::filesystem::path& file, const SqlTable& table, std::string& error)
{
    if (!checkColumns(table, error))
        return false;
    // Written beside the file and put in its place once complete, so a
    // failure leaves the earlier file as it was.
    std::filesystem::path partial = file;
    partial += ".partial";
    std::error_code ec;
    std::filesystem::remove(partial, ec);
    bool written = false;
    {
        TableInserter inserter(table, error);
        written = inserter.write(partial);
    }  // closed before the file is moved or removed
    if (written) {
        std::filesystem::rename(partial, file, ec);
        if (ec) {
            error = "cannot replace " + file.string() + ": " + ec.message();
            written = false;
        }
    }
    if (!written)
        std::filesystem::remove(partial, ec);
    return written;
}

}  // namespace tavu::medium
