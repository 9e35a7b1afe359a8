#pragma once

#include "medium/legend_writer.h"
#include "medium/palette_writer.h"
#include "medium/study_area_writer.h"
#include "medium/theme_data_writer.h"
#include "studyarea/map_window.h"
#include "support/qt_shell_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavu::test {

inline constexpr QRgb white = 0xffffffff;
inline constexpr QRgb stateRed = 0xffff0000;
inline constexpr QRgb riverBlue = 0xff0000ff;
inline constexpr QRgb frameBlue = 0xff001996;  // (0, 25, 150)

// Drive D holds the study area TESTE as the demo writes its areas (UTM,
// 2 x 2 degrees around 45 W 23 S), with a state of 0.4 x 0.4 degrees in its
// middle filled red and a river in blue that runs east beyond the area's
// limits through the state's centre, then an area whose projection nobody
// knows. The work directory holds gsmap.pal and a palette of greys; the
// main window is shown at a fixed size.
class MapFixture : public ShellFixture {
protected:
    static constexpr const char* areaName = "TESTE";

    void SetUp() override
    {
        writeArea();
        shell.setGeometry(0, 0, 1000, 700);
        shell.show();
    }

    std::filesystem::path areaDirectory() const { return d / "tavu" / "aest" / areaName; }

    // Opens line `row` of drive D's catalogue through "A.Estudo" > "Ativar Existente".
    MapWindow* openArea(int row = 0)
    {
        ui.onDialog("Area de Estudo", [row](ModalDialog& dialog) {
            chooseRow(control<QListView>(dialog, "Escolha a Area de Estudo :"), row);
            control<QPushButton>(dialog, "OK")->click();
        });
        trigger({"A.Estudo", "Ativar Existente"});
        settle();
        return map();
    }

    MapWindow* map() { return shell.findChild<MapWindow*>(); }
    QWidget* client() { return map()->clientArea(); }

    void triggerMap(std::initializer_list<const char*> path)
    {
        QAction* action = findMenuAction(map()->menuBar(), path);
        ASSERT_NE(action, nullptr) << *std::prev(path.end());
        action->trigger();
    }

    QAction* mapAction(std::initializer_list<const char*> path)
    {
        return findMenuAction(map()->menuBar(), path);
    }

    // "Temas" > "Escolhe" with the lines at `rows` selected.
    void chooseThemes(std::vector<int> rows, bool drawAtOnce)
    {
        ui.onDialog("Temas", [rows, drawAtOnce](ModalDialog& dialog) {
            auto* list = control<QListView>(dialog, "Escolha os temas :");
            for (int row : rows)
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select);
            control<QCheckBox>(dialog, "Desenha automaticamente os temas")->setChecked(drawAtOnce);
            control<QPushButton>(dialog, "OK")->click();
        });
        triggerMap({"Temas", "Escolhe"});
    }

    // The mouse on the client area, as the window system delivers it.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, client()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(client(), &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, at, button, button);
    }
    void moveTo(QPoint at, Qt::MouseButtons held = Qt::LeftButton)
    {
        mouse(QEvent::MouseMove, at, Qt::NoButton, held);
    }
    void releaseAt(QPoint at) { mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, {}); }
    void drag(QPoint from, QPoint to)
    {
        press(from);
        moveTo(to);
        releaseAt(to);
    }
    void wheel(QPoint at, int notches)
    {
        QWheelEvent event(at, client()->mapToGlobal(at), {}, {0, notches * 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(client(), &event);
    }

    // The picture of the client area as the bitmap holds it.
    QImage picture() { return map()->bitmap().copy(QRect(QPoint(), client()->size())); }

    static void settle()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    void writeArea()
    {
        std::string error;
        medium::StudyAreaListing area;
        area.directory = std::string("D:\\tavu\\aest\\") + areaName;
        area.name = areaName;
        area.projection = "UTM";
        area.ellipsoid = 3;
        area.centralMeridian = -45;
        area.west = -46;
        area.south = -24;
        area.east = -44;
        area.north = -22;
        area.referenceScale = 100000;
        medium::StudyAreaListing unknown = area;
        unknown.name = "RUIM";
        unknown.projection = "MERCATOR";
        ASSERT_TRUE(medium::writeStudyAreaCatalogue(d.path(), {area, unknown}, error)) << error;

        const auto dir = areaDirectory();
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(medium::writeThemeDictionary(
            dir,
            {{"estados.pol", "Estados", "POLIGONO", 1, "estados.leg"},
             {"rios.lin", "Rios", "LINHA", 2, "rios.leg"}},
            error))
            << error;
        medium::LegendWriter states("Estados");
        ASSERT_TRUE(states.add(
            medium::PolygonLegendEntry{"SP", "SOLIDA", {0, 0, 0}, {"SOLIDO", {255, 0, 0}}}, error));
        ASSERT_TRUE(states.write(dir / "estados.leg", error)) << error;
        medium::LegendWriter rivers("Rios");
        ASSERT_TRUE(rivers.add(medium::LineLegendEntry{"RIO", {"SOLIDA", 30, {0, 0, 255}}}, error));
        ASSERT_TRUE(rivers.write(dir / "rios.leg", error)) << error;
        ASSERT_TRUE(medium::writeThemeData(
            dir / "estados.pol",
            {{1, "SP", {{-45.2, -23.2}, {-45.2, -22.8}, {-44.8, -22.8}, {-44.8, -23.2},
                        {-45.2, -23.2}}}},
            error))
            << error;
        ASSERT_TRUE(
            medium::writeThemeData(dir / "rios.lin", {{1, "RIO", {{-45.8, -23}, {-43, -23}}}}, error))
            << error;

        // Four greys, 64 entries each, so that no colour of the system palette is left.
        std::vector<medium::PaletteRecord> greys;
        for (int i = 0; i < 256; ++i)
            greys.push_back({i, {i / 64 * 85, i / 64 * 85, i / 64 * 85}});
        ASSERT_TRUE(medium::writePalette(session.workFile("cinza.pal"), greys, error)) << error;
        ASSERT_TRUE(medium::writePalette(session.workFile("gsmap.pal"),
                                         {{0, {0, 0, 0}}, {1, {255, 0, 0}}, {2, {0, 0, 255}}},
                                         error))
            << error;
    }
};

// Pixels of one colour in a picture.
inline int countColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// The bounding box of the pixels of one colour (empty when there are none).
inline QRect boundsOf(const QImage& image, QRgb colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace tavu::test
