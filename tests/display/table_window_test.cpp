#include "display/table_window.h"

#include "display/result_windows.h"
#include "support/qt_shell_fixture.h"
#include "support/recording_map.h"
#include "support/table_result.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <set>

namespace tavu {
namespace {

class TableWindowTest : public test::ShellFixture {
protected:
    void SetUp() override
    {
        test::writeTableMedium(d.path());
        test::storeTableResult(session, 1);
        session.app.studyAreaOpen = 1;
        session.mapLink = &map;
    }
    void TearDown() override { session.mapLink = nullptr; }

    TableWindow* open()
    {
        session.openResultWindow(1);
        const auto windows = shell.findChildren<TableWindow*>("DispTab");
        return windows.isEmpty() ? nullptr : windows.back();
    }

    TableView& state(TableWindow* window)
    {
        ResultWindowSlot* slot = findResultWindow(session.app, handleOf(window));
        EXPECT_NE(slot, nullptr);
        return slot->table;
    }

    void command(TableWindow* window, std::initializer_list<const char*> path)
    {
        QAction* action = test::findMenuAction(window->menuBar(), path);
        ASSERT_NE(action, nullptr) << *std::prev(path.end());
        action->trigger();
    }

    static void press(QWidget* widget, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
    {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // A click on the line of `row` as the window lays its rows out.
    void clickRow(TableWindow* window, std::int32_t row)
    {
        const TableView& view = state(window);
        const int y = (row - view.verticalPosition + view.headerHeight / view.lineHeight) *
                      view.lineHeight;
        press(window->rowsArea()->viewport(), {20, y - view.headerHeight});
    }

    static void clickHeader(TableWindow* window, int column)
    {
        QHeaderView* header = window->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        press(header->viewport(), at);
        press(header->viewport(), at, QEvent::MouseButtonRelease);
    }

    // The viewport rows that hold the selected row's red.
    static std::set<int> redLines(TableWindow* window)
    {
        const QImage image = window->rowsArea()->viewport()->grab().toImage();
        std::set<int> lines;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QColor c = image.pixelColor(x, y); c.red() - c.green() > 60)
                    lines.insert(y);
        return lines;
    }

    test::RecordingMap map;
};

std::vector<std::string> menuTree(const QList<QAction*>& actions, const std::string& prefix = "")
{
    std::vector<std::string> out;
    for (QAction* action : actions) {
        out.push_back(prefix + action->text().toStdString());
        if (action->menu())
            for (std::string& item : menuTree(action->menu()->actions(), out.back() + " > "))
                out.push_back(std::move(item));
    }
    return out;
}

TEST_F(TableWindowTest, OpensForATableSearchWithItsColumnsAndTitle)
{
    TableWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Pesquisa: 1 Tabela: CAD No.Linhas: 3");
    EXPECT_TRUE(test::ownedBy(window, &shell));
    EXPECT_EQ(window->menuBar()->objectName(), "ExibeTab");
    EXPECT_EQ(menuTree(window->menuBar()->actions()),
              (std::vector<std::string>{"Salva", "Salva > Dados", "Salva > Dados > Arquivo",
                                        "Salva > Dados > Tabela", "Salva > Coordenadas", "Imagem",
                                        "Imagem > Marcar Coluna", "Imagem > Mostrar Imagem",
                                        "Volta"}));
    QHeaderView* header = window->header();
    ASSERT_EQ(header->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(header->model()->headerData(i, Qt::Horizontal).toString(),
                  QStringList({"NOME", "FOTO", "ANO"})[i]);
        EXPECT_EQ(header->sectionSize(i), 100);
    }
    ASSERT_EQ(session.app.resultWindows.size(), 1u);
    const ResultWindowSlot& slot = session.app.resultWindows[0];
    EXPECT_EQ(slot.kind, 'R');
    EXPECT_EQ(slot.table.rowCount, 3);
    EXPECT_EQ(slot.table.selectedRow, 1);
    EXPECT_EQ(slot.table.totalWidth, 300);
    EXPECT_EQ(slot.table.headerHeight, header->height());
    EXPECT_EQ(window->rowsArea()->verticalScrollBar()->maximum(), 3);
    EXPECT_EQ(window->rowsArea()->horizontalScrollBar()->maximum(), 300);
    EXPECT_EQ(map.calls, std::vector<std::string>{"1023 1"});

    command(window, {"Volta"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shell.findChildren<TableWindow*>().isEmpty());
    EXPECT_TRUE(session.app.resultWindows.empty());
    EXPECT_EQ(map.calls, (std::vector<std::string>{"1023 1", "1021 1"}));
}

TEST_F(TableWindowTest, AClickSelectsARowWhichIsDrawnInRed)
{
    TableWindow* window = open();
    ASSERT_NE(window, nullptr);
    window->resize(400, 300);
    QCoreApplication::sendPostedEvents();
    const TableView& view = state(window);
    auto lineOf = [&](std::int32_t row) {
        const int top = rowTop(view, row) - view.headerHeight;
        return std::pair{top, top + view.lineHeight};
    };
    auto within = [](const std::set<int>& lines, std::pair<int, int> band) {
        return !lines.empty() && *lines.begin() >= band.first && *lines.rbegin() < band.second;
    };
    EXPECT_TRUE(within(redLines(window), lineOf(1)));

    clickRow(window, 2);
    EXPECT_EQ(state(window).selectedRow, 2);
    EXPECT_TRUE(within(redLines(window), lineOf(2)));
    clickRow(window, 4);  // below the last row
    EXPECT_EQ(state(window).selectedRow, 2);
    EXPECT_EQ(map.calls, (std::vector<std::string>{"1023 1", "1022 1 2"}));
    EXPECT_TRUE(ui.messages().empty());

    window->showRow(3);  // as the map window's pick asks
    EXPECT_EQ(state(window).selectedRow, 3);
    EXPECT_EQ(state(window).verticalPosition, 3);
    EXPECT_EQ(window->rowsArea()->verticalScrollBar()->value(), 3);
    EXPECT_TRUE(within(redLines(window), lineOf(3)));
}

TEST_F(TableWindowTest, AClickFirstAsksForAMissingDatabase)
{
    TableWindow* window = open();
    ASSERT_NE(window, nullptr);
    std::filesystem::rename(d / "tabs" / "CAD.db", d / "tabs" / "outro.db");
    ui.answerNext(Answer::Ok);  // checks again: still missing, asked again, cancelled
    clickRow(window, 2);
    ASSERT_EQ(ui.messages().size(), 2u);
    for (const auto& m : ui.messages()) {
        EXPECT_EQ(m.text, "Banco inexistente nesta MIDIA.\nColoque a Banco : CAD.DB");
        EXPECT_EQ(m.caption, "Tabela");
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_EQ(m.buttons, Buttons::OkCancel);
        EXPECT_EQ(m.owner, handleOf(window));
    }
    EXPECT_EQ(state(window).selectedRow, 1);

    std::filesystem::rename(d / "tabs" / "outro.db", d / "tabs" / "CAD.db");
    ui.clear();
    clickRow(window, 2);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(state(window).selectedRow, 2);
}

TEST_F(TableWindowTest, AMarkedColumnNamesTheImageAndRowsAreSaved)
{
    TableWindow* window = open();
    ASSERT_NE(window, nullptr);
    command(window, {"Imagem", "Mostrar Imagem"});
    EXPECT_EQ(warnings(), std::vector<std::string>{"TAVU Imagem:  Escolha primeiro uma coluna! "});

    command(window, {"Imagem", "Marcar Coluna"});
    command(window, {"Salva", "Dados", "Arquivo"});  // cancelled; the marking is left
    clickHeader(window, 1);
    EXPECT_EQ(state(window).markedColumn, "");

    command(window, {"Imagem", "Marcar Coluna"});
    clickHeader(window, 1);
    EXPECT_EQ(state(window).markedColumn, "FOTO");
    EXPECT_FALSE(state(window).markingColumn);
    // The marked column's header is drawn inverted, the others as before.
    QHeaderView* header = window->header();
    const QImage drawn = header->grab().toImage();
    auto background = [&](int column) {
        return drawn.pixelColor(header->sectionViewportPosition(column) + 3, 2);
    };
    EXPECT_LT(background(1).lightness() + 60, background(0).lightness());
    EXPECT_EQ(background(0), background(2));
    ui.clear();
    command(window, {"Imagem", "Mostrar Imagem"});
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(session.openImageWindows, 1);

    const std::filesystem::path output = work / "linhas.txt";
    ui.chooseNext(output.string());
    command(window, {"Salva", "Dados", "Arquivo"});
    EXPECT_EQ(ui.fileRequests().back().owner, handleOf(window));
    EXPECT_EQ(test::readFile(output).rfind("NOME\nFOTO\nANO\n\nAna\n", 0), 0u);
}

TEST_F(TableWindowTest, ADraggedColumnKeepsTenPixelsAndScrollsWithTheHeader)
{
    TableWindow* window = open();
    ASSERT_NE(window, nullptr);
    window->header()->resizeSection(0, 4);
    EXPECT_EQ(window->header()->sectionSize(0), 10);
    EXPECT_EQ(state(window).columns[0].width, 10);
    EXPECT_EQ(state(window).totalWidth, 210);
    QScrollBar* horizontal = window->rowsArea()->horizontalScrollBar();
    EXPECT_EQ(horizontal->maximum(), 210);
    horizontal->setValue(50);
    EXPECT_EQ(state(window).horizontalPosition, 50);
    EXPECT_EQ(window->header()->offset(), 50);
}

}  // namespace
}  // namespace tavu
