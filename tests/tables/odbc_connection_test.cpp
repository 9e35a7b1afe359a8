#include "tables/odbc_connection.h"

#include "support/injection_probe.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tavu {
namespace {

using test::TableFixture;

const medium::SqlTable smallTable{"CAD", {{"CODIGO", "INTEGER"}}, {{"1"}}};

TEST(OdbcConnectionTest, ReadsTheDriversInTheManagersOrder)
{
    test::useTestOdbcDrivers();
    OdbcConnection connection;
    const auto drivers = connection.drivers();
    std::vector<std::string> names;
    for (const auto& driver : drivers)
        names.push_back(driver.description);
    EXPECT_EQ(names, (std::vector<std::string>{"Sem Extensoes", "Primeiro SQLite",
                                               "Segundo SQLite", "Ausente"}));

    struct Case {
        const char* extension;
        const char* driver;  // null: none
    };
    const Case cases[] = {
        {".db", "Primeiro SQLite"}, {".sqlite", "Primeiro SQLite"}, {".xdb", "Ausente"},
        {".DB", nullptr},           {".dbf", nullptr},              {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        const OdbcDriver* found = driverForExtension(drivers, c.extension);
        EXPECT_EQ(found ? found->description : "none", c.driver ? c.driver : "none");
    }
}

TEST(OdbcConnectionTest, DeclaredExtensionsFollowTheFirstFileExtnsItem)
{
    const OdbcDriver later{"X", {"Driver=x.so", "FileExtns=*.dbf,*.ndx", "FileExtns=*.db"}};
    EXPECT_TRUE(declaresExtension(later, ".dbf"));
    EXPECT_TRUE(declaresExtension(later, ".ndx"));
    EXPECT_FALSE(declaresExtension(later, ".db2"));
    EXPECT_FALSE(declaresExtension(later, ".DBF"));
    const OdbcDriver broken{"Y", {"Driver", "FileExtns=*.dbf"}};
    EXPECT_FALSE(declaresExtension(broken, ".dbf"));
    EXPECT_EQ(databaseExtension("CAD.DBF"), ".DBF");
    EXPECT_EQ(databaseExtension("dados.2024.db"), ".2024.db");
    EXPECT_EQ(databaseExtension("CADASTRO"), "");
}

TEST(OdbcConnectionTest, ConnectsReadOnlyThroughTheFirstDriverOfTheExtension)
{
    TableFixture fixture;
    fixture.writeTable(smallTable, "CODIGO", 4);
    auto connection = connectTable(fixture.session, *fixture.session.app.currentTable);
    ASSERT_NE(connection, nullptr);
    EXPECT_NE(connection->handle(), nullptr);
    EXPECT_TRUE(fixture.ui.messages().empty());
}

TEST(OdbcConnectionTest, AnExtensionNoDriverDeclaresIsNamedAsWritten)
{
    TableFixture fixture("CADASTRO.DB");
    fixture.writeTable(smallTable, "CODIGO", 4);
    EXPECT_EQ(connectTable(fixture.session, *fixture.session.app.currentTable), nullptr);
    ASSERT_EQ(fixture.ui.messages().size(), 1u);
    const auto& message = fixture.ui.messages().front();
    EXPECT_EQ(message.text, "Nao foi encontrado na sua maquina um driver ODBC para tratar arquivos .DB");
    EXPECT_EQ(message.caption, "Conexao com Driver ODBC");
    EXPECT_EQ(message.icon, Icon::Exclamation);
}

// A file driver would create a missing file: it is refused before connecting.
TEST(OdbcConnectionTest, AMissingFileIsARefusedConnectionAndStaysMissing)
{
    TableFixture fixture("falta.db");
    EXPECT_EQ(connectTable(fixture.session, *fixture.session.app.currentTable), nullptr);
    ASSERT_EQ(fixture.ui.messages().size(), 1u);
    EXPECT_EQ(fixture.ui.messages().front().text,
              "Nao consegui estabelecer a seguinte conexao :\nDRIVER=Primeiro SQLite;DBQ=E:\\tavu\\dados\\falta.db;"
              "Database=E:\\tavu\\dados\\falta.db;");
    EXPECT_FALSE(std::filesystem::exists(fixture.directory() / "falta.db"));
}

TEST(OdbcConnectionTest, ARefusedConnectionShowsTheWholeStringWithOrWithoutTheBackslash)
{
    std::vector<std::string> texts;
    for (const char* path : {"E:\\tavu\\dados", "E:\\tavu\\dados\\"}) {
        TableFixture fixture("mapa.xdb");
        test::writeFile(fixture.directory() / "mapa.xdb", "");
        fixture.session.app.currentTable->path = path;
        EXPECT_EQ(connectTable(fixture.session, *fixture.session.app.currentTable), nullptr);
        ASSERT_EQ(fixture.ui.messages().size(), 1u);
        const std::string native = (fixture.directory() / "mapa.xdb").string();
        EXPECT_EQ(fixture.ui.messages().front().text,
                  "Nao consegui estabelecer a seguinte conexao :\nDRIVER=Ausente;DBQ=" + native +
                      ";Database=" + native + ";");
        EXPECT_EQ(fixture.ui.messages().front().caption, "Conexao com Driver ODBC");
    }
}

// Creates the directory `native` on drive E with the table's file in it.
void writeTableIn(TableFixture& fixture, const std::string& native)
{
    std::filesystem::create_directories(fixture.medium / native);
    std::string error;
    EXPECT_TRUE(medium::writeSqliteTable(fixture.medium / native / "cadastro.db", smallTable, error))
        << error;
}

std::string refusal(const std::string& connection)
{
    return "Nao consegui estabelecer a seguinte conexao :\n" + connection;
}

TEST(OdbcConnectionTest, APathThatCouldEndItsValueIsRefusedOthersConnect)
{
    TableFixture fixture;
    TableEntry& table = *fixture.session.app.currentTable;
    for (const char* name : {"a;b", "a{b", "a}b", "a\tb", "a\nb", "a\x01" "b", "a\x7f" "b"}) {
        SCOPED_TRACE(name);
        fixture.ui.clear();
        writeTableIn(fixture, name);
        table.path = "E:\\" + std::string(name);
        EXPECT_EQ(connectTable(fixture.session, table), nullptr);
        ASSERT_EQ(fixture.ui.messages().size(), 1u);
        const auto native = fixture.medium / name / "cadastro.db";
        EXPECT_EQ(fixture.ui.messages().front().text,
                  refusal(connectionString("Primeiro SQLite", native.string())));
    }
    // Blanks, signs, quotes and letters beyond ASCII are the file's name as it
    // stands (the catalogue's Windows-1252, the disc's UTF-8).
    struct Legitimate {
        const char* program;
        const char* native;
    };
    const Legitimate legitimate[] = {{"dados 2024", "dados 2024"},
                                     {"a=b, (c) O'Brien #1 $x", "a=b, (c) O'Brien #1 $x"},
                                     {"Regi\xe3o", "Regi\xc3\xa3o"}};
    for (const auto& name : legitimate) {
        SCOPED_TRACE(name.native);
        fixture.ui.clear();
        writeTableIn(fixture, name.native);
        table.path = "E:\\" + std::string(name.program);
        EXPECT_NE(connectTable(fixture.session, table), nullptr);
        EXPECT_TRUE(fixture.ui.messages().empty());
    }
    EXPECT_TRUE(isPlainConnectionValue("SQLite3 ODBC Driver (1.0)"));
    EXPECT_FALSE(isPlainConnectionValue("SQLite3;LoadExt=x.so"));
}

// A medium that names DRIVER=, LoadExt= or Tracefile= in a table's directory
// is refused before the driver manager sees the string: nothing is loaded,
// no file is written.
TEST(OdbcConnectionTest, NothingOnTheMediumAddsAConnectionAttribute)
{
    test::InjectionProbe probe;
    TableFixture fixture;
    TableEntry& table = *fixture.session.app.currentTable;
    std::vector<std::string> refused;
    for (const auto& injection : probe.injections()) {
        SCOPED_TRACE(injection.attribute);
        fixture.ui.clear();
        table.path = probe.plantTable(fixture.medium.path(), injection, table.database);
        EXPECT_EQ(connectTable(fixture.session, table), nullptr);
        ASSERT_EQ(fixture.ui.messages().size(), 1u);
        const auto native = fixture.medium.path() / ("b.db" + injection.attribute) / table.database;
        refused.push_back(connectionString("Primeiro SQLite", native.string()));
        EXPECT_EQ(fixture.ui.messages().front().text, refusal(refused.back()));
        EXPECT_FALSE(std::filesystem::exists(injection.evidence));
    }
    // The same strings, sent as they stand, do what they say: the probe sees it.
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(refused[i]);
        OdbcConnection unguarded;
        unguarded.connect(refused[i]);
        EXPECT_TRUE(std::filesystem::remove(probe.injections()[i].evidence));
    }
}

}  // namespace
}  // namespace tavu
