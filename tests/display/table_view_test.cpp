#include "display/table_view.h"

#include "display/result_windows.h"
#include "display/table_rows.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "support/table_result.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavu {
namespace {

using test::readFile;

// A font of 6 pixels a character, 12 for a 'W', 2 for an 'i'.
int fakeWidth(std::string_view text)
{
    int width = 0;
    for (char c : text)
        width += c == 'W' ? 12 : c == 'i' ? 2 : 6;
    return width;
}

TEST(TableViewTest, AValueTooWideForItsColumnIsCutWithDots)
{
    struct Case {
        std::string value;
        int columnWidth;
        std::string shown;
    };
    const Case cases[] = {
        {std::string(15, 'a'), 100, std::string(15, 'a')},  // 90 pixels fit in 92
        // 16 characters do not: cut at 100 / 6 − k for k = 2, 3, 4; 12 + "..." fit.
        {std::string(16, 'a'), 100, std::string(12, 'a') + "..."},
        {std::string(10, 'W'), 100, std::string(6, 'W') + "..."},
        // Narrow characters: the first cut fits, though a longer one would.
        {std::string(60, 'i'), 100, std::string(14, 'i') + "..."},
        {"abcdef", 30, "..."},
        {"abcdef", 10, ""},  // not even the dots fit in 2 pixels
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitText(c.value, c.columnWidth, 6, fakeWidth), c.shown) << c.value;

    for (int width = 10; width <= 160; ++width)
        for (const std::string& value : {std::string(29, 'W'), std::string("a lot of words")}) {
            const std::string shown = fitText(value, width, 6, fakeWidth);
            EXPECT_LE(fakeWidth(shown), width - cellMargin) << value << " in " << width;
        }
}

TableView threeColumns()
{
    TableView view;
    view.columns = {{"A", 100}, {"B", 100}, {"C", 100}};
    view.totalWidth = 300;
    view.rowCount = 3;
    view.lineHeight = 16;
    view.headerHeight = 20;
    view.charWidth = 7;
    return view;
}

TEST(TableViewTest, AClickSelectsOnlyARowOfTheResult)
{
    TableView view = threeColumns();
    struct Case {
        int y;
        std::int32_t verticalPosition;
        std::int32_t row;
    };
    // r = y / 16 + vertical position − 20 / 16
    const Case cases[] = {
        {5, 0, 0},   // the header
        {19, 2, 0},  // the header, though the rows are scrolled
        {20, 0, 0},  {32, 0, 1}, {47, 0, 1}, {48, 0, 2}, {64, 0, 3},
        {80, 0, 0},  // below the last row
        {32, 2, 3},  {48, 2, 0},
    };
    for (const Case& c : cases) {
        view.verticalPosition = c.verticalPosition;
        EXPECT_EQ(rowAt(view, c.y), c.row) << c.y << " at " << c.verticalPosition;
    }
}

TEST(TableViewTest, OnlyTheRowsBelowTheHeaderAndAboveTheBottomArePainted)
{
    TableView view = threeColumns();
    view.rowCount = 100;
    struct Case {
        std::int32_t verticalPosition;
        int clientHeight;
        std::int32_t first, last;
    };
    const Case cases[] = {
        {0, 100, 1, 4},     // row 4 starts at 84, row 5 at 100
        {0, 101, 1, 5},
        {10, 100, 10, 14},  // the first row shown starts right below the header
        {98, 200, 98, 100},
    };
    for (const Case& c : cases) {
        view.verticalPosition = c.verticalPosition;
        const RowRange rows = visibleRows(view, c.clientHeight);
        EXPECT_EQ(rows.first, c.first) << c.verticalPosition << " " << c.clientHeight;
        EXPECT_EQ(rows.last, c.last) << c.verticalPosition << " " << c.clientHeight;
        EXPECT_EQ(rowTop(view, rows.first), 20 + (rows.first - c.verticalPosition) * 16);
    }
    EXPECT_LT(visibleRows(view, 20).last, visibleRows(view, 20).first) << "only the header shows";
}

TEST(TableViewTest, ColumnsAndScrollBarsFollowTheDraggedWidths)
{
    TableView view = threeColumns();
    EXPECT_EQ(resizeColumn(view, 1, 4), 10);
    EXPECT_EQ(view.columns[1].width, 10);
    EXPECT_EQ(view.totalWidth, 210);
    EXPECT_EQ(resizeColumn(view, 0, 150), 150);
    EXPECT_EQ(view.totalWidth, 260);

    const ScrollSetup horizontal = horizontalScroll(view, 350);
    EXPECT_EQ(horizontal.maximum, 260);
    EXPECT_EQ(horizontal.pageStep, 50);  // 350 / 7
    const ScrollSetup vertical = verticalScroll(view, 180);
    EXPECT_EQ(vertical.maximum, 3);
    EXPECT_EQ(vertical.pageStep, 10);  // (180 − 20) / 16

    EXPECT_TRUE(showRow(view, 3));
    EXPECT_EQ(view.selectedRow, 3);
    EXPECT_EQ(view.verticalPosition, 3);
    EXPECT_FALSE(showRow(view, 4));
    EXPECT_EQ(view.selectedRow, 3);
}

class TableSavesTest : public ::testing::Test {
protected:
    TableSavesTest() : session(ui, drives(), work.path())
    {
        session.app.mainWindow = WindowHandle{&session};
        test::writeTableMedium(d.path());
        test::storeTableResult(session, 1);
        auto result = readResult(session, 1);
        EXPECT_TRUE(result);
        view = registerTableWindow(session.app, owner, *result, readTableColumns(session, 1));
    }

    std::string save(bool (*command)(Session&, const TableView&, TableRows&, WindowHandle))
    {
        ui.chooseNext(output.string());
        EXPECT_TRUE(command(session, view, rows, owner));
        return readFile(output);
    }

    test::TempDir work, d;
    ScriptedUi ui;
    Session session;
    const WindowHandle owner{&ui};
    TableView view;
    TableRows rows{work / "T1.tmp", 3};
    const std::filesystem::path output = work / "saida.txt";

private:
    DriveMap drives()
    {
        DriveMap map;
        map.add('D', d.path());
        return map;
    }
};

TEST_F(TableSavesTest, RowsAreListedValueByValue)
{
    ui.chooseNext(output.string());
    ASSERT_TRUE(saveRows(session, view, rows, owner));
    EXPECT_EQ(readFile(output), "NOME\nFOTO\nANO\n"
                                "\nAna\nFOTO.BMP\n1990\n"
                                "\n  \nfalta\n1985\n"
                                "\nRui, o Velho\n  \n2001\n"
                                "\n");
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    const auto& request = ui.fileRequests()[0];
    EXPECT_EQ(request.owner, owner);
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "Qualquer Arquivo (*.txt) ");
    EXPECT_EQ(request.filters[0].pattern, "*.txt");
    EXPECT_EQ(request.filters[1].description, "Arquivo CSV (*.csv)");
    EXPECT_EQ(request.filters[1].pattern, "*.csv");
    EXPECT_EQ(request.defaultExtension, "txt");

    ui.chooseNext(std::nullopt);
    std::filesystem::remove(output);
    EXPECT_FALSE(saveRows(session, view, rows, owner));
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(TableSavesTest, CsvHoldsTheColumnsAndEveryRowFromEitherDadosDialog)
{
    for (auto command : {saveRows, saveTableFile}) {
        ui.chooseNext(output.string(), TextEncoding::Windows1252, 1);
        ASSERT_TRUE(command(session, view, rows, owner));
        EXPECT_EQ(readFile(output), "NOME,FOTO,ANO\r\n"
                                    "Ana,FOTO.BMP,1990\r\n"
                                    ",falta,1985\r\n"
                                    "\"Rui, o Velho\",,2001\r\n");
    }
}

TEST_F(TableSavesTest, TableIsTheResultFileAsItIs)
{
    test::writeFile(output, std::string(1000, 'z'));
    EXPECT_EQ(save(saveTableFile), test::tableRowsText);
}

TEST_F(TableSavesTest, CoordinatesListEveryRecordWithItsKey)
{
    EXPECT_EQ(save(saveTableCoordinates),
              "\nChave : 1990\nNumero de Elementos Graficos = 0\n"
              "\nChave : 1985\nNumero de Elementos Graficos = 1\n"
              "Elemento = 1  Tipo = M  Npontos = 1\n-47.060000 -22.900000\n"
              "\nChave : 2001\nNumero de Elementos Graficos = 1\n"
              "Elemento = 1  Tipo = L  Npontos = 2\n"
              "-47.000000 -23.000000\n-46.500000 -22.500000\n");
    EXPECT_EQ(ui.busyDepth(), 0);
    EXPECT_TRUE(ui.messages().empty());

    std::filesystem::remove(d / "tabs" / "CAD.pnt");
    std::filesystem::remove(output);
    ui.chooseNext(output.string());
    EXPECT_FALSE(saveTableCoordinates(session, view, rows, owner));
    ASSERT_EQ(ui.messages().size(), 1u);
    const auto& m = ui.messages()[0];
    EXPECT_EQ(m.text, "A base sendo exibida nao possui arquivo de coordenadas !");
    EXPECT_EQ(m.caption, "Area de Estudo");
    EXPECT_EQ(m.icon, Icon::Stop);
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(TableSavesTest, TheImageIsNamedByTheMarkedColumnOfTheSelectedRow)
{
    EXPECT_FALSE(markedImageFile(session, view, rows, owner));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, " Escolha primeiro uma coluna! ");
    EXPECT_EQ(ui.messages()[0].caption, "TAVU Imagem");
    EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);

    ui.clear();
    markColumn(view, 1);
    EXPECT_EQ(view.markedColumn, "FOTO");
    auto file = markedImageFile(session, view, rows, owner);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, d / "tabs" / "imagem" / "foto.bmp") << "found without regard to case";
    view.selectedRow = 2;  // "falta": no such file; the image window tries its extensions
    EXPECT_EQ(markedImageFile(session, view, rows, owner), d / "tabs" / "imagem" / "falta");
    EXPECT_TRUE(ui.messages().empty());

    view.selectedRow = 3;  // an empty value names no file
    EXPECT_FALSE(markedImageFile(session, view, rows, owner));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Nao existe imagem para esta ocorrencia !");

    EXPECT_EQ(tableImagePath("D:\\tabs\\", "a.bmp"), "D:\\tabs\\imagem\\a.bmp");
    EXPECT_EQ(tableImagePath("D:\\tavu\\lorno\\CAD", "a.bmp"), "D:\\tavu\\lorno\\imagem\\a.bmp");
}

TEST_F(TableSavesTest, ANameThatWouldLeaveTheImageDirectoryOpensNothing)
{
    test::writeFile(work / "T1.tmp", "\"FOTO\"\n..\\CAD.db\n\"sub/foto.bmp\"\n");
    view.columns = {{"FOTO"}};
    markColumn(view, 0);
    TableRows escaping(work / "T1.tmp", 2);
    for (std::int32_t row : {1, 2}) {
        view.selectedRow = row;
        EXPECT_FALSE(markedImageFile(session, view, escaping, owner)) << row;
    }
    EXPECT_EQ(ui.messages().size(), 2u);
}

}  // namespace
}  // namespace tavu
