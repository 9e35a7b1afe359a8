#pragma once

#include <sql.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct Session;
struct TableEntry;

// An installed driver as the driver manager lists it: its description and
// its keyword=value attributes in order.
struct OdbcDriver {
    std::string description;
    std::vector<std::string> attributes;
};

// The database file's extension: from its first '.' to its end; empty when
// the name has no '.'.
std::string databaseExtension(std::string_view databaseFile);
// The driver reads the extension when the value of its first FileExtns item
// holds it, case counting. An item without '=' ends the search.
bool declaresExtension(const OdbcDriver& driver, std::string_view extension);
// The first driver that reads the extension, or null. An empty extension
// matches no driver.
const OdbcDriver* driverForExtension(const std::vector<OdbcDriver>& drivers,
                                     std::string_view extension);
// DRIVER=X;DBQ=FILE;Database=FILE; (file drivers here name their file by
// either keyword).
std::string connectionString(std::string_view driver, std::string_view nativeFile);
// A value the connection string can hold as it stands: without ';', '{', '}'
// and control characters no driver reads a second attribute out of it. A
// value that is not is refused rather than put in braces, since the SQLite
// driver takes braces as part of the value.
bool isPlainConnectionValue(std::string_view value);

// The environment and, once connected, the read-only connection; both are
// released when the object goes.
class OdbcConnection {
public:
    OdbcConnection();  // the environment, declared ODBC 3
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    bool hasEnvironment() const { return environment_ != SQL_NULL_HENV; }
    std::vector<OdbcDriver> drivers();
    // Connects with the string and makes the connection read-only.
    bool connect(const std::string& connection);
    SQLHDBC handle() const { return connection_; }
    void releaseConnection();

private:
    SQLHENV environment_ = SQL_NULL_HENV;
    SQLHDBC connection_ = SQL_NULL_HDBC;
};

// Connects to the table's database file through the first driver that reads
// its extension, read-only. Nothing, after the message box (owned by the
// main window), when no driver reads it or the connection is refused; a
// missing file counts as refused (a file driver would create it).
std::unique_ptr<OdbcConnection> connectTable(Session& session, const TableEntry& table);

}  // namespace tavu
