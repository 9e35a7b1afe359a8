#pragma once

#include "themes/grid_progress.h"

#include <QWidget>
#include <string>

namespace tavu {

// "ProgClass": the small window that shows how far a grid on paper is, 50 x
// 50 pixels, titled with the study area's name; it starts at 0 and shows
// progressText of the last report, centred.
class ProgressWindow : public QWidget, public GridProgress {
    Q_OBJECT
public:
    ProgressWindow(QWidget* owner, const std::string& title);
    void report(std::int64_t total, std::int64_t count) override;
    QString shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double value_ = 0;
};

// Makes the window, shown, each time a grid starts to plot.
GridProgressOpener progressWindowOpener(QWidget* owner, std::string title);

}  // namespace tavu
