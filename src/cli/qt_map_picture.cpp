#include "cli/qt_map_picture.h"

#include "platform/qt_surface.h"
#include "platform/replacement_file.h"

#include <QFile>
#include <QImage>
#include <cmath>

namespace tavu {

namespace {

class QtMapPicture final : public MapPicture {
public:
    QtMapPicture(int width, int height, double dpi, MappingMode mode)
        : image_(width, height, QImage::Format_RGB32)
    {
        // The surface takes its pixels per inch from the image.
        const int dotsPerMetre = int(std::lround(dpi / 0.0254));
        image_.setDotsPerMeterX(dotsPerMetre);
        image_.setDotsPerMeterY(dotsPerMetre);
        image_.fill(Qt::white);
        surface_ = std::make_unique<QtSurface>(image_, mode, true);
    }

    DrawSurface& surface() override { return *surface_; }

    // The run draws the repaint's overlays and grid into the same image, so
    // the image is the client area as the window shows it. The file is there
    // whole or not at all.
    bool writePng(const std::filesystem::path& file) override
    {
        surface_.reset();  // ends the painter
        ReplacementFile out(file);
        return out && image_.save(QFile::decodeName(out.temporary().c_str()), "PNG") &&
               out.commit();
    }

private:
    QImage image_;
    std::unique_ptr<QtSurface> surface_;
};

}  // namespace

QtMapPictures::QtMapPictures() = default;
QtMapPictures::~QtMapPictures() = default;

std::unique_ptr<MapPicture> QtMapPictures::make(const PixelMapping& client)
{
    application_.ensure();
    return std::make_unique<QtMapPicture>(client.width, client.height, client.dpi,
                                          MappingMode::HundredthMillimetre);
}

std::unique_ptr<MapPicture> QtMapPictures::makeLegend(int width, int height, double dpi)
{
    application_.ensure();
    return std::make_unique<QtMapPicture>(width, height, dpi, MappingMode::Pixels);
}

}  // namespace tavu
