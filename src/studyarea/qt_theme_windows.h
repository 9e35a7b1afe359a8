#pragma once

#include "studyarea/theme_renderers.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <string>

namespace tavu {

struct Session;

// The drawing pass of the map window: the renderers of the core, and the
// windows of the window kinds: an annotation window for ANOTACAO, the image
// viewer on the theme's file for BITMAPA. One window per theme: a theme
// whose window is still open gets it repainted and raised, not a second
// one; they all close with the map.
class WindowThemeDrawer : public MapThemeDrawer {
public:
    WindowThemeDrawer(Session& session, WindowHandle owner, SymbolLibrary& symbols);
    ~WindowThemeDrawer() override;

    void openThemeWindow(const Theme& theme, const MapSession& map) override;
    void closeThemeWindows();

private:
    Session& session_;
    // By the theme's kind and full file name.
    std::map<std::string, QPointer<QWidget>> windows_;
};

}  // namespace tavu
