#pragma once

#include "cli/map_command.h"

#include "cli/qt_offscreen_application.h"

#include <memory>

namespace tavu {

// The pictures of tavu-cli map --png: the backing bitmap a QImage of the
// client's size, drawn by Qt's raster engine through QtSurface, under an
// offscreen application made at the first picture.
class QtMapPictures final : public MapPictures {
public:
    QtMapPictures();
    ~QtMapPictures() override;
    std::unique_ptr<MapPicture> make(const PixelMapping& client) override;
    std::unique_ptr<MapPicture> makeLegend(int width, int height, double dpi) override;

private:
    OffscreenApplication application_;
};

}  // namespace tavu
