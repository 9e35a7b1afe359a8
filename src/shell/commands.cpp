#include "shell/commands.h"

#include "session/app_state.h"

namespace tavu {

namespace {

constexpr std::string_view noBase = "Voce antes deve escolher uma base!";
constexpr std::string_view noCoordinates =
    "Voce antes deve escolher uma base ou\na base escolhida nao tem arquivo de coordenadas!";
constexpr std::string_view noTable = "Voce antes deve escolher uma tabela!";
constexpr std::string_view noSearch = "Faca uma pesquisa primeiro !";

}  // namespace

std::optional<std::string_view> refusalOf(Command command, const AppState& app)
{
    bool base = app.currentBase.has_value();
    bool coordinates = base && app.currentBase->hasCoordinates == 'S';
    bool table = app.currentTable.has_value();
    auto unless = [](bool ok, std::string_view text) -> std::optional<std::string_view> {
        if (ok)
            return std::nullopt;
        return text;
    };

    switch (command) {
    case Command::CurrentBase:
        return unless(base, "Nenhuma Base Textual foi escolhida !");
    case Command::ParagraphSearch:
    case Command::FieldSearch:
        return unless(base, noBase);
    case Command::BaseSheetSearch:
    case Command::BaseCoordinateSearch:
    case Command::BaseMapSearch:
        return unless(coordinates, noCoordinates);
    case Command::ShowSearchFromBase:
    case Command::ShowSearchFromTable:
    case Command::SearchList:
        return unless(app.searchCount > 0, noSearch);
    case Command::CurrentTable:
        return unless(table, "Nenhuma Tabela foi escolhida !");
    case Command::TableSearch:
    case Command::TableSheetSearch:
    case Command::TableCoordinateSearch:
    case Command::TableMapSearch:
        return unless(table, noTable);
    case Command::OpenStudyArea:
        return unless(!app.studyAreaOpen, "Voce deve sai da area de estudo corrente !");
    case Command::CreateTemporaryArea:
        return unless(!app.studyAreaOpen, "Voce deve desativar a area de estudo corrente !");
    case Command::ChooseBase:
    case Command::ChooseTable:
    case Command::AddThemes:
    case Command::SaveTemporaryArea:
    case Command::Quit:
    case Command::Manual:
    case Command::Drives:
    case Command::About:
        break;
    }
    return std::nullopt;
}

}  // namespace tavu
