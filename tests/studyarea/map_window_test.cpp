#include "medium/base_builder.h"
#include "studyarea/map_readout.h"
#include "support/map_fixture.h"
#include "support/place_base.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <cmath>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::boundsOf;
using test::control;
using test::countColour;
using test::frameBlue;
using test::riverBlue;
using test::stateRed;

using MapWindowTest = test::MapFixture;

QRgb inverted(QRgb c)
{
    return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
}

TEST_F(MapWindowTest, OpensWhiteOverTheRightHalfOfTheMainWindowAndIsTheOnlyOne)
{
    MapWindow* window = openArea();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "AestClass");
    EXPECT_EQ(window->windowTitle(), "TESTE");
    EXPECT_EQ(window->menuBar()->objectName(), "MenuAest");
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), &shell);
    const int menu = shell.menuBar()->height();
    const QPoint clientCorner = shell.mapToGlobal(QPoint(0, menu));
    // Its frame, title bar included, lies between the main window's menu and status bar.
    EXPECT_EQ(window->frameGeometry(),
              QRect(clientCorner + QPoint(500, 0),
                    QSize(500, shell.height() - menu - shell.statusBar()->height())));
    EXPECT_EQ(window->bitmap().size(), window->screen()->size());
    EXPECT_EQ(countColour(window->bitmap(), test::white),
              window->bitmap().width() * window->bitmap().height());
    EXPECT_TRUE(window->map().view.ready());
    EXPECT_EQ(session.app.studyAreaOpen, 1);

    std::initializer_list<const char*> items[] = {
        {"Temas", "Escolhe"}, {"Temas", "Ordena"}, {"Temas", "Moldura", "Liga/Desl."},
        {"Temas", "Moldura", "Clip"}, {"Temas", "Palheta de Cores"}, {"Temas", "Desenha"},
        {"Legenda"}, {"Seleciona"}, {"Misc", "Aumenta"}, {"Misc", "Diminui"},
        {"Misc", "Desloca"}, {"Misc", "Janela Ant."}, {"Misc", "Vista Total"},
        {"Misc", "Coordenada"}, {"Misc", "Escala", "Qual ?"}, {"Misc", "Escala", "Informa"},
        {"Misc", "Malha", "Liga/Desl."}, {"Misc", "Malha", "Configura"}, {"Imprime"}, {"Sai"},
    };
    for (const auto& path : items)
        EXPECT_NE(mapAction(path), nullptr) << *std::prev(path.end());

    trigger({"A.Estudo", "Ativar Existente"});
    trigger({"A.Estudo", "Temporaria", "Criar"});
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "Tavu: Voce deve sai da area de estudo corrente !",
                              "Tavu: Voce deve desativar a area de estudo corrente !"}));
    EXPECT_EQ(ui.dialogsRun(), std::vector<std::string>{"Area de Estudo"});

    triggerMap({"Sai"});
    settle();
    EXPECT_EQ(map(), nullptr);
    EXPECT_EQ(session.app.studyAreaOpen, 0);
    EXPECT_FALSE(session.app.mapWindow);
    EXPECT_NE(openArea(), nullptr);
}

TEST_F(MapWindowTest, ThemesAreDrawnIntoTheBitmapAndTheZoomBoxIsARubberBandOnTheWindowOnly)
{
    openArea();
    chooseThemes({0, 1}, true);
    EXPECT_TRUE(map()->drawn());
    const QImage full = picture();
    const QRect state = boundsOf(full, stateRed);
    ASSERT_FALSE(state.isEmpty());
    EXPECT_GT(countColour(full, riverBlue), 0);

    triggerMap({"Misc", "Aumenta"});
    EXPECT_EQ(map()->windowTitle(), "Use o botao 1 pressionado para marcar o zoom ");
    EXPECT_TRUE(map()->statusBar()->currentMessage().startsWith("Aumenta"));

    // A box inside the state, dragged from its upper right to its lower left.
    const QPoint to = state.center();
    const QPoint from = to + QPoint(30, -30);
    press(from);
    moveTo(to);
    const QImage shown = client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(picture(), full) << "the band is never drawn into the bitmap";
    const QPoint edge(to.x(), to.y() - 15);
    const QPoint inside(to.x() + 15, to.y() - 15);
    EXPECT_EQ(shown.pixel(edge), inverted(stateRed));
    EXPECT_EQ(shown.pixel(inside), stateRed);
    releaseAt(to);

    EXPECT_EQ(map()->map().view.depth(), 2u);
    EXPECT_EQ(map()->windowTitle(), "TESTE");
    EXPECT_TRUE(map()->statusBar()->currentMessage().isEmpty());
    const QImage zoomed = picture();
    EXPECT_GT(countColour(zoomed, stateRed), zoomed.width() * zoomed.height() * 9 / 10)
        << "the state fills the window";
    EXPECT_EQ(client()->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(edge),
              stateRed)
        << "no band is left on the window";

    triggerMap({"Misc", "Janela Ant."});
    EXPECT_EQ(map()->map().view.depth(), 1u);
    EXPECT_EQ(picture(), full);
    triggerMap({"Misc", "Janela Ant."});
    EXPECT_EQ(map()->map().view.depth(), 1u);
}

// Run again with QT_SCALE_FACTOR=2 (its own ctest entry): the bitmap holds
// the screen's device pixels and the window shows them one for one.
TEST_F(MapWindowTest, TheBitmapIsMadeAtTheScreensDevicePixelRatio)
{
    openArea();
    chooseThemes({0, 1}, true);
    settle();
    const qreal ratio = map()->devicePixelRatio();
    EXPECT_EQ(ratio, map()->screen()->devicePixelRatio());
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    EXPECT_EQ(map()->bitmap().size(), map()->screen()->size() * ratio);

    // The state's 0.4 degrees take their millimetres in device pixels.
    const MapSession& m = map()->map();
    const auto pixelX = [&](double lon) {
        const WorldPoint w = m.projection.forward(lon, -23);
        return m.view.worldToLogical(w.x, w.y).u * client()->logicalDpiX() * ratio / 2540;
    };
    const QRect state = boundsOf(map()->bitmap(), stateRed);
    EXPECT_NEAR(state.width(), pixelX(-44.8) - pixelX(-45.2), 2.0);

    // As much of the client as the bitmap covers (a client may be larger
    // than the screen), copied pixel for pixel, not scaled.
    const QSize pixels = (QSizeF(client()->size()) * ratio).toSize();
    const QImage shown = client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), pixels);
    const QRect covered = QRect(QPoint(), pixels) & map()->bitmap().rect();
    QImage part = shown.copy(covered);
    part.setDevicePixelRatio(1);
    EXPECT_EQ(part, map()->bitmap().copy(covered));

    // The mouse speaks in the widget's points: the read-out at the client's
    // bottom-left corner is the limits' lower-left corner whatever the ratio.
    triggerMap({"Misc", "Coordenada"});
    moveTo({0, client()->height()}, Qt::NoButton);
    const GeoPoint corner = m.projection.inverse({m.limits.xmin, m.limits.ymin});
    EXPECT_EQ(map()->readout()->text().toStdString(), coordinateText(corner.lon, corner.lat));
}

// Run with two screens of ratios 1 and 2 (its own ctest entry): a map and a
// legend moved to the other screen are made again at its ratio.
TEST_F(MapWindowTest, AMoveToAScreenOfAnotherRatioMakesTheBitmapAgain)
{
    openArea();
    chooseThemes({0}, true);
    triggerMap({"Legenda"});
    settle();
    QScreen* other = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() != map()->devicePixelRatio())
            other = screen;
    if (!other)
        GTEST_SKIP() << "needs a second screen of another ratio";
    ASSERT_NE(map()->legendWindow(), nullptr);
    const qreal before = map()->devicePixelRatio();
    const int stateWidth = boundsOf(map()->bitmap(), stateRed).width();

    map()->setScreen(other);
    map()->legendWindow()->setScreen(other);
    settle();
    const qreal after = other->devicePixelRatio();
    EXPECT_EQ(map()->devicePixelRatio(), after);
    EXPECT_EQ(map()->bitmap().size(), other->size() * after);
    EXPECT_NEAR(boundsOf(map()->bitmap(), stateRed).width(), stateWidth * after / before, 2.0);
    EXPECT_EQ(map()->legendWindow()->image().devicePixelRatio(), after);
}

TEST_F(MapWindowTest, PanWheelAndFullViewMoveThePicture)
{
    openArea();
    chooseThemes({0}, true);
    const QImage full = picture();
    const QRect state = boundsOf(full, stateRed);

    // Two centimetres to the right at 96 dpi: the state follows the mouse.
    triggerMap({"Misc", "Desloca"});
    EXPECT_EQ(map()->windowTitle(), "Use o botao 1 pressionado para marcar o deslocamento ");
    drag(state.center(), state.center() + QPoint(76, 0));
    const QRect moved = boundsOf(picture(), stateRed);
    EXPECT_NEAR(moved.left(), state.left() + 76, 1);
    EXPECT_NEAR(moved.right(), state.right() + 76, 1);
    EXPECT_NEAR(moved.top(), state.top(), 1);
    EXPECT_NEAR(moved.bottom(), state.bottom(), 1);
    EXPECT_EQ(map()->windowTitle(), "TESTE");

    // One notch in at the state's centre: twice the scale, the centre kept.
    const QPoint centre = state.center() + QPoint(76, 0);
    const double scale = map()->map().view.current().scale;
    wheel(centre, 1);
    // The view is rebuilt from its rectangle: equal to a few units in the last place.
    EXPECT_NEAR(map()->map().view.current().scale, 2 * scale, 1e-12 * scale);
    const QRect twice = boundsOf(picture(), stateRed);
    EXPECT_NEAR(twice.width(), 2 * state.width(), 2);
    EXPECT_NEAR(twice.center().x(), centre.x(), 1);
    EXPECT_NEAR(twice.center().y(), centre.y(), 1);
    wheel(centre, -1);
    EXPECT_NEAR(map()->map().view.current().scale, scale, 1e-12 * scale);
    EXPECT_EQ(map()->map().view.depth(), 4u);

    triggerMap({"Misc", "Vista Total"});
    EXPECT_EQ(map()->map().view.depth(), 1u);
    EXPECT_EQ(picture(), full);
}

TEST_F(MapWindowTest, KeysZoomAroundTheCentrePanATenthGoBackAndCancelADrag)
{
    openArea();
    chooseThemes({0}, true);
    const QImage full = picture();
    const QRect state = boundsOf(full, stateRed);
    const double scale = map()->map().view.current().scale;
    // The keys reach the canvas first and go on to its window.
    auto key = [this](int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(client(), &press);
    };

    key(Qt::Key_Right);
    const QRect right = boundsOf(picture(), stateRed);
    const int tenth = client()->width() / 10;
    EXPECT_NEAR(right.left(), state.left() - tenth, 1);
    EXPECT_NEAR(right.top(), state.top(), 1);
    key(Qt::Key_Up);
    EXPECT_NEAR(boundsOf(picture(), stateRed).top(), state.top() + client()->height() / 10, 1);
    EXPECT_EQ(map()->map().view.depth(), 3u);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(picture(), full);

    key(Qt::Key_Plus);
    EXPECT_NEAR(map()->map().view.current().scale, 2 * scale, 1e-12 * scale);
    const QRect twice = boundsOf(picture(), stateRed);
    const QPoint centre(client()->width() / 2, client()->height() / 2);
    EXPECT_NEAR(twice.center().x() - centre.x(), 2 * (state.center().x() - centre.x()), 2);
    key(Qt::Key_Minus);
    EXPECT_NEAR(map()->map().view.current().scale, scale, 1e-12 * scale);
    EXPECT_EQ(map()->map().view.depth(), 3u);
    key(Qt::Key_Home);
    EXPECT_EQ(map()->map().view.depth(), 1u);
    EXPECT_EQ(picture(), full);

    triggerMap({"Misc", "Aumenta"});
    press({50, 50});
    moveTo({90, 90});
    key(Qt::Key_Escape);
    EXPECT_EQ(map()->map().mouseMode, MouseMode::None);
    EXPECT_EQ(map()->windowTitle(), "TESTE");
    releaseAt({90, 90});
    EXPECT_EQ(map()->map().view.depth(), 1u) << "the cancelled drag makes no view";
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MapWindowTest, TheRightButtonCancelsAModeAndAClickMakesNoView)
{
    openArea();
    triggerMap({"Misc", "Aumenta"});
    press({50, 50}, Qt::RightButton);
    EXPECT_EQ(map()->windowTitle(), "TESTE");
    EXPECT_EQ(map()->map().mouseMode, MouseMode::None);
    drag({50, 50}, {90, 90});
    EXPECT_EQ(map()->map().view.depth(), 1u) << "no mode, no zoom";

    triggerMap({"Seleciona"});
    EXPECT_EQ(map()->windowTitle(), "Aponte com o mouse e aperte o botao 1.");
    press({50, 50});
    EXPECT_EQ(map()->map().mouseMode, MouseMode::Pick) << "the pick stays on";
    press({50, 50}, Qt::RightButton);
    EXPECT_EQ(map()->map().mouseMode, MouseMode::None);

    triggerMap({"Misc", "Aumenta"});
    drag({50, 50}, {50, 50});
    EXPECT_EQ(map()->map().view.depth(), 1u);
    EXPECT_EQ(map()->windowTitle(), "TESTE");
}

TEST_F(MapWindowTest, FrameAndClipAreCheckedAndCutTheRiverAtTheLimits)
{
    openArea();
    // Wider than the map: it fills the client's height and the river runs on
    // east of the limits.
    map()->resize(800, 400);
    settle();
    chooseThemes({1}, true);
    triggerMap({"Temas", "Moldura", "Liga/Desl."});
    EXPECT_TRUE(mapAction({"Temas", "Moldura", "Liga/Desl."})->isChecked());
    const QImage framed = picture();
    const QRect frame = boundsOf(framed, frameBlue);
    ASSERT_FALSE(frame.isEmpty());
    const QRect east(frame.right() + 1, 0, framed.width() - frame.right() - 1, framed.height());
    ASSERT_GT(countColour(framed.copy(east), riverBlue), 0);

    triggerMap({"Temas", "Moldura", "Clip"});
    EXPECT_TRUE(mapAction({"Temas", "Moldura", "Clip"})->isChecked());
    const QImage clipped = picture();
    EXPECT_EQ(countColour(clipped.copy(east), riverBlue), 0);
    EXPECT_GT(countColour(clipped, riverBlue), 0);

    triggerMap({"Temas", "Moldura", "Clip"});
    triggerMap({"Temas", "Moldura", "Liga/Desl."});
    EXPECT_FALSE(mapAction({"Temas", "Moldura", "Clip"})->isChecked());
    EXPECT_FALSE(mapAction({"Temas", "Moldura", "Liga/Desl."})->isChecked());
    EXPECT_EQ(countColour(picture(), frameBlue), 0);
    EXPECT_GT(countColour(picture().copy(east), riverBlue), 0);
}

TEST_F(MapWindowTest, ASizeChangeRefitsTheViewsOnceTheQueuedRefitRuns)
{
    openArea();
    chooseThemes({0}, true);
    const MapView& view = map()->map().view;
    const double before = view.base().scale;
    map()->resize(map()->width() / 2, map()->height());
    EXPECT_EQ(view.base().scale, before) << "posted, not run at once";
    settle();
    const QSize size = client()->size();
    const double dpi = client()->logicalDpiX();
    const WorldWindow limits = map()->map().limits;
    const double fitted = std::min(size.width() * 2540.0 / dpi / (limits.xmax - limits.xmin),
                                   size.height() * 2540.0 / dpi / (limits.ymax - limits.ymin));
    EXPECT_DOUBLE_EQ(view.base().scale, fitted);
    EXPECT_LT(view.base().scale, before);
    EXPECT_GT(countColour(picture(), stateRed), 0) << "drawn again";
}

TEST_F(MapWindowTest, TheReadoutFollowsTheMouse)
{
    openArea();
    triggerMap({"Misc", "Coordenada"});
    QLineEdit* readout = map()->readout();
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(mapAction({"Misc", "Coordenada"})->isChecked());
    EXPECT_EQ(readout->objectName(), "Coordenadas");
    EXPECT_EQ(readout->parentWidget(), client());
    EXPECT_EQ(readout->geometry(), QRect(0, 0, 250, 30));
    EXPECT_TRUE(readout->text().isEmpty());

    // The client's bottom-left corner is the lower-left corner of the projected limits.
    moveTo({0, client()->height()}, Qt::NoButton);
    const WorldWindow& limits = map()->map().limits;
    const GeoPoint corner = map()->map().projection.inverse({limits.xmin, limits.ymin});
    EXPECT_EQ(readout->text().toStdString(), coordinateText(corner.lon, corner.lat));

    triggerMap({"Misc", "Coordenada"});
    EXPECT_EQ(map()->readout(), nullptr);
    EXPECT_FALSE(mapAction({"Misc", "Coordenada"})->isChecked());
}

TEST_F(MapWindowTest, TheStatusBarShowsTheCursorTheScaleAndTheArea)
{
    openArea();
    const auto label = [this](const char* name) {
        auto* shown = map()->statusBar()->findChild<QLabel*>(name);
        return shown ? shown->text().toStdString() : std::string("(none)");
    };
    EXPECT_EQ(label("Area"), "TESTE");
    EXPECT_EQ(label("Escala"), currentScaleText(map()->map()));
    moveTo({0, client()->height()}, Qt::NoButton);
    const WorldWindow& limits = map()->map().limits;
    const GeoPoint corner = map()->map().projection.inverse({limits.xmin, limits.ymin});
    EXPECT_EQ(label("Posicao"), decimalDegreesText(corner.lon, corner.lat));
    EXPECT_EQ(label("Posicao").front(), '-') << "west is negative";

    triggerMap({"Misc", "Aumenta"});
    drag({100, 100}, {200, 200});
    settle();
    EXPECT_EQ(label("Escala"), currentScaleText(map()->map())) << "the scale follows the view";
    EXPECT_NE(label("Escala"), "(none)");
    EXPECT_EQ(map()->map().view.depth(), 2u);
}

TEST_F(MapWindowTest, TheScaleIsShownAndSetOnlyByDigits)
{
    openArea();
    chooseThemes({0}, true);
    const auto denominator = [this] {
        return std::to_string(static_cast<long>(map()->map().view.scaleDenominator()));
    };
    QString shown;
    ui.onDialog("Escala Atual", [&](ModalDialog& dialog) {
        shown = control<QLineEdit>(dialog, "Escala")->text();
        control<QPushButton>(dialog, "OK")->click();
    });
    triggerMap({"Misc", "Escala", "Qual ?"});
    EXPECT_EQ(shown.toStdString(), "1 : " + denominator());

    const int before = countColour(picture(), stateRed);
    for (const char* typed : {"25.000", "0", "", "250000"}) {
        ui.onDialog("Informa Escala", [&, typed](ModalDialog& dialog) {
            auto* field = control<QLineEdit>(dialog, "Nova Escala :");
            EXPECT_EQ(field->text().toStdString(), denominator());
            field->setText(typed);
            control<QPushButton>(dialog, "OK")->click();
        });
        triggerMap({"Misc", "Escala", "Informa"});
    }
    EXPECT_EQ(denominator(), "250000");
    EXPECT_EQ(map()->map().view.depth(), 1u);
    EXPECT_NE(countColour(picture(), stateRed), before) << "drawn at the new scale";
}

// Base GEOG on drive D: document 1 lies on the state, 2 far from it.
medium::BaseInput spatialBase()
{
    return test::placeBase("GEOG", "Geografia", test::pointsAt({{-45, -23}, {-45.9, -22.1}}));
}

TEST_F(MapWindowTest, ARectangleDraggedOnTheMapRunsTheSpatialSearchOfTheBase)
{
    buildAndChooseBase(spatialBase());
    trigger({"&Base Textual", "Pesquisa", "Espacial", "Mapa"});
    EXPECT_TRUE(ui.messages().empty()) << "no map window: nothing happens";

    openArea();
    chooseThemes({0}, true);
    const QRect state = boundsOf(picture(), stateRed);
    QString total;
    for (int i = 0; i < 2; ++i)
        ui.onDialog("Resultado da Pesquisa", [&](ModalDialog& dialog) {
            total = control<QLineEdit>(dialog, "Documentos Recuperados:")->text();
            control<QPushButton>(dialog, "Volta")->click();
        });

    trigger({"&Base Textual", "Pesquisa", "Espacial", "Mapa"});
    EXPECT_EQ(map()->windowTitle(), "Use o botao 1 pressionado para marcar o zoom ");
    EXPECT_TRUE(map()->statusBar()->currentMessage().contains("base"));
    drag(state.topRight(), state.bottomLeft());
    EXPECT_EQ(map()->windowTitle(), "TESTE");
    EXPECT_EQ(map()->map().view.depth(), 1u);
    EXPECT_EQ(session.app.searchCount, 1);
    EXPECT_EQ(total.trimmed(), "1");
    const std::string written = workText("fcoord.tmp");

    trigger({"&Base Textual", "Pesquisa", "Espacial", "Mapa"});
    drag(state.bottomLeft(), state.topRight());
    EXPECT_EQ(workText("fcoord.tmp"), written) << "either way, the same rectangle";
    EXPECT_EQ(session.app.searchCount, 2);

    // The rectangle is the state's, a pixel around.
    double west = 0, south = 0, east = 0, north = 0;
    ASSERT_EQ(std::sscanf(written.c_str(), "%lf %lf %lf %lf", &west, &south, &east, &north), 4);
    EXPECT_NEAR(west, -45.2, 0.01);
    EXPECT_NEAR(south, -23.2, 0.01);
    EXPECT_NEAR(east, -44.8, 0.01);
    EXPECT_NEAR(north, -22.8, 0.01);
}

TEST_F(MapWindowTest, ARectangleForTheTableSearchesTheTable)
{
    openArea();
    session.app.currentTable = TableEntry{"POCOS.db", "POCOS", "CODIGO", "D:\\tavu\\lorno\\X", ""};
    trigger({"Tabela", "Pesquisa", "Espacial", "Mapa"});
    EXPECT_EQ(map()->windowTitle(), "Use o botao 1 pressionado para marcar o zoom ");
    EXPECT_TRUE(map()->statusBar()->currentMessage().contains("tabela"));
    drag({20, 20}, {60, 60});
    EXPECT_EQ(warnings(), std::vector<std::string>{"Pesquisa Espacial: Nao foram achados os "
                                                   "arquivos de coordenadas para a tabela "
                                                   "escolhida !"});
    EXPECT_EQ(session.app.searchCount, 1) << "the number stays used";

    // A table dropped before the drag ends: no search.
    trigger({"Tabela", "Pesquisa", "Espacial", "Mapa"});
    session.app.currentTable.reset();
    drag({20, 20}, {60, 60});
    EXPECT_EQ(session.app.searchCount, 1);
    EXPECT_EQ(map()->windowTitle(), "TESTE");
}

}  // namespace
}  // namespace tavu
