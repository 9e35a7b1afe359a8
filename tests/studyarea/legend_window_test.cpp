#include "studyarea/legend_window.h"

#include "support/map_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;
using test::countColour;
using test::stateRed;
using test::writeFile;

// The fixture's area with legends that show: the states a title and a red
// fill sample, the rivers a title, a text and a separator.
class LegendWindowTest : public test::MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        writeFile(areaDirectory() / "estados.leg",
                  "Estados\nSP SOLIDA 0 0 0 SOLIDO 255 0 0\n#LEGENDA\n"
                  "#TITULO\nEstados\n#BOX_POL\nSOLIDO 255 0 0\nSao Paulo\n");
        writeFile(areaDirectory() / "rios.leg",
                  "Rios\nRIO SOLIDA 30 0 0 255\n#LEGENDA\n#TITULO\nRios\n#TEXTO\nFonte\n"
                  "#SEPARADOR\n");
    }

    LegendWindow* legend() { return map() ? map()->legendWindow() : nullptr; }

    // The fill sample's colour: the middle of its box on line 1 of the image.
    QRgb sampleColour()
    {
        const LegendMetrics m = legend()->metrics();
        return legend()->image().pixel(2 * m.charWidth, 2 * m.lineHeight + m.lineHeight / 2);
    }
};

TEST_F(LegendWindowTest, OpensFromLegendaOnlyBesideTheMapShowingItsWidestLine)
{
    openArea();
    triggerMap({"Legenda"});
    EXPECT_EQ(legend(), nullptr) << "nothing to show: no theme chosen";

    chooseThemes({0, 1}, true);
    EXPECT_EQ(legend(), nullptr) << "choosing themes does not open it";
    triggerMap({"Legenda"});
    ASSERT_NE(legend(), nullptr);
    LegendWindow& window = *legend();
    EXPECT_EQ(window.objectName(), "Displeg");
    EXPECT_EQ(window.windowTitle(), "Displeg");
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(test::ownedBy(&window, map()));
    // 1 + the states' 2 + the rivers' 3.
    EXPECT_EQ(window.lineCount(), 6);
    const int lh = window.metrics().lineHeight;
    EXPECT_EQ(window.image().size(), QSize(window.screen()->size().width(), 6 * lh));
    EXPECT_EQ(sampleColour(), stateRed);

    // Beside the map, not over it, and wide and tall enough for every line.
    EXPECT_FALSE(window.frameGeometry().intersects(map()->frameGeometry()))
        << window.frameGeometry().x() << " " << window.frameGeometry().width();
    const QImage shown = window.shown();
    EXPECT_GE(shown.height(), 5 * lh);
    // The separator runs as wide as the screen; the rest must show.
    int widest = 0;
    const int edge = window.image().width() - 1;
    for (int y = 0; y < window.image().height(); ++y)
        for (int x = 0; x < edge && window.image().pixel(edge, y) == test::white; ++x)
            if (window.image().pixel(x, y) != test::white)
                widest = std::max(widest, x + 1);
    EXPECT_GT(widest, 3 * window.metrics().charWidth) << "the widest line is text";
    EXPECT_GE(shown.width(), widest);
    EXPECT_LT(shown.width(), widest + 4 * window.metrics().charWidth);

    // "Legenda" again opens no second window.
    triggerMap({"Legenda"});
    EXPECT_EQ(map()->findChildren<LegendWindow*>().size(), 1u);

    QScrollBar* bar = window.scrollBar();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 6);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 6);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar->value(), 0);
    // Position p shows the image from the row of line p + 1 on.
    bar->setValue(1);
    const QImage scrolled = window.shown();
    for (int y = 0; y < 3 * lh; ++y)
        for (int x = 0; x < scrolled.width(); ++x)
            ASSERT_EQ(scrolled.pixel(x, y), window.image().pixel(x, y + 2 * lh)) << x << " " << y;

    // The wheel scrolls three lines a notch, within the count.
    const auto turn = [&](int notches) {
        QWidget* canvas = window.findChild<QWidget*>("", Qt::FindDirectChildrenOnly);
        QWheelEvent event(QPointF(5, 5), canvas->mapToGlobal(QPointF(5, 5)), {}, {0, notches * 120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &event);
    };
    bar->setValue(0);
    turn(-1);
    EXPECT_EQ(bar->value(), 3);
    turn(-2);
    EXPECT_EQ(bar->value(), 6);
    turn(1);
    EXPECT_EQ(bar->value(), 3);
}

TEST_F(LegendWindowTest, KeepsThePlaceAndSizeTheUserGaveItAcrossDrawings)
{
    openArea();
    chooseThemes({0, 1}, true);
    triggerMap({"Legenda"});
    ASSERT_NE(legend(), nullptr);
    const QRect place(30, 70, 180, 140);
    legend()->setGeometry(place);
    settle();
    triggerMap({"Temas", "Desenha"});
    settle();
    EXPECT_EQ(legend()->geometry(), place);
    triggerMap({"Misc", "Vista Total"});
    chooseThemes({0}, true);
    settle();
    ASSERT_NE(legend(), nullptr);
    EXPECT_EQ(legend()->geometry(), place) << "a new choice refreshes it in place";
    EXPECT_EQ(legend()->lineCount(), 3);
}

TEST_F(LegendWindowTest, FollowsThePaletteAndTheChoiceAndClosesWithNothingLeftOrWithTheMap)
{
    openArea();
    chooseThemes({0}, false);
    triggerMap({"Legenda"});
    ASSERT_NE(legend(), nullptr) << "opened on themes chosen, drawn or not";
    EXPECT_EQ(legend()->lineCount(), 3);
    ASSERT_EQ(sampleColour(), stateRed);

    ui.onDialog("Escolhe Palheta de Cores", [](ModalDialog& dialog) {
        control<QComboBox>(dialog, "Palhetas")->setCurrentIndex(0);  // cinza.pal
        control<QPushButton>(dialog, "OK")->click();
    });
    triggerMap({"Temas", "Palheta de Cores"});
    EXPECT_EQ(sampleColour(), qRgb(85, 85, 85)) << "red as its nearest grey";
    EXPECT_TRUE(legend()->isVisible()) << "shown again after the drawing pass";

    chooseThemes({1}, true);
    ASSERT_NE(legend(), nullptr);
    EXPECT_EQ(legend()->lineCount(), 4);

    // No theme left: the window closes.
    chooseThemes({}, true);
    settle();
    EXPECT_EQ(legend(), nullptr);
    triggerMap({"Legenda"});
    EXPECT_EQ(legend(), nullptr);

    chooseThemes({0}, true);
    EXPECT_EQ(legend(), nullptr);
    triggerMap({"Legenda"});
    QPointer<LegendWindow> open = legend();
    ASSERT_TRUE(open);
    triggerMap({"Sai"});
    settle();
    EXPECT_FALSE(open);
}

}  // namespace
}  // namespace tavu
