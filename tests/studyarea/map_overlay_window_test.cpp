#include "display/document_window.h"
#include "display/result_windows.h"
#include "display/table_window.h"
#include "images/image_window.h"
#include "studyarea/annotation_window.h"
#include "studyarea/grid_dialog.h"
#include "studyarea/map_printer.h"
#include "studyarea/reference_grid.h"
#include "support/map_fixture.h"
#include "support/place_base.h"
#include "support/table_result.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace tavu {
namespace {

using test::countColour;

constexpr QRgb black = 0xff000000;
constexpr QRgb red = 0xffff0000;

// The map window of the fixture's area with only its river drawn, and base
// LUGA on drive D with three places away from the river and the state.
class MapOverlayWindowTest : public test::MapFixture {
protected:
    static constexpr const char* baseDirectory = "D:\\tavu\\lorno\\LUGA";

    void SetUp() override
    {
        MapFixture::SetUp();
        std::string error;
        ASSERT_TRUE(medium::buildBase(
            d.path(), test::placeBase("LUGA", "Lugares", test::pointsAt(places)), error))
            << error;
        ASSERT_TRUE(appendResult(session, 1, 'T', baseDirectory, "", "",
                                 std::vector<std::int32_t>{1, 2, 3}));
        session.app.searchCount = 1;
        writeExtraThemes();
        ASSERT_NE(openArea(), nullptr);
    }

    void drawRiver() { chooseThemes({1}, true); }

    // Where a place lies on the client, in pixels.
    QPoint devicePoint(const medium::Vertex& place)
    {
        const MapSession& m = map()->map();
        const WorldPoint world = m.projection.forward(place.lon, place.lat);
        const ExactLogicalPoint p = m.view.worldToLogical(world.x, world.y);
        const double dpi = client()->logicalDpiX();
        return {int(p.u * dpi / 2540), client()->height() - int(p.v * dpi / 2540)};
    }
    QRgb shownAt(int place) { return map()->shownMap().pixel(devicePoint(places[place])); }
    QRgb bitmapAt(int place) { return map()->bitmap().pixel(devicePoint(places[place])); }

    DocumentWindow* documentWindow() { return shell.findChild<DocumentWindow*>(); }
    const OverlaySlot* overlay(std::int32_t search)
    {
        const OverlaySlots& shown = map()->overlays().searches;
        const auto slot = shown.find(search);
        return slot ? &shown[*slot] : nullptr;
    }

    // The dictionary again, with the notes and a picture after the two themes.
    void writeExtraThemes(const char* picture = "mapa.bmp")
    {
        std::string error;
        ASSERT_TRUE(medium::writeThemeDictionary(
            areaDirectory(),
            {{"estados.pol", "Estados", "POLIGONO", 1, "estados.leg"},
             {"rios.lin", "Rios", "LINHA", 2, "rios.leg"},
             {"notas.txt", "Notas", "ANOTACAO", 3, "-"},
             {picture, "Mapa", "BITMAPA", 4, "-"}},
            error))
            << error;
        test::writeFile(areaDirectory() / "notas.txt", "Notas da area\r\nSegunda linha\r\n");
        test::writeFile(areaDirectory() / "mapa.bmp", test::tinyBmp());
    }

    // A result window tells the map when it is destroyed, after its close.
    static void settleClosed()
    {
        settle();
        settle();
    }

    QList<AnnotationWindow*> annotations() { return shell.findChildren<AnnotationWindow*>(); }

    const std::vector<medium::Vertex> places{{-45.6, -23.6}, {-44.4, -22.4}, {-45.6, -22.4}};
};

TEST_F(MapOverlayWindowTest, ResultWindowsTellTheMapAndThePickMovesTheirDocument)
{
    drawRiver();
    session.openResultWindow(1);
    settle();
    ASSERT_NE(documentWindow(), nullptr);
    ASSERT_NE(overlay(1), nullptr) << "the document window sent ShowSearch";
    EXPECT_EQ(shownAt(0), red) << "document 1 is current";
    EXPECT_EQ(shownAt(1), black);
    EXPECT_EQ(bitmapAt(0), test::white) << "overlays stay out of the bitmap";

    QAction* next = test::findMenuAction(documentWindow()->menuBar(), {"+ Doc"});
    ASSERT_NE(next, nullptr);
    next->trigger();
    settle();
    EXPECT_EQ(overlay(1)->currentDocument, 2);
    EXPECT_EQ(shownAt(0), black);
    EXPECT_EQ(shownAt(1), red);

    triggerMap({"Seleciona"});
    press(devicePoint(places[2]));
    settle();
    const ResultWindowSlot* slot = findResultWindow(session.app, handleOf(documentWindow()));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->document.currentDocument, 3) << "the result window jumped to the pick";
    EXPECT_EQ(overlay(1)->currentDocument, 3);
    EXPECT_EQ(shownAt(2), red);
    EXPECT_EQ(shownAt(1), black);

    press({2, 2});  // nothing there: the current document stays
    settle();
    EXPECT_EQ(overlay(1)->currentDocument, 3);
    EXPECT_EQ(map()->map().mouseMode, MouseMode::Pick) << "the mode stays on";

    documentWindow()->close();
    settleClosed();
    EXPECT_TRUE(map()->overlays().searches.empty()) << "HideSearch on closing";
    EXPECT_EQ(shownAt(2), test::white);
}

TEST_F(MapOverlayWindowTest, ShowSearchBeforeTheMapIsDrawnDrawsOnceUntilTheMapIs)
{
    session.openResultWindow(1);
    settle();
    EXPECT_EQ(shownAt(0), red) << "drawn at once";
    chooseThemes({1}, false);
    chooseThemes({1}, false);  // clears the chosen themes' map, draws nothing: a repaint
    settle();
    EXPECT_EQ(shownAt(0), test::white);
    triggerMap({"Temas", "Desenha"});
    settle();
    EXPECT_EQ(shownAt(0), red);
    EXPECT_EQ(shownAt(1), black);
}

TEST_F(MapOverlayWindowTest, ATableWindowShowsSelectsAndHidesItsSearch)
{
    test::writeTableMedium(d.path());
    test::storeTableResult(session, 2);
    session.app.searchCount = 2;
    drawRiver();
    session.openResultWindow(1);
    session.openResultWindow(2);
    settle();
    auto* table = shell.findChild<TableWindow*>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(overlay(2), nullptr);
    EXPECT_EQ(map()->overlays().searches.find(2), 1u) << "the second search has the triangle";

    const ResultWindowSlot* slot = findResultWindow(session.app, handleOf(table));
    ASSERT_NE(slot, nullptr);
    const TableView& view = slot->table;
    const int y = (3 - view.verticalPosition) * view.lineHeight;
    QWidget* rows = table->rowsArea()->viewport();
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(20, y), rows->mapToGlobal(QPointF(20, y)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rows, &click);
    settle();
    EXPECT_EQ(overlay(2)->currentDocument, 3);

    documentWindow()->close();
    settleClosed();
    EXPECT_EQ(map()->overlays().searches.find(2), 0u) << "now the square";
    table->close();
    settleClosed();
    EXPECT_TRUE(map()->overlays().searches.empty());
}

TEST_F(MapOverlayWindowTest, ResultWindowsOpenedBeforeTheMapAreMarkedOnceItDraws)
{
    test::writeTableMedium(d.path());
    test::storeTableResult(session, 2);
    session.app.searchCount = 2;
    triggerMap({"Sai"});
    settle();
    ASSERT_EQ(map(), nullptr);
    session.openResultWindow(1);
    session.openResultWindow(2);
    settle();
    ASSERT_NE(documentWindow(), nullptr);
    ASSERT_NE(shell.findChild<TableWindow*>(), nullptr);
    QAction* next = test::findMenuAction(documentWindow()->menuBar(), {"+ Doc"});
    ASSERT_NE(next, nullptr);
    next->trigger();
    settle();

    ASSERT_NE(openArea(), nullptr);
    drawRiver();
    settle();
    ASSERT_NE(overlay(1), nullptr) << "the document window opened before the map";
    ASSERT_NE(overlay(2), nullptr) << "the table window opened before the map";
    EXPECT_EQ(map()->overlays().searches.find(1), 0u) << "in slot order";
    EXPECT_EQ(map()->overlays().searches.find(2), 1u);
    EXPECT_EQ(overlay(1)->currentDocument, 2) << "the window's current document";
    EXPECT_EQ(shownAt(1), red);
    EXPECT_EQ(shownAt(0), black);
    EXPECT_EQ(bitmapAt(1), test::white);
}

// Notes the searches "Imprime" hands the printer.
class NotingPrinter final : public MapPrinter {
public:
    void printMap(const MapSession&, const OverlaySlots& searches, WindowHandle) override
    {
        for (const OverlaySlot& slot : searches.inUse())
            numbers.push_back(slot.searchNumber);
    }
    std::vector<std::int32_t> numbers;
};

TEST_F(MapOverlayWindowTest, ImprimeHandsThePrinterTheSearchesOverlaidInSlotOrder)
{
    ASSERT_TRUE(
        appendResult(session, 2, 'T', baseDirectory, "", "", std::vector<std::int32_t>{2}));
    session.app.searchCount = 2;
    drawRiver();
    session.openResultWindow(2);
    session.openResultWindow(1);
    settle();
    NotingPrinter printer;
    map()->setPrinter(&printer);
    triggerMap({"Imprime"});
    settle();
    EXPECT_EQ(printer.numbers, (std::vector<std::int32_t>{2, 1}));
}

TEST_F(MapOverlayWindowTest, GridSwitchesOnThroughItsDialogAndOffWithoutIt)
{
    drawRiver();
    const int before = countColour(map()->shownMap(), black);
    ui.onDialog("Grid", [](ModalDialog& dialog) {
        test::control<QRadioButton>(dialog, "Metros")->click();
        test::control<QLineEdit>(dialog, "Norte/Sul :")->setText("0");
        test::control<QPushButton>(dialog, "Ok")->click();  // refused, stays open
        test::control<QLineEdit>(dialog, "Norte/Sul :")->setText("50000");
        test::control<QLineEdit>(dialog, "Leste/Oeste :")->setText("50000");
        test::control<QPushButton>(dialog, "Ok")->click();
    });
    triggerMap({"Misc", "Malha", "Liga/Desl."});
    settle();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, gridSpacingMessage);
    EXPECT_TRUE(map()->overlays().grid.on);
    EXPECT_EQ(map()->overlays().grid.unit, 'm');
    EXPECT_EQ(map()->overlays().grid.northSouth, 50000);
    EXPECT_GT(countColour(map()->shownMap(), black), before + 100);
    EXPECT_EQ(countColour(map()->bitmap(), black), before) << "the grid stays out of the bitmap";

    const auto dialogs = ui.dialogsRun().size();
    triggerMap({"Misc", "Malha", "Liga/Desl."});
    settle();
    EXPECT_FALSE(map()->overlays().grid.on);
    EXPECT_EQ(ui.dialogsRun().size(), dialogs) << "off without the dialog";
    EXPECT_EQ(countColour(map()->shownMap(), black), before);
}

TEST_F(MapOverlayWindowTest, EachWindowThemeKeepsOneWindowAcrossDrawingsAndClosesWithTheMap)
{
    chooseThemes({1, 2, 3}, true);
    triggerMap({"Temas", "Desenha"});
    triggerMap({"Temas", "Desenha"});
    settle();
    ASSERT_EQ(annotations().size(), 1) << "three drawings, one window";
    EXPECT_EQ(shell.findChildren<ImageWindow*>().size(), 1);
    AnnotationWindow* window = annotations()[0];
    EXPECT_EQ(window->objectName(), "Anota");
    EXPECT_EQ(window->windowTitle(), "D:\\tavu\\aest\\TESTE\\notas.txt");
    EXPECT_EQ(window->text().lines, (std::vector<std::string>{"Notas da area", "Segunda linha"}));
    EXPECT_TRUE(test::ownedBy(window, &shell)) << "owned by the main window";
    EXPECT_TRUE(ui.messages().empty());

    window->close();
    settle();
    EXPECT_TRUE(annotations().isEmpty());
    triggerMap({"Temas", "Desenha"});
    settle();
    EXPECT_EQ(annotations().size(), 1) << "a closed window opens again at the next drawing";
    EXPECT_EQ(shell.findChildren<ImageWindow*>().size(), 1);

    map()->close();
    settle();
    EXPECT_TRUE(annotations().isEmpty()) << "they close with the map";
    EXPECT_TRUE(shell.findChildren<ImageWindow*>().isEmpty());
    EXPECT_EQ(session.openAnnotationWindows, 0);
    EXPECT_EQ(session.openImageWindows, 0);
}

TEST_F(MapOverlayWindowTest, AtMostFiveNotesAreOpenAtOnce)
{
    std::vector<medium::ThemeListing> themes;
    for (int i = 1; i <= 6; ++i) {
        const std::string file = "notas" + std::to_string(i) + ".txt";
        themes.push_back({file, "Notas" + std::to_string(i), "ANOTACAO", i, "-"});
        test::writeFile(areaDirectory() / file, "Nota " + std::to_string(i) + "\r\n");
    }
    std::string error;
    ASSERT_TRUE(medium::writeThemeDictionary(areaDirectory(), themes, error)) << error;
    chooseThemes({0, 1, 2, 3, 4, 5}, true);
    settle();
    EXPECT_EQ(annotations().size(), 5);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "So e' possivel mostrar 5 textos simultaneamente !");
    EXPECT_EQ(ui.messages()[0].caption, "Tavu - Anotacao");

    annotations()[1]->close();
    settle();
    EXPECT_EQ(annotations().size(), 4);
    triggerMap({"Temas", "Desenha"});
    settle();
    EXPECT_EQ(annotations().size(), 5) << "the closed one opens again";
    EXPECT_EQ(ui.messages().size(), 2u) << "the sixth is refused again";
}

TEST_F(MapOverlayWindowTest, AnAnnotationWindowPagesThroughItsText)
{
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += "Linha " + std::to_string(i) + "\r\n";
    test::writeFile(areaDirectory() / "notas.txt", text);
    chooseThemes({2}, true);
    settle();
    ASSERT_EQ(annotations().size(), 1);
    AnnotationWindow* window = annotations()[0];
    window->resize(300, 10 * window->lineHeight());
    settle();
    window->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(window->position().firstLine(), 10);
    EXPECT_EQ(window->scrollBar()->value(), 10);
    window->scrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(window->position().firstLine(), 40);
}

TEST_F(MapOverlayWindowTest, PicturesAndNotesThatCannotBeFoundAreNamed)
{
    chooseThemes({3}, true);
    settle();
    const auto pictures = shell.findChildren<ImageWindow*>();
    ASSERT_EQ(pictures.size(), 1) << "the picture opens after the map is drawn";
    EXPECT_EQ(pictures[0]->picture().size(), QSize(1, 1));
    EXPECT_TRUE(map()->drawn());
    pictures[0]->close();
    settle();

    std::filesystem::remove(areaDirectory() / "mapa.bmp");
    std::filesystem::remove(areaDirectory() / "notas.txt");
    chooseThemes({2, 3}, true);
    settle();
    EXPECT_TRUE(shell.findChildren<ImageWindow*>().isEmpty());
    EXPECT_TRUE(annotations().isEmpty());
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_NE(ui.messages()[0].text.find("D:\\tavu\\aest\\TESTE\\notas.txt"), std::string::npos);
    EXPECT_EQ(ui.messages()[1].text, "Nao existe imagem para esta ocorrencia !");
}

}  // namespace
}  // namespace tavu
