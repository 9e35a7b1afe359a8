#include "studyarea/qt_theme_windows.h"

#include "images/image_window.h"
#include "session/session.h"
#include "studyarea/annotation_window.h"

namespace tavu {

namespace {

// The viewer takes a native path: the theme's file found on its drive (a
// name without extension as the viewer completes it, BMP before GIF). A
// file on no drive is left as named, and the viewer says it is not there.
std::string nativePicture(const DriveMap& drives, const std::string& file)
{
    for (const char* ending : {"", ".bmp", ".gif"})
        if (auto native = drives.resolve(file + ending))
            return native->string();
    return file;
}

}  // namespace

WindowThemeDrawer::WindowThemeDrawer(Session& session, WindowHandle owner, SymbolLibrary& symbols)
    : MapThemeDrawer(session.drives, session.ui, owner, symbols), session_(session)
{
}

void WindowThemeDrawer::openThemeWindow(const Theme& theme, const MapSession& map)
{
    if (theme.kind == ThemeKind::Annotation)
        openAnnotation(session_, map.area, theme);
    else if (theme.kind == ThemeKind::Bitmap)
        openImage(session_, nativePicture(session_.drives, studyAreaFile(map.area, theme.file)));
}

}  // namespace tavu
