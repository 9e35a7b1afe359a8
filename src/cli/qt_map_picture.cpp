#include "cli/qt_map_picture.h"

#include "platform/qt_surface.h"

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

    // The window's repaint copies the bitmap and draws nothing over it yet
    // (the overlays of results and the grid come later), so the bitmap is
    // the client area as shown.
    bool writePng(const std::filesystem::path& file) override
    {
        surface_.reset();  // ends the painter
        return image_.save(QFile::decodeName(file.c_str()), "PNG");
    }

private:
    QImage image_;
    std::unique_ptr<QtSurface> surface_;
};

// Qt's own chatter while the offscreen platform starts (a runtime directory
// it would like) is not tavu-cli's to say.
void quietStart(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

QtMapPictures::QtMapPictures() = default;
QtMapPictures::~QtMapPictures() = default;

void QtMapPictures::startApplication()
{
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QtMessageHandler previous = qInstallMessageHandler(quietStart);
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
        qInstallMessageHandler(previous);
    }
}

std::unique_ptr<MapPicture> QtMapPictures::make(const PixelMapping& client)
{
    startApplication();
    return std::make_unique<QtMapPicture>(client.width, client.height, client.dpi,
                                          MappingMode::HundredthMillimetre);
}

std::unique_ptr<MapPicture> QtMapPictures::makeLegend(int width, int height, double dpi)
{
    startApplication();
    return std::make_unique<QtMapPicture>(width, height, dpi, MappingMode::Pixels);
}

}  // namespace tavu
