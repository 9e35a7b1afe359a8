#include "app/qt_app_icon.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tavu {
namespace {

// Pixels of the meridian's light blue, fully covered, in row `y`.
int solidMeridianPixels(const QImage& icon, int y)
{
    int count = 0;
    for (int x = 0; x < icon.width(); ++x) {
        const QRgb c = icon.pixel(x, y);
        count += qAlpha(c) == 255 && qBlue(c) > 0xe0 && qRed(c) > 0x70;
    }
    return count;
}

TEST(AppIconTest, TheMeridianIsDrawnWhollyInsideTheSquareAtEverySize)
{
    // A stroke cut by the square leaves a solid run along the edge rows; one
    // drawn inside only touches them, antialiased.
    for (int size : {16, 22, 32, 48, 64, 128, 256}) {
        const QImage icon = tavuIconPixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(solidMeridianPixels(icon, 0), 0) << size;
        EXPECT_EQ(solidMeridianPixels(icon, size - 1), 0) << size;
        EXPECT_GT(solidMeridianPixels(icon, size / 4), 0) << size << ": no meridian drawn";
    }
}

}  // namespace
}  // namespace tavu
