#include "support/map_fixture.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;
using test::countColour;
using test::riverBlue;
using test::rows;
using test::stateRed;

using ThemeChoiceDialogTest = test::MapFixture;

TEST_F(ThemeChoiceDialogTest, ChoosingClearsTheMapAndDrawsOnlyWhenAsked)
{
    openArea();
    QStringList listed;
    ui.onDialog("Temas", [&](ModalDialog& dialog) {
        listed = rows(control<QListView>(dialog, "Escolha os temas :"));
        control<QPushButton>(dialog, "Cancela")->click();
    });
    triggerMap({"Temas", "Escolhe"});
    EXPECT_EQ(listed, (QStringList{"Estados", "Rios"}));

    chooseThemes({1, 0}, false);
    ASSERT_EQ(map()->map().area.chosenThemes.size(), 2u);
    EXPECT_EQ(map()->map().area.chosenThemes[0].theme.name, "Estados");
    EXPECT_EQ(countColour(picture(), stateRed), 0) << "not drawn until asked";
    triggerMap({"Temas", "Desenha"});
    EXPECT_GT(countColour(picture(), stateRed), 0);
    EXPECT_GT(countColour(picture(), riverBlue), 0);

    // Cancelling keeps the choice and the map; another choice clears the map.
    ui.onDialog("Temas",
                [](ModalDialog& dialog) { control<QPushButton>(dialog, "Cancela")->click(); });
    triggerMap({"Temas", "Escolhe"});
    EXPECT_EQ(map()->map().area.chosenThemes.size(), 2u);
    EXPECT_GT(countColour(picture(), stateRed), 0);
    chooseThemes({1}, false);
    EXPECT_EQ(map()->map().area.chosenThemes.size(), 1u);
    EXPECT_EQ(countColour(picture(), stateRed) + countColour(picture(), riverBlue), 0);
    EXPECT_FALSE(map()->drawn());
}

TEST_F(ThemeChoiceDialogTest, WithoutADictionaryTheDialogDoesNotOpen)
{
    openArea();
    std::filesystem::remove(areaDirectory() / "aest.dic");
    triggerMap({"Temas", "Escolhe"});
    EXPECT_EQ(ui.dialogsRun(), std::vector<std::string>{"Area de Estudo"});
    EXPECT_TRUE(ui.messages().empty());

    // Drawing asks for the medium until it is cancelled.
    ui.answerNext(Answer::Ok);
    triggerMap({"Temas", "Desenha"});
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(warnings()[1],
              "Onde esta a Area de Estudo ?: Area de Estudo TESTE\nNao foi encontrada. Recoloque a "
              "midia !");
    EXPECT_EQ(ui.messages()[1].owner, session.app.mainWindow);
    EXPECT_FALSE(map()->drawn());
}

}  // namespace
}  // namespace tavu
