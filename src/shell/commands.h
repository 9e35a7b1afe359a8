#pragma once

#include <optional>
#include <string_view>

namespace tavu {

struct AppState;

// The commands of the main menu.
enum class Command {
    ChooseBase,
    CurrentBase,
    ParagraphSearch,
    FieldSearch,
    BaseSheetSearch,
    BaseCoordinateSearch,
    BaseMapSearch,
    ShowSearchFromBase,
    SearchList,
    ChooseTable,
    CurrentTable,
    TableSearch,
    TableSheetSearch,
    TableCoordinateSearch,
    TableMapSearch,
    ShowSearchFromTable,
    OpenStudyArea,
    CreateTemporaryArea,
    AddThemes,
    SaveTemporaryArea,
    Quit,
    Manual,
    Drives,
    About,
};

// The warning a command answers with when its precondition does not hold
// (shown with caption "Tavu"); nothing when the command may run.
std::optional<std::string_view> refusalOf(Command command, const AppState& app);

}  // namespace tavu
