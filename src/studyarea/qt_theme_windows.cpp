#include "studyarea/qt_theme_windows.h"

#include "images/image_window.h"
#include "session/session.h"
#include "studyarea/annotation_window.h"

namespace tavu {

WindowThemeDrawer::WindowThemeDrawer(Session& session, WindowHandle owner)
    : MapThemeDrawer(session.drives, session.ui, owner), session_(session)
{
}

void WindowThemeDrawer::openThemeWindow(const Theme& theme, const MapSession& map)
{
    if (theme.kind == ThemeKind::Annotation)
        openAnnotation(session_, map.area, theme);
    else if (theme.kind == ThemeKind::Bitmap)
        openImage(session_, studyAreaFile(map.area, theme.file));
}

}  // namespace tavu
