#include "images/image_window.h"

#include "images/image_file.h"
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
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(viewport());
        const QRect area = event->rect();
        painter.fillRect(area, Qt::white);
        const QPoint origin(horizontalScrollBar()->value(), verticalScrollBar()->value());
        painter.drawImage(area.topLeft(), picture_, area.translated(origin));
    }

private:
    const QImage& picture_;
};

// Where the window system would put a new window of its own choosing.
QSize defaultSize()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableSize() * 2 / 3;
    return {640, 480};
}

}  // namespace

void openImage(Session& session, const std::string& nativePath)
{
    if (session.openImageWindows >= maxImageWindows) {
        refuse(session, "Nao posso exibir mais imagens simultaneamente !");
        return;
    }
    std::string path = nativePath;
    const int kind = findMediumImageFile(session.drives, path);
    if (kind == 0) {
        refuse(session, "Nao existe imagem para esta ocorrencia !");
        return;
    }
    auto* window = new ImageWindow(session, widgetOf(session.app.mainWindow));
    window->show();
    if (!window->load(path, kind))
        window->close();
}

ImageWindow::ImageWindow(Session& session, QWidget* owner)
    : QMainWindow(owner),
      session_(session),
      picture_([this](QSize size) { setUpScrollBars(size); },
               [this](int first, int count) { rowsDone(first, count); })
{
    setObjectName("BMP SHOW");
    setWindowTitle("Tavu - Imagem");
    setAttribute(Qt::WA_DeleteOnClose);
    view_ = new PictureView(picture_.image(), this);
    setCentralWidget(view_);
    resize(defaultSize());
    setUpScrollBars(QSize());
    buildMenu();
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
                                  session_.app.mainWindow);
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
    if (QWidget* main = widgetOf(session_.app.mainWindow))
        main->activateWindow();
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

void ImageWindow::setUpScrollBars(QSize size)
{
    const QSize client = view_->viewport()->size();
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
