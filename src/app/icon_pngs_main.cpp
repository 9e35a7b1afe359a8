// Writes the program's icon as DIR/NxN/tavu.png for each size N given, for
// the icon theme the install puts it in.
#include "app/qt_app_icon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: write-icon-pngs DIR SIZE...\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        const QString sized = dir + QString("/%1x%1").arg(size);
        if (!QDir().mkpath(sized) || !tavu::tavuIconPixmap(size).save(sized + "/tavu.png")) {
            std::fprintf(stderr, "write-icon-pngs: cannot write %s/tavu.png\n",
                         sized.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
