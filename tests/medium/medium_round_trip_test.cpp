// What the medium writers write, the catalogue readers read back.
#include "medium/base_writer.h"
#include "medium/catalogue_writer.h"
#include "platform/scripted_ui.h"
#include "session/base_catalogue.h"
#include "session/session.h"
#include "session/table_catalogue.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu::medium {
namespace {

using test::TempDir;
using test::writeFile;
using Lines = std::vector<std::string>;

TEST(MediumRoundTripTest, WrittenBasesAreListedShownAndLoaded)
{
    TempDir root;
    ASSERT_TRUE(writeBaseCatalogue(root.path(), {{"Geologia do estado", "GEOL"},
                                                 {"Leis municipais", "LEIS"}}));
    BaseLayout geol;
    geol.fields = {{"FOLHA:", 1, 8, 'C'}, {"ESCALA", 9, 16, 'N'}};
    geol.recordLength = 16;
    geol.paragraphs = {"RESUMO", "TEXTO", "REFERENCIAS"};
    ASSERT_TRUE(writeDescriptor(root.path(), "GEOL", geol));
    BaseLayout leis;
    leis.recordLength = 1;
    leis.paragraphs = {"EMENTA"};
    ASSERT_TRUE(writeDescriptor(root.path(), "LEIS", leis));
    writeFile(baseDirectoryPath(root.path(), "GEOL") / "GEOL.pnt", "");

    ScriptedUi ui;
    DriveMap drives;
    drives.add('F', root.path());
    Session session(ui, drives, root.path());

    auto listed = listBases(drives, 'F');
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, (Lines{"GEOL Geologia do estado" + std::string(11, ' '),
                              "LEIS Leis municipais" + std::string(14, ' ')}));

    auto shown = showBaseContents(drives, 0, 'F');
    EXPECT_EQ(shown.fields, (Lines{"FOLHA:   ", "ESCALA   "}));
    EXPECT_EQ(shown.paragraphs, geol.paragraphs);
    EXPECT_TRUE(shown.hasCoordinates);

    ASSERT_TRUE(loadBaseEntry(session, 0, 'F', {}));
    const BaseEntry& base = *session.app.currentBase;
    EXPECT_EQ(base.recordLength, 16);
    EXPECT_EQ(base.hasCoordinates, 'S');
    EXPECT_EQ(base.paragraphNames, geol.paragraphs);
    ASSERT_EQ(base.fields.size(), 2u);
    // A name with a colon ends at it; one without keeps its ten columns.
    EXPECT_EQ(base.fields[0].name, "FOLHA:");
    EXPECT_EQ(base.fields[1].name, "ESCALA    ");
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(base.fields[i].first, geol.fields[i].first);
        EXPECT_EQ(base.fields[i].last, geol.fields[i].last);
        EXPECT_EQ(base.fields[i].type, geol.fields[i].type);
    }

    ASSERT_TRUE(loadBaseEntry(session, 1, 'F', {}));
    EXPECT_EQ(session.app.currentBase->code, "LEIS");
    EXPECT_TRUE(session.app.currentBase->fields.empty());
    EXPECT_EQ(session.app.currentBase->hasCoordinates, 'N');
    EXPECT_TRUE(ui.messages().empty());
}

TEST(MediumRoundTripTest, WrittenTablesReadBackOnAnyDrive)
{
    TempDir root;
    const std::vector<TableListing> tables = {
        {"CADASTRO.DBF", "CADASTRO", "CODIGO", "E:\\tavu\\cad", "Cadastro de imoveis"},
        {std::string(29, 'b'), "T", "K", "E:\\" + std::string(46, 'p'), std::string(49, 'd')},
        {"sem.db", "SEM", "K", "E:\\s", ""},
    };
    ASSERT_TRUE(writeTableCatalogue(root.path(), tables));
    DriveMap drives;
    drives.add('G', root.path());

    Lines list;
    ASSERT_TRUE(listTables(list, drives, 'G'));
    EXPECT_EQ(list, (Lines{tables[0].description, tables[1].description, ""}));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(i);
        auto entry = readTableLine(drives, static_cast<int>(i), 'G');
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->database, tables[i].database);
        EXPECT_EQ(entry->table, tables[i].table);
        EXPECT_EQ(entry->key, tables[i].key);
        EXPECT_EQ(entry->path, "G" + tables[i].path.substr(1));
        EXPECT_EQ(entry->description, tables[i].description);
    }
}

}  // namespace
}  // namespace tavu::medium
