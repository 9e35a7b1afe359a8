#include "studyarea/image_theme_choice.h"

namespace tavu {

bool composeImageTheme(Theme& theme, Ui& ui, WindowHandle mainWindow, const DriveMap& drives,
                       const StudyArea& area, ImageCompositionAsker& asker)
{
    theme.image =
        setupImageTheme(ui, mainWindow, drives, studyAreaFile(area, theme.legend), asker);
    return theme.image != nullptr;
}

}  // namespace tavu
