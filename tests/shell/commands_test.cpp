#include "session/app_state.h"
#include "shell/commands.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

AppState stateWith(bool base, char coordinates, bool table, int searches, bool studyArea)
{
    AppState app;
    if (base) {
        app.currentBase.emplace();
        app.currentBase->hasCoordinates = coordinates;
    }
    if (table)
        app.currentTable.emplace();
    app.searchCount = searches;
    app.studyAreaOpen = studyArea ? 1 : 0;
    return app;
}

TEST(CommandsTest, EachCommandRefusesExactlyWhenItsPreconditionFails)
{
    const AppState empty = stateWith(false, 'N', false, 0, false);
    const AppState baseNoCoords = stateWith(true, 'N', false, 0, false);
    const AppState everything = stateWith(true, 'S', true, 3, false);
    const AppState areaOpen = stateWith(true, 'S', true, 3, true);
    const std::string coords =
        "Voce antes deve escolher uma base ou\na base escolhida nao tem arquivo de coordenadas!";

    struct Case {
        Command command;
        const AppState& state;
        const char* refusal;  // "" when the command runs
    };
    const std::string noBase = "Voce antes deve escolher uma base!";
    const std::string noTable = "Voce antes deve escolher uma tabela!";
    const Case cases[] = {
        {Command::ChooseBase, empty, ""},
        {Command::CurrentBase, empty, "Nenhuma Base Textual foi escolhida !"},
        {Command::CurrentBase, baseNoCoords, ""},
        {Command::ParagraphSearch, empty, noBase.c_str()},
        {Command::ParagraphSearch, baseNoCoords, ""},
        {Command::FieldSearch, empty, noBase.c_str()},
        {Command::FieldSearch, baseNoCoords, ""},
        {Command::BaseSheetSearch, baseNoCoords, coords.c_str()},
        {Command::BaseCoordinateSearch, baseNoCoords, coords.c_str()},
        {Command::BaseMapSearch, empty, coords.c_str()},
        {Command::BaseMapSearch, everything, ""},
        {Command::ShowSearchFromBase, baseNoCoords, "Faca uma pesquisa primeiro !"},
        {Command::ShowSearchFromTable, empty, "Faca uma pesquisa primeiro !"},
        {Command::ShowSearchFromTable, everything, ""},
        {Command::ChooseTable, empty, ""},
        {Command::CurrentTable, empty, "Nenhuma Tabela foi escolhida !"},
        {Command::TableSearch, baseNoCoords, noTable.c_str()},
        {Command::TableSheetSearch, empty, noTable.c_str()},
        {Command::TableCoordinateSearch, empty, noTable.c_str()},
        {Command::TableMapSearch, empty, noTable.c_str()},
        {Command::TableSearch, everything, ""},
        {Command::OpenStudyArea, areaOpen, "Voce deve sai da area de estudo corrente !"},
        {Command::OpenStudyArea, everything, ""},
        {Command::CreateTemporaryArea, areaOpen, "Voce deve desativar a area de estudo corrente !"},
        {Command::AddThemes, areaOpen, ""},
        {Command::SaveTemporaryArea, areaOpen, ""},
        {Command::Quit, areaOpen, ""},
    };
    for (const auto& c : cases) {
        auto refusal = refusalOf(c.command, c.state);
        if (*c.refusal == '\0')
            EXPECT_FALSE(refusal) << static_cast<int>(c.command);
        else
            EXPECT_EQ(refusal.value_or(""), c.refusal) << static_cast<int>(c.command);
    }
}

}  // namespace
}  // namespace tavu
