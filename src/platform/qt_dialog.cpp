#include "platform/qt_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>

namespace tavu {

int widthShowingTitle(const QWidget* window)
{
    const QFontMetrics metrics(QApplication::font());
    // An icon and three buttons of about two lines' height each, and the
    // title bar's margins.
    const int decorations = 9 * metrics.height();
    const int wanted = metrics.horizontalAdvance(window->windowTitle()) + decorations;
    const QScreen* screen = window->screen();
    return screen ? std::min(wanted, screen->availableSize().width()) : wanted;
}

}  // namespace tavu
