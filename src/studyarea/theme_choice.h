#pragma once

#include "platform/drive_map.h"
#include "platform/ui.h"
#include "studyarea/line_fields.h"
#include "studyarea/study_area.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

inline constexpr std::size_t themeLineLimit = 79;
inline constexpr std::size_t themeFileLimit = 29;
inline constexpr std::size_t themeNameLimit = 30;
inline constexpr std::size_t themeKindLimit = 8;
inline constexpr std::size_t themeLegendLimit = 29;

// The name (second word) of every line of the study area's aest.dic; nothing
// when the dictionary cannot be opened.
std::optional<LineNames> listThemes(const DriveMap& drives, const StudyArea& area);

enum class ThemeLineProblem { None, Incomplete, TooLong };

struct ThemeLine {
    std::optional<Theme> theme;
    ThemeLineProblem problem = ThemeLineProblem::None;
};

// A dictionary line as "%s %s %s %d %s" reads it, every field whole, the kind
// upper-cased; a line or field beyond its limit is too long.
ThemeLine parseThemeLine(std::string_view line);

// The image composition dialogs run for the first IMAGEM of a choice; false
// when they end without a composition.
using ImageComposer = std::function<bool(Theme&)>;

// "OK" of "Temas" with the positions of the selected lines: the themes
// chosen before are released (true is returned when there were any, so that
// the caller clears the map), then each selected line, in ascending order, is
// read again and appended with priority 9. Of two IMAGEM lines only the first
// is offered to `composeImage`; at most 50 themes are taken. Lines that cannot
// be read as themes, a second IMAGEM and the themes beyond 50 are refused
// with a message each (caption "Escolha de Temas").
bool chooseThemes(Ui& ui, WindowHandle owner, const DriveMap& drives, StudyArea& area,
                  std::vector<int> selected, const ImageComposer& composeImage);

// Frees every chosen theme.
void releaseThemes(StudyArea& area);

}  // namespace tavu
