#pragma once

#include "images/qt_picture.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <string>

class QAbstractScrollArea;

namespace tavu {

struct Session;

inline constexpr int maxImageWindows = 10;

// Opens a new image window for a picture file of the medium, given with or
// without its extension. Refused, with a message, while ten image windows are
// open or when there is no such BMP or GIF file inside a drive; a picture the
// reader cannot read closes the window again.
// `opener`, the window the user asked from, gets the focus back when the
// image window closes; without one, the main window does. The window
// opened, or null.
class ImageWindow;
ImageWindow* openImage(Session& session, const std::string& nativePath, QWidget* opener = nullptr);

// The frame of an image window for a picture: the picture plus the window's
// decorations (its frame and menu bar) and the scroll bar of each direction
// that must scroll, at most the available area, moved from `wanted` so that
// it lies inside that area. The windows take the screen's available area
// below the main window's menu.
QRect imageWindowFrame(QSize picture, const QMargins& decorations, int scrollBarExtent,
                       const QRect& available, QPoint wanted);

// One image window: the picture, scrolled when it is larger than the window;
// "Arquivo" shows another file in its place, "Volta" closes it.
class ImageWindow : public QMainWindow {
    Q_OBJECT
public:
    ImageWindow(Session& session, QWidget* owner, QWidget* opener = nullptr);
    ~ImageWindow() override;

    // Reads a file that findImageFile found (kind 1 BMP, 2 GIF); true when the
    // picture loaded, and then the window counts as open.
    bool load(const std::string& path, int kind);

    const QImage& picture() const { return picture_.image(); }
    QAbstractScrollArea* view() const { return view_; }
    // What the window adds around its picture: its frame and its menu bar.
    QMargins decorations() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void chooseAnother();
    void back();
    void release();
    // Sizes the window to the picture, then, per direction, a bar only when
    // the picture is larger than the client area.
    void setUpScrollBars(QSize size);
    void rowsDone(int first, int count);
    void showPendingRows();

    Session& session_;
    QAbstractScrollArea* view_;
    QtPicture picture_;
    bool counted_ = false;
    bool loading_ = false;
    // Rows completed since the last repaint while the picture loads.
    int pendingFirst_ = 0, pendingEnd_ = 0;
    QElapsedTimer sinceRepaint_;
    QPointer<QWidget> opener_;
};

}  // namespace tavu
