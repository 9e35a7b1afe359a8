#pragma once

#include "platform/drive_map.h"
#include "platform/ui.h"
#include "studyarea/study_area.h"
#include "themes/image_descriptor.h"

namespace tavu {

// What "Temas" runs for the first IMAGEM it takes: the theme's descriptor
// (its legend name, in the area's directory) read and composed through
// `asker`, messages owned by the main window; false when the theme is not
// to be taken.
bool composeImageTheme(Theme& theme, Ui& ui, WindowHandle mainWindow, const DriveMap& drives,
                       const StudyArea& area, ImageCompositionAsker& asker);

}  // namespace tavu
