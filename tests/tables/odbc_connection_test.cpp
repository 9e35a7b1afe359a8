#include "tables/odbc_connection.h"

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

}  // namespace
}  // namespace tavu
