#include "support/map_fixture.h"

#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::boundsOf;
using test::control;
using test::countColour;
using test::riverBlue;
using test::rows;
using test::stateRed;

using ThemePriorityDialogTest = test::MapFixture;

TEST_F(ThemePriorityDialogTest, AppliedPrioritiesReorderTheDrawing)
{
    openArea();
    chooseThemes({0, 1}, true);
    const QRect state = boundsOf(picture(), stateRed);
    ASSERT_GT(countColour(picture().copy(state), riverBlue), 0) << "the river over the state";

    int outcome = -1;
    ui.onDialog("Prioriza Temas", [&](ModalDialog& dialog) {
        auto* list = control<QListWidget>(dialog, "Temas");
        auto* name = control<QLineEdit>(dialog, "Tema");
        auto* priority = control<QLineEdit>(dialog, "Prioridade");
        auto* arrows = control<QScrollBar>(dialog, "Setas");
        auto* apply = control<QPushButton>(dialog, "Aplique");
        EXPECT_EQ(rows(list), (QStringList{"9 - Estados", "9 - Rios"}));
        EXPECT_FALSE(arrows->isEnabled());
        EXPECT_FALSE(apply->isEnabled());

        list->setCurrentRow(0);
        EXPECT_EQ(name->text(), "Estados");
        EXPECT_EQ(priority->text(), "9");
        EXPECT_TRUE(apply->isEnabled());
        arrows->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the up arrow
        EXPECT_EQ(priority->text(), "0");
        arrows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        arrows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(priority->text(), "8");
        priority->clear();
        test::typeKeys(priority, "0");
        apply->click();
        EXPECT_EQ(rows(list), (QStringList{"0 - Estados", "9 - Rios"}));
        EXPECT_EQ(name->text(), " ");
        EXPECT_EQ(priority->text(), " ");
        EXPECT_FALSE(apply->isEnabled());
        control<QPushButton>(dialog, "OK")->click();
        outcome = dialog.outcome();
    });
    triggerMap({"Temas", "Ordena"});

    EXPECT_EQ(outcome, 1);
    const auto& themes = map()->map().area.chosenThemes;
    ASSERT_EQ(themes.size(), 2u);
    EXPECT_EQ(themes[0].theme.name, "Rios");
    EXPECT_EQ(themes[1].priority, 0);
    EXPECT_EQ(countColour(picture().copy(state), riverBlue), 0) << "the state drawn on top";
}

TEST_F(ThemePriorityDialogTest, ClosingWithoutAChangeKeepsTheMap)
{
    openArea();
    chooseThemes({0, 1}, true);
    const QImage before = picture();
    ui.onDialog("Prioriza Temas", [](ModalDialog& dialog) {
        control<QListWidget>(dialog, "Temas")->setCurrentRow(1);
        control<QScrollBar>(dialog, "Setas")->triggerAction(QAbstractSlider::SliderSingleStepSub);
        test::dialogWidget(dialog).close();  // the arrows alone store nothing
    });
    triggerMap({"Temas", "Ordena"});
    EXPECT_EQ(map()->map().area.chosenThemes[1].priority, 9);
    EXPECT_EQ(picture(), before);
}

}  // namespace
}  // namespace tavu
