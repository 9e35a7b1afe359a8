/*
 * Shows the progress of a grid being plotted in a small window: report stores the value and paints
 * it, and the opener makes a new window at each call.
 */
#include "themes/progress_window.h"

#include "platform/qt_text.h"

#include <QPainter>

namespace tavu {

ProgressWindow::ProgressWindow(QWidget* owner, const std::string& title)
    : QWidget(owner, Qt::Window)
{
    setObjectName("ProgClass");
    setWindowTitle(toQt(title));
    setFixedSize(50, 50);
}

void ProgressWindow::report(std::int64_t total, std::int64_t count)
{
    value_ = progressValue(total, count);
    // Paints at once instead of waiting for the event loop, which may not run while the grid is
    // being plotted.
    repaint();
}

QString ProgressWindow::shown() const
{
    return toQt(progressText(value_));
}

void ProgressWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shown());
}

GridProgressOpener progressWindowOpener(QWidget* owner, std::string title)
{
    // Holds its own copy of the title but only a pointer to the owner, which must still exist when
    // the opener is called.
    return [owner, title = std::move(title)]() -> std::unique_ptr<GridProgress> {
        auto window = std::make_unique<ProgressWindow>(owner, title);
        window->show();
        return window;
    };
}

}  // namespace tavu
