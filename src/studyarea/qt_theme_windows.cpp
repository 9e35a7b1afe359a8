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

WindowThemeDrawer::~WindowThemeDrawer()
{
    closeThemeWindows();
}

void WindowThemeDrawer::openThemeWindow(const Theme& theme, const MapSession& map)
{
    const bool annotation = theme.kind == ThemeKind::Annotation;
    if (!annotation && theme.kind != ThemeKind::Bitmap)
        return;
    const std::string file = studyAreaFile(map.area, theme.file);
    QPointer<QWidget>& window = windows_[(annotation ? "A " : "B ") + file];
    if (window) {
        window->update();
        window->raise();
        return;
    }
    if (annotation)
        window = openAnnotation(session_, map.area, theme);
    else
        window = openImage(session_, nativePicture(session_.drives, file));
}

void WindowThemeDrawer::closeThemeWindows()
{
    for (auto& [file, window] : windows_)
        if (window)
            window->close();
    windows_.clear();
}

}  // namespace tavu
