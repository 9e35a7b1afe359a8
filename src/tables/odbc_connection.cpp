#include "tables/odbc_connection.h"

#include "platform/ui.h"
#include "session/session.h"
#include "session/table_entry.h"

#include <sqlext.h>

#include <algorithm>
#include <array>

namespace tavu {

namespace {

constexpr const char* connectionCaption = "Conexao com Driver ODBC";
// Long enough for any attribute list: a cut list could hide FileExtns.
constexpr SQLSMALLINT driverTextRoom = 4096;

std::vector<std::string> attributeItems(const char* list, std::size_t room)
{
    std::vector<std::string> items;
    std::size_t pos = 0;
    while (pos < room && list[pos] != '\0') {
        std::string item;
        while (pos < room && list[pos] != '\0')
            item += list[pos++];
        ++pos;
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

std::string databaseExtension(std::string_view databaseFile)
{
    const auto dot = databaseFile.find('.');
    return dot == std::string_view::npos ? std::string() : std::string(databaseFile.substr(dot));
}

bool declaresExtension(const OdbcDriver& driver, std::string_view extension)
{
    constexpr std::string_view keyword = "FileExtns";
    for (const std::string& item : driver.attributes) {
        const auto equals = item.find('=');
        if (equals == std::string::npos)
            return false;
        if (std::string_view(item).substr(0, equals) == keyword)
            return !extension.empty() && item.find(extension, equals + 1) != std::string::npos;
    }
    return false;
}

const OdbcDriver* driverForExtension(const std::vector<OdbcDriver>& drivers,
                                     std::string_view extension)
{
    for (const OdbcDriver& driver : drivers)
        if (declaresExtension(driver, extension))
            return &driver;
    return nullptr;
}

std::string connectionString(std::string_view driver, std::string_view nativeFile)
{
    const std::string file(nativeFile);
    return "DRIVER=" + std::string(driver) + ";DBQ=" + file + ";Database=" + file + ";";
}

bool isPlainConnectionValue(std::string_view value)
{
    return std::ranges::none_of(value, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == ';' || c == '{' || c == '}' || byte < 0x20 || byte == 0x7f;
    });
}

OdbcConnection::OdbcConnection()
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_))) {
        environment_ = SQL_NULL_HENV;
        return;
    }
    SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_OV_ODBC3)), 0);
}

OdbcConnection::~OdbcConnection()
{
    releaseConnection();
}

std::vector<OdbcDriver> OdbcConnection::drivers()
{
    std::vector<OdbcDriver> found;
    if (!hasEnvironment())
        return found;
    std::array<char, driverTextRoom> description{};
    std::array<char, driverTextRoom> attributes{};
    SQLSMALLINT descriptionLength = 0;
    SQLSMALLINT attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDrivers(environment_, direction,
                                    reinterpret_cast<SQLCHAR*>(description.data()),
                                    driverTextRoom, &descriptionLength,
                                    reinterpret_cast<SQLCHAR*>(attributes.data()),
                                    driverTextRoom, &attributesLength))) {
        direction = SQL_FETCH_NEXT;
        found.push_back({description.data(), attributeItems(attributes.data(), attributes.size())});
        attributes.fill('\0');
    }
    return found;
}

bool OdbcConnection::connect(const std::string& connection)
{
    if (!hasEnvironment() ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_))) {
        connection_ = SQL_NULL_HDBC;
        return false;
    }
    std::string text = connection;
    const SQLRETURN result =
        SQLDriverConnect(connection_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                         nullptr, 0, nullptr, SQL_DRIVER_COMPLETE);
    if (!SQL_SUCCEEDED(result)) {
        SQLFreeHandle(SQL_HANDLE_DBC, connection_);
        connection_ = SQL_NULL_HDBC;
        return false;
    }
    SQLSetConnectAttr(connection_, SQL_ATTR_ACCESS_MODE,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_MODE_READ_ONLY)), 0);
    return true;
}

void OdbcConnection::releaseConnection()
{
    if (connection_ != SQL_NULL_HDBC) {
        SQLDisconnect(connection_);
        SQLFreeHandle(SQL_HANDLE_DBC, connection_);
        connection_ = SQL_NULL_HDBC;
    }
    if (environment_ != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, environment_);
        environment_ = SQL_NULL_HENV;
    }
}

std::unique_ptr<OdbcConnection> connectTable(Session& session, const TableEntry& table)
{
    const std::string extension = databaseExtension(table.database);
    auto connection = std::make_unique<OdbcConnection>();
    const auto drivers = connection->drivers();
    const OdbcDriver* driver = driverForExtension(drivers, extension);
    if (!driver) {
        session.ui.warn(session.app.mainWindow,
                        "Nao foi encontrado na sua maquina um driver ODBC para tratar arquivos " +
                            extension,
                        connectionCaption);
        return nullptr;
    }
    const std::string program = tableFile(table.path, table.database, "");
    const auto native = session.drives.resolve(program);
    const std::string file = native ? native->string() : program;
    const std::string text = connectionString(driver->description, file);
    if (!native || !isPlainConnectionValue(driver->description) ||
        !isPlainConnectionValue(file) || !connection->connect(text)) {
        session.ui.warn(session.app.mainWindow,
                        "Nao consegui estabelecer a seguinte conexao :\n" + text,
                        connectionCaption);
        return nullptr;
    }
    return connection;
}

}  // namespace tavu
