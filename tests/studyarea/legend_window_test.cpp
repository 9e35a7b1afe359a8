#include "studyarea/legend_window.h"

#include "support/map_fixture.h"

#include <QComboBox>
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

TEST_F(LegendWindowTest, OpensWithTheChosenThemesAndScrollsByLinesWithinItsCount)
{
    openArea();
    triggerMap({"Legenda"});
    EXPECT_EQ(legend(), nullptr) << "nothing to show: no theme chosen";

    chooseThemes({0, 1}, true);
    ASSERT_NE(legend(), nullptr);
    LegendWindow& window = *legend();
    EXPECT_EQ(window.objectName(), "Displeg");
    EXPECT_EQ(window.windowTitle(), "Displeg");
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(test::ownedBy(&window, map()));
    EXPECT_EQ(window.size(), QSize(100, 250));
    // 1 + the states' 2 + the rivers' 3.
    EXPECT_EQ(window.lineCount(), 6);
    const int lh = window.metrics().lineHeight;
    EXPECT_EQ(window.image().size(), QSize(window.screen()->size().width(), 6 * lh));
    EXPECT_EQ(sampleColour(), stateRed);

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
    const QImage shown = window.shown();
    for (int y = 0; y < 3 * lh; ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), window.image().pixel(x, y + 2 * lh)) << x << " " << y;
}

TEST_F(LegendWindowTest, FollowsThePaletteAndTheChoiceAndClosesWithNothingLeftOrWithTheMap)
{
    openArea();
    chooseThemes({0}, false);
    ASSERT_NE(legend(), nullptr) << "chosen themes open it, drawn or not";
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
    QPointer<LegendWindow> open = legend();
    ASSERT_TRUE(open);
    triggerMap({"Sai"});
    settle();
    EXPECT_FALSE(open);
}

}  // namespace
}  // namespace tavu
