#pragma once

#include "cli/map_command.h"

#include <QGuiApplication>
#include <memory>

namespace tavu {

// The pictures of tavu-cli map --png: the backing bitmap a QImage of the
// client's size, drawn by Qt's raster engine through QtSurface. Fonts need a
// Qt application; when there is none, one is made at the first picture on
// the offscreen platform (fontconfig's fonts, no display), and kept while
// this object lives.
class QtMapPictures final : public MapPictures {
public:
    QtMapPictures();
    ~QtMapPictures() override;
    std::unique_ptr<MapPicture> make(const PixelMapping& client) override;
    std::unique_ptr<MapPicture> makeLegend(int width, int height, double dpi) override;

private:
    void startApplication();
    int argc_ = 1;
    char name_[9] = "tavu-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

}  // namespace tavu
