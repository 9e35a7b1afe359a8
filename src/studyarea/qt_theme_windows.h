#pragma once

#include "studyarea/theme_renderers.h"

namespace tavu {

struct Session;

// The drawing pass of the map window: the renderers of the core, and the
// windows of the window kinds: an annotation window for ANOTACAO, the image
// viewer on the theme's file for BITMAPA.
class WindowThemeDrawer : public MapThemeDrawer {
public:
    WindowThemeDrawer(Session& session, WindowHandle owner, SymbolLibrary& symbols);

    void openThemeWindow(const Theme& theme, const MapSession& map) override;

private:
    Session& session_;
};

}  // namespace tavu
