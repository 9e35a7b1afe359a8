#include "app/qt_app_icon.h"

#include <QFont>
#include <QPainter>

namespace tavu {

QPixmap tavuIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1f, 0x5f, 0x9f));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    // The stroke is centred on the ellipse: inset by half of it, it stays
    // inside the square.
    const double pen = size / 16.0;
    painter.setPen(QPen(QColor(0x9f, 0xcf, 0xff), pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(size * 0.3, pen / 2, size * 0.4, size - pen));
    QFont font("Liberation Serif");
    font.setPixelSize(size * 3 / 4);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, "T");
    return pixmap;
}

QIcon tavuIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addPixmap(tavuIconPixmap(size));
    return icon;
}

}  // namespace tavu
