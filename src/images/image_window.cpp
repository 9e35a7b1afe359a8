#include "images/image_window.h"

#include "images/image_file.h"
#include "platform/qt_controls.h"
#include "platform/qt_dialog.h"
#include "session/session.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <optional>

namespace tavu {

namespace {

// The open-file dialog holds names of up to this many characters.
constexpr std::size_t maxChosenNameLength = 48;
// While a picture loads, its new rows are shown this often (milliseconds).
constexpr qint64 repaintInterval = 40;

void refuse(Session& session, const char* text)
{
    session.ui.message(session.app.mainWindow, text, "Imagem", Icon::Stop, Buttons::Ok);
}

// The client area: the picture from the scroll position on, white past its edges.
class PictureView : public QAbstractScrollArea {
public:
    PictureView(const QImage& picture, QWidget* parent)
        : QAbstractScrollArea(parent), picture_(picture)
    {
        setFrameShape(QFrame::NoFrame);
    }

protected:
    // As small as the picture: the window is sized to it.
    QSize minimumSizeHint() const override { return {1, 1}; }

    // A notch of the wheel moves a tenth of what the view shows.
    void wheelEvent(QWheelEvent* event) override
    {
        QPoint delta = event->angleDelta();
        if (event->modifiers() & Qt::ShiftModifier)
            delta = delta.transposed();
        // Fine-grained wheels send parts of a notch: they add up.
        pending_ += delta;
        const QPoint notches = pending_ / notch;
        pending_ -= notches * notch;
        scrollBy(horizontalScrollBar(), notches.x(), viewport()->width());
        scrollBy(verticalScrollBar(), notches.y(), viewport()->height());
        event->accept();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(viewport());
        const QRect area = event->rect();
        painter.fillRect(area, Qt::white);
        const QPoint origin(horizontalScrollBar()->value(), verticalScrollBar()->value());
        painter.drawImage(area.topLeft(), picture_, area.translated(origin));
    }

private:
    static constexpr int notch = 120;  // the angle of one notch, in eighths of a degree

    static void scrollBy(QScrollBar* bar, int notches, int view)
    {
        // Turning the wheel away from the user moves towards the top (left).
        if (notches != 0)
            bar->setValue(bar->value() - notches * std::max(view / 10, 1));
    }

    const QImage& picture_;
    QPoint pending_;
};

// Where image windows go: the screen's available area, below the main
// window's menu (and above its status bar) while that is shown, so that no
// picture covers the menu.
QRect availableArea(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    const QWidget* main = window->parentWidget();
    if (!main || !main->isVisible())
        return area;
    const QRect belowMenu = clientAreaBelowMenu(main) & area;
    return belowMenu.isEmpty() ? area : belowMenu;
}

}  // namespace

QRect imageWindowFrame(QSize picture, const QMargins& decorations, int scrollBarExtent,
                       const QRect& available, QPoint wanted)
{
    const QSize room = available.size().shrunkBy(decorations);
    QSize client = picture;
    // A bar of one direction takes room from the other.
    const bool across = picture.width() > room.width();
    const bool down = picture.height() + (across ? scrollBarExtent : 0) > room.height();
    if (across)
        client.rheight() += scrollBarExtent;
    if (down)
        client.rwidth() += scrollBarExtent;
    const QSize frame = client.grownBy(decorations).boundedTo(available.size());
    const int x = std::clamp(wanted.x(), available.left(), available.right() + 1 - frame.width());
    const int y = std::clamp(wanted.y(), available.top(), available.bottom() + 1 - frame.height());
    return {QPoint(x, y), frame};
}

ImageWindow* openImage(Session& session, const std::string& nativePath, QWidget* opener)
{
    if (session.openImageWindows >= maxImageWindows) {
        refuse(session, "Nao posso exibir mais imagens simultaneamente !");
        return nullptr;
    }
    std::string path = nativePath;
    const int kind = findMediumImageFile(session.drives, path);
    if (kind == 0) {
        refuse(session, "Nao existe imagem para esta ocorrencia !");
        return nullptr;
    }
    QWidget* main = widgetOf(session.app.mainWindow);
    auto* window = new ImageWindow(session, main, opener);
    ownByWindow(window, main);
    // Each new window a title bar lower than the one before, so none hides another.
    const QPoint cascade(0, window->decorations().top() * session.openImageWindows);
    window->move(availableArea(window).topLeft() + cascade);
    window->show();
    if (!window->load(path, kind)) {
        window->close();
        return nullptr;
    }
    return window;
}

ImageWindow::ImageWindow(Session& session, QWidget* owner, QWidget* opener)
    : QMainWindow(owner),
      session_(session),
      picture_([this](QSize size) { setUpScrollBars(size); },
               [this](int first, int count) { rowsDone(first, count); }),
      opener_(opener)
{
    setObjectName("BMP SHOW");
    setWindowTitle("Tavu - Imagem");
    setAttribute(Qt::WA_DeleteOnClose);
    view_ = new PictureView(picture_.image(), this);
    setCentralWidget(view_);
    buildMenu();
    setUpScrollBars(QSize());
}

ImageWindow::~ImageWindow()
{
    release();
}

void ImageWindow::buildMenu()
{
    struct Entry {
        const char* text;
        void (ImageWindow::*run)();
    };
    static constexpr Entry entries[] = {
        {"Arquivo", &ImageWindow::chooseAnother},
        {"Volta", &ImageWindow::back},
    };
    QMenuBar* bar = menuBar();
    bar->setObjectName("BMP_MENU");
    for (const Entry& entry : entries) {
        QAction* action = bar->addAction(QString::fromLatin1(entry.text));
        connect(action, &QAction::triggered, this, [this, run = entry.run] { (this->*run)(); });
    }
}

bool ImageWindow::load(const std::string& path, int kind)
{
    const PixelFormat format =
        session_.app.colourDepth == 8 ? PixelFormat::Paletted : PixelFormat::Direct;
    pendingFirst_ = pendingEnd_ = 0;
    sinceRepaint_.invalidate();
    loading_ = true;
    const bool loaded = readImage(session_.ui, handleOf(this), path, kind, format, picture_,
                                  session_.app.mainWindow, session_.configFile(viewerPaletteName));
    loading_ = false;
    pendingFirst_ = pendingEnd_ = 0;
    view_->viewport()->update();
    if (loaded) {
        counted_ = true;
        ++session_.openImageWindows;
    }
    return loaded;
}

void ImageWindow::closeEvent(QCloseEvent* event)
{
    // The reader is still writing into the picture.
    if (loading_) {
        event->ignore();
        return;
    }
    release();
    QWidget* back = opener_ ? opener_->window() : widgetOf(session_.app.mainWindow);
    if (back && back->isVisible()) {
        back->raise();
        back->activateWindow();
    }
    QMainWindow::closeEvent(event);
}

void ImageWindow::chooseAnother()
{
    std::optional<std::string> chosen = session_.ui.chooseFile(
        handleOf(this), {{"Bitmap (*.bmp)", "*.bmp"}, {"Compuserv GIF (*.gif)", "*.gif"}}, "gif");
    // A longer name does not fit the dialog: as if nothing was chosen.
    if (!chosen ||
        std::filesystem::path(*chosen).filename().string().size() > maxChosenNameLength)
        return;
    std::string path = *chosen;
    const int kind = findImageFile(path);
    release();
    setUpScrollBars(QSize());
    if (kind == 0 || !load(path, kind))
        close();
}

void ImageWindow::back()
{
    close();
}

void ImageWindow::release()
{
    picture_.release();
    if (counted_) {
        --session_.openImageWindows;
        counted_ = false;
    }
}

QMargins ImageWindow::decorations() const
{
    return frameMarginsOf(this) + QMargins(0, menuBar()->sizeHint().height(), 0, 0);
}

void ImageWindow::setUpScrollBars(QSize size)
{
    QSize client = view_->viewport()->size();
    if (!size.isEmpty()) {
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // Never narrower than its menu, which must stay whole.
        const QSize shown = size.expandedTo(QSize(menuBar()->sizeHint().width(), 1));
        const QRect frame = imageWindowFrame(shown, decorations(), extent, availableArea(this),
                                             frameGeometry().topLeft());
        placeFrame(this, frame);
        // The client area the window is given, before the window system says so.
        client = frame.size().shrunkBy(decorations());
    }
    auto setUp = [](QScrollBar* bar, int picture, int room) {
        const int range = picture > room ? picture : 0;
        bar->setRange(0, range);
        bar->setValue(0);
        bar->setSingleStep(1);
        bar->setPageStep(range / 10);
        return range > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    };
    // Both measured against the client area before either bar takes room from it.
    const auto across = setUp(view_->horizontalScrollBar(), size.width(), client.width());
    const auto down = setUp(view_->verticalScrollBar(), size.height(), client.height());
    view_->setHorizontalScrollBarPolicy(across);
    view_->setVerticalScrollBarPolicy(down);
}

void ImageWindow::rowsDone(int first, int count)
{
    if (count <= 0)
        return;
    if (pendingEnd_ <= pendingFirst_) {
        pendingFirst_ = first;
        pendingEnd_ = first + count;
    } else {
        pendingFirst_ = std::min(pendingFirst_, first);
        pendingEnd_ = std::max(pendingEnd_, first + count);
    }
    // The first rows at once, so that the window shows from the start.
    if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= repaintInterval)
        showPendingRows();
}

void ImageWindow::showPendingRows()
{
    QWidget* client = view_->viewport();
    const QRect rows(0, pendingFirst_ - view_->verticalScrollBar()->value(), client->width(),
                     pendingEnd_ - pendingFirst_);
    const QRect visible = rows & client->rect();
    if (!visible.isEmpty())
        client->update(visible);
    // Painted now, not when the reader is done, so the picture shows as it
    // loads; what the user does waits until then.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    pendingFirst_ = pendingEnd_ = 0;
    sinceRepaint_.start();
}

}  // namespace tavu
