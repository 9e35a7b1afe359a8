/*
 * Drives the picture windows through their real widgets, from opening a bitmap to painting,
 * scrolling and closing it. Helpers write the bitmaps byte by byte, so the colour expected at each
 * point is known; the fixture puts them on drive E, opens them with openImage and finds the
 * windows among the children of the shell. Closed windows are deleted later by Qt, so windows()
 * has to be asked again after a menu entry that may close one. One test checks the frame
 * arithmetic with plain rectangles, and the last ones feed a QtPicture directly.
 */
#include "images/image_window.h"
#include "images/qt_picture.h"
#include "support/qt_shell_fixture.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavu {
namespace {

using test::writeFile;

constexpr Rgb8 red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};

void put16(std::string& out, std::uint32_t v)
{
    // Low byte first, whatever the byte order of the machine: 40 is stored as 28 00 in
    // hexadecimal.
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v)
{
    // The low half goes first, which keeps the whole number little-endian: 0x01020304 is stored as
    // 04 03 02 01.
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Blue, green, red: the order of a BMP's colours.
std::string bgr(const Rgb8& c)
{
    // The braces make a list of three characters, so a zero component is kept as a byte: red
    // becomes 00 00 FF.
    return {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r)};
}

// An uncompressed BMP as the format lays it out: the 40-byte information
// header, the colour table (blue, green, red, 0), then the rows bottom-up,
// each padded to a multiple of 4 bytes.
std::string bmpFile(int width, int height, int bits, const std::vector<Rgb8>& colours,
                    const std::function<std::string(int y)>& rowBytes)
{
    // The bits rounded up to whole 32-bit words, in bytes. 3 pixels of 24 bits are 72 bits, (72 +
    // 31) / 32 = 3 words, so 12 bytes for 9 of colour.
    const auto stride = static_cast<std::uint32_t>((width * bits + 31) / 32 * 4);
    // The pixels follow the 14-byte file header, the 40-byte information header and 4 bytes a
    // colour: they start at 54 without a table and at 62 with two colours.
    const auto offset = static_cast<std::uint32_t>(54 + 4 * colours.size());
    const std::uint32_t size = stride * static_cast<std::uint32_t>(height);
    std::string out = "BM";
    put32(out, offset + size);
    put32(out, 0);  // the two reserved words
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bits));
    put32(out, 0);  // no compression
    put32(out, size);
    put32(out, 2835);
    put32(out, 2835);
    // The number of colours in the table. With 2 stored here the reader takes two entries; a 0 in
    // an 8-bit file would make it expect 256.
    put32(out, static_cast<std::uint32_t>(colours.size()));
    put32(out, 0);
    // Adding the character '\0' appends a zero byte, where the string literal "\0" would append
    // nothing.
    for (const Rgb8& c : colours)
        out += bgr(c) + '\0';
    for (int y = height - 1; y >= 0; --y) {
        std::string row = rowBytes(y);
        // Pads with zeros, but would also cut off a row longer than the stride, so rowBytes must
        // not return more than the width needs.
        row.resize(stride, '\0');
        out += row;
    }
    return out;
}

std::string bmp24(int width, int height, const std::function<Rgb8(int x, int y)>& colourAt)
{
    return bmpFile(width, height, 24, {}, [&](int y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += bgr(colourAt(x, y));
        return row;
    });
}

// Red and green over blue and white.
std::string fourColours()
{
    return bmp24(2, 2, [](int x, int y) {
        // Indexed by row first, so the initialiser reads like the picture.
        const Rgb8 colours[2][2] = {{red, green}, {blue, white}};
        return colours[y][x];
    });
}

// A picture in which every pixel tells where it is.
Rgb8 gradient(int x, int y)
{
    // Red and green repeat every 256 pixels, and blue tells the repeats apart: (44, 10) gives 44,
    // 10, 0 and (300, 10) gives 44, 10, 40.
    return {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
            static_cast<std::uint8_t>((x / 256 * 40 + y / 256 * 100) % 256)};
}

std::string nameOf(const Rgb8& c)
{
    // Colours are compared as text such as #ff0000, which makes a failed expectation readable.
    return QColor(c.r, c.g, c.b).name().toStdString();
}

std::string colourAt(const QImage& image, int x, int y)
{
    // For an indexed image pixel() goes through the colour table, so the same check serves both
    // formats.
    return QColor(image.pixel(x, y)).name().toStdString();
}

TEST(ImageWindowFrameTest, ThePictureWithItsDecorationsAtMostTheAvailableAreaAndInsideIt)
{
    // A screen with a panel of 30 pixels at the top; a frame of 2 pixels with
    // a title bar and a menu of 38 together; scroll bars 15 pixels thick.
    const QRect available(0, 30, 1000, 700);
    // Left, top, right, bottom: 4 pixels more across and 42 more down, so a picture of 70 by 46
    // gets a frame of 74 by 88. The available area ends at 1000 across and 730 down, which makes
    // 1000 − 74 = 926 and 730 − 88 = 642 the furthest place for that frame.
    const QMargins decorations(2, 40, 2, 2);
    const struct {
        QSize picture;
        QPoint wanted;
        QRect frame;
    } cases[] = {
        {{70, 46}, {100, 100}, {100, 100, 74, 88}},
        {{70, 46}, {990, 720}, {926, 642, 74, 88}},   // moved back inside
        {{70, 46}, {-50, 0}, {0, 30, 74, 88}},
        {{2000, 100}, {100, 100}, {0, 100, 1000, 157}},  // a bar across, counted in the height
        {{100, 2000}, {100, 100}, {100, 30, 119, 700}},  // a bar down, counted in the width
        {{5000, 5000}, {300, 300}, {0, 30, 1000, 700}},
        // It would fit in height but for the bar across.
        {{1200, 650}, {10, 40}, {0, 30, 1000, 700}},
        {{996, 658}, {10, 40}, {0, 30, 1000, 700}},  // exactly the room: no bar
    };
    // 2000 by 100 is cut to the 1000 pixels available, and its bar makes the height 100 + 42 + 15
    // = 157. 996 by 658 is the largest picture that needs no bars: 1000 − 4 by 700 − 42.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width()) + "x" + std::to_string(c.picture.height()));
        EXPECT_EQ(imageWindowFrame(c.picture, decorations, 15, available, c.wanted), c.frame);
    }
}

class ImageWindowTest : public test::ShellFixture {
protected:
    // Writes a picture file on drive E; its native path.
    std::string picture(const std::string& name, const std::string& bytes)
    {
        writeFile(e / name, bytes);
        return (e / name).string();
    }

    // The image windows still open; closed ones are gone first.
    std::vector<ImageWindow*> windows()
    {
        // A window given to deleteLater() stays a child of the shell until its DeferredDelete
        // event is delivered, and the tests run no event loop that would do it. The null receiver
        // means the events of all objects. A pointer to a closed window must not be followed after
        // this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<ImageWindow*> out;
        for (ImageWindow* window : shell.findChildren<ImageWindow*>())
            out.push_back(window);
        return out;
    }

    ImageWindow* onlyWindow()
    {
        // ASSERT macros need a function that returns void, so a wrong count is recorded with
        // EXPECT and handed on as null, which callers check before using the window.
        auto open = windows();
        EXPECT_EQ(open.size(), 1u);
        return open.size() == 1 ? open.front() : nullptr;
    }

    void choose(ImageWindow* window, const char* entry)
    {
        // trigger() runs the entry's handler before it returns. If the entry is missing, the
        // assertion ends this helper but not the test that called it.
        QAction* action = test::findMenuAction(window->menuBar(), {entry});
        ASSERT_NE(action, nullptr) << entry;
        action->trigger();
    }

    // The largest client area an image window can have: the screen's
    // available area without the window's frame and menu, measured on a
    // window of a small picture.
    QSize largestClient()
    {
        openImage(session, picture("medida.bmp", fourColours()));
        ImageWindow* window = onlyWindow();
        // The default size counts as empty; the tests assert on that before they make pictures
        // from it.
        if (!window)
            return {};
        const QSize size =
            window->screen()->availableGeometry().size().shrunkBy(window->decorations());
        // Closed again, so the caller starts without image windows and can use onlyWindow() for
        // its own.
        choose(window, "Volta");
        EXPECT_TRUE(windows().empty());
        return size;
    }

    static bool barShown(ImageWindow* window, Qt::Orientation orientation)
    {
        // isVisible() also needs the window itself to be shown, so a hidden image window would
        // report no bars.
        QAbstractScrollArea* view = window->view();
        return (orientation == Qt::Horizontal ? view->horizontalScrollBar()
                                              : view->verticalScrollBar())
            ->isVisible();
    }
};

TEST_F(ImageWindowTest, ShowsThePictureInAWindowOfItsOwnOwnedByTheMainWindow)
{
    openImage(session, picture("quatro.bmp", fourColours()));

    ImageWindow* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "BMP SHOW");
    EXPECT_EQ(window->windowTitle(), "Tavu - Imagem");
    EXPECT_TRUE(test::ownedBy(window, &shell));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->menuBar()->objectName(), "BMP_MENU");
    QStringList entries;
    for (QAction* action : window->menuBar()->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList{"Arquivo", "Volta"}));
    EXPECT_EQ(session.openImageWindows, 1);
    EXPECT_TRUE(ui.messages().empty());

    const QImage& image = window->picture();
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(image.size(), QSize(2, 2));
    // What is painted: the picture from the top left, white past its edges.
    const QImage shown = window->view()->viewport()->grab().toImage();
    // The decoded image and the painted viewport are checked at the same four points. Blue at the
    // bottom left, though its row is stored first in the file, shows that the rows were turned
    // round.
    for (const QImage* seen : {&image, &shown}) {
        EXPECT_EQ(colourAt(*seen, 0, 0), nameOf(red));
        EXPECT_EQ(colourAt(*seen, 1, 0), nameOf(green));
        EXPECT_EQ(colourAt(*seen, 0, 1), nameOf(blue));
        EXPECT_EQ(colourAt(*seen, 1, 1), nameOf(white));
    }
    EXPECT_EQ(colourAt(shown, 5, 0), nameOf(white));
    EXPECT_FALSE(barShown(window, Qt::Horizontal));
    EXPECT_FALSE(barShown(window, Qt::Vertical));
}

// Counts the paintings of image windows' client areas.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Installed on the application, the filter sees the events of objects that are not widgets
        // too, so the cast may give null and is tested before widget is used.
        auto* widget = qobject_cast<QWidget*>(object);
        // The viewport is a direct child of its scroll area; asking for such a parent leaves out
        // the window itself and its menu bar.
        if (event->type() == QEvent::Paint && widget &&
            qobject_cast<ImageWindow*>(widget->window()) &&
            qobject_cast<QAbstractScrollArea*>(widget->parentWidget()))
            ++paints;
        // False lets the event go on to its receiver, so counting does not change the painting.
        return false;
    }
};

TEST_F(ImageWindowTest, ThePictureIsPaintedWhileItLoads)
{
    const std::string path = picture("quatro.bmp", fourColours());
    PaintCounter counter;
    // In place for the length of openImage alone. The test runs no event loop of its own, so a
    // painting counted here took place before that call returned.
    QCoreApplication::instance()->installEventFilter(&counter);
    openImage(session, path);
    QCoreApplication::instance()->removeEventFilter(&counter);
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(windows().size(), 1u);
}

TEST_F(ImageWindowTest, TheEleventhPictureWaitsUntilAWindowCloses)
{
    const std::string path = picture("quatro.bmp", fourColours());
    for (int i = 0; i < 10; ++i)
        openImage(session, path);
    // Ten windows is the limit, and the same file may fill them all.
    ASSERT_EQ(windows().size(), 10u);
    EXPECT_EQ(session.openImageWindows, 10);
    EXPECT_TRUE(ui.messages().empty());

    openImage(session, path);
    EXPECT_EQ(warnings(),
              std::vector<std::string>{"Imagem: Nao posso exibir mais imagens simultaneamente !"});
    EXPECT_EQ(ui.messages().back().icon, Icon::Stop);
    EXPECT_EQ(ui.messages().back().owner, session.app.mainWindow);
    EXPECT_EQ(windows().size(), 10u);

    ImageWindow* first = windows().front();
    choose(first, "Volta");
    // The closed window is deleted by this call, so first is compared by address below and not
    // followed.
    auto left = windows();
    EXPECT_EQ(left.size(), 9u);
    EXPECT_EQ(std::count(left.begin(), left.end(), first), 0);
    EXPECT_EQ(session.openImageWindows, 9);

    // Closing has given the place back: the next picture opens without a message.
    ui.clear();
    openImage(session, path);
    EXPECT_EQ(windows().size(), 10u);
    EXPECT_EQ(session.openImageWindows, 10);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ImageWindowTest, ANameWithoutAPictureIsRefused)
{
    picture("quatro.bmp", fourColours());
    // The contents are a proper bitmap and the file exists, yet the name is refused for the
    // spelling of its extension; quatro.bmp holds the same bytes and opens below.
    picture("x.Bmp", fourColours());
    for (const char* name : {"nada.bmp", "x.Bmp", "nada"}) {
        SCOPED_TRACE(name);
        ui.clear();
        openImage(session, (e / name).string());
        EXPECT_EQ(warnings(),
                  std::vector<std::string>{"Imagem: Nao existe imagem para esta ocorrencia !"});
        // The expectation above does not stop the test, so back() has to be kept from an empty
        // list.
        if (!ui.messages().empty()) {
            EXPECT_EQ(ui.messages().back().icon, Icon::Stop);
        }
        EXPECT_TRUE(windows().empty());
        EXPECT_EQ(session.openImageWindows, 0);
    }
    // The same file found through its name without extension.
    ui.clear();
    openImage(session, (e / "quatro").string());
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows().front()->picture().size(), QSize(2, 2));
}

TEST_F(ImageWindowTest, APictureTheReaderRefusesClosesItsWindow)
{
    // The name is accepted and the contents are not, so the one message carries the bitmap
    // reader's caption and none about a missing picture follows. The window's place in the count
    // is given back.
    openImage(session, picture("falso.bmp", "XY is not a bitmap at all"));
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(session.openImageWindows, 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front().caption, "BMP SHOW");
}

TEST_F(ImageWindowTest, ScrollBarsOnlyInTheDirectionsThePictureDoesNotFit)
{
    const QSize client = largestClient();
    ASSERT_FALSE(client.isEmpty());
    const struct {
        int width, height;
        bool across, down;
    } cases[] = {
        {client.width(), client.height(), false, false},
        {client.width() + 1, 2, true, false},
        {2, client.height() + 1, false, true},
        {client.width() + 1, client.height() + 1, true, true},
    };
    // The exact client size must fit and one pixel more must not, which catches an error of one
    // either way. In the cases with one bar the other side is small or is the one that overflows,
    // so the room the bar takes does not call for a second.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        openImage(session, picture("grande.bmp", bmp24(c.width, c.height, gradient)));
        ImageWindow* window = onlyWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(barShown(window, Qt::Horizontal), c.across);
        EXPECT_EQ(barShown(window, Qt::Vertical), c.down);
        // The range runs to the full size of the picture, not to that size less the visible part.
        EXPECT_EQ(window->view()->horizontalScrollBar()->maximum(), c.across ? c.width : 0);
        EXPECT_EQ(window->view()->verticalScrollBar()->maximum(), c.down ? c.height : 0);
        // Closed before the next round, since onlyWindow() expects a single window.
        choose(window, "Volta");
    }
    EXPECT_EQ(session.openImageWindows, 0);
}

TEST_F(ImageWindowTest, APageStepMovesATenthOfThePictureAndAnArrowOnePixel)
{
    const QSize client = largestClient();
    ASSERT_FALSE(client.isEmpty());
    const int width = client.width() + 123, height = client.height() + 57;
    openImage(session, picture("grande.bmp", bmp24(width, height, gradient)));
    ImageWindow* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    QScrollBar* across = window->view()->horizontalScrollBar();
    QScrollBar* down = window->view()->verticalScrollBar();
    ASSERT_EQ(across->value(), 0);

    // triggerAction() moves by the steps set on the bar, as a click beside the slider or on an
    // arrow would.
    across->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(across->value(), width / 10);
    across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(across->value(), width / 10 + 1);
    down->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(down->value(), height / 10);
    down->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(down->value(), height / 10 - 1);
    QImage shown = window->view()->viewport()->grab().toImage();
    // The positions are the picture's offset: the view's top left shows column width / 10 + 1 and
    // row height / 10 − 1. The point (10, 20) adds 10 and 20 to these.
    EXPECT_EQ(colourAt(shown, 0, 0), nameOf(gradient(width / 10 + 1, height / 10 - 1)));
    EXPECT_EQ(colourAt(shown, 10, 20), nameOf(gradient(width / 10 + 11, height / 10 + 19)));

    // The position stops at the picture's size; what lies beyond is white.
    for (int i = 0; i < 12; ++i)
        across->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // With the page before, thirteen tenths would lead past the end, so the position is held at
    // width. That is one column beyond the last, and even the view's first column is blank.
    EXPECT_EQ(across->value(), width);
    shown = window->view()->viewport()->grab().toImage();
    EXPECT_EQ(colourAt(shown, 0, 0), nameOf(white));
}

TEST_F(ImageWindowTest, AWheelNotchMovesATenthOfTheView)
{
    const QSize client = largestClient();
    ASSERT_FALSE(client.isEmpty());
    // Three times the client leaves more room than the few tenths turned below, so the moves are
    // not cut short by the end of the range.
    openImage(session, picture("grande.bmp", bmp24(client.width() * 3, client.height() * 3,
                                                   gradient)));
    ImageWindow* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    QWidget* view = window->view()->viewport();
    QScrollBar* across = window->view()->horizontalScrollBar();
    QScrollBar* down = window->view()->verticalScrollBar();
    // Angles are in eighths of a degree, 120 for a usual notch. The pixel delta is left null, so
    // the angle alone counts. sendEvent() returns after the event is handled, so the bars can be
    // read at once.
    auto turn = [view](QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent wheel(QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)), QPoint(), angle,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    };
    // Measured with the bars shown, as they take room from the viewport. The tenth is rounded
    // down, and several notches are multiples of the rounded number.
    const int tenthDown = view->height() / 10, tenthAcross = view->width() / 10;
    // A tenth of more than one pixel cannot be mistaken for an arrow's step.
    ASSERT_GT(tenthDown, 1);

    turn({0, -120});  // towards the user: down the picture
    EXPECT_EQ(down->value(), tenthDown);
    // Two notches in one event count twice: 1 + 2 = 3 tenths.
    turn({0, -240});
    EXPECT_EQ(down->value(), 3 * tenthDown);
    turn({0, 120});
    EXPECT_EQ(down->value(), 2 * tenthDown);
    // Parts of a notch add up to one.
    for (int i = 0; i < 3; ++i)
        turn({0, -40});
    // Three turns of 40 make 120, so 2 + 1 = 3 tenths. A turn of less than a notch has to be kept
    // for the next event, or slow turning would move nothing.
    EXPECT_EQ(down->value(), 3 * tenthDown);
    turn({-120, 0});
    EXPECT_EQ(across->value(), tenthAcross);
    turn({0, -120}, Qt::ShiftModifier);  // the vertical wheel with Shift goes across
    EXPECT_EQ(across->value(), 2 * tenthAcross);
    EXPECT_EQ(down->value(), 3 * tenthDown);
    // Far more than the way back to the top; the position stops at 0.
    turn({0, 120 * 1000});
    EXPECT_EQ(down->value(), 0);
}

TEST_F(ImageWindowTest, AWindowFitsItsPictureAndStaysInsideTheScreen)
{
    const QSize client = largestClient();
    ASSERT_FALSE(client.isEmpty());
    const std::string small = picture("pequena.bmp", bmp24(70, 46, gradient));
    std::vector<QRect> frames;
    for (int i = 0; i < 4; ++i) {
        openImage(session, small);
        // Qt lists children in the order they were added, so the last one is the window just
        // opened.
        ImageWindow* window = windows().back();
        // Never narrower than its menu.
        const QSize shown(std::max(70, window->menuBar()->sizeHint().width()), 46);
        // frameGeometry() includes the title bar and the borders, which is why the decorations are
        // added to the picture's size.
        EXPECT_EQ(window->frameGeometry().size(), shown.grownBy(window->decorations()));
        frames.push_back(window->frameGeometry());
    }
    const QRect available = windows().front()->screen()->availableGeometry();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(available.contains(frames[i])) << i;
        if (i > 0) {
            EXPECT_GT(frames[i].top(), frames[i - 1].top()) << "each title bar stays visible";
        }
    }
    // The list is fetched once for the whole loop. Deletion is deferred, so closing one window
    // leaves the pointers to the others valid.
    for (ImageWindow* window : windows())
        choose(window, "Volta");

    // Wider than the screen: as wide as the available area, and inside it.
    openImage(session, picture("larga.bmp", bmp24(client.width() + 300, 20, gradient)));
    ImageWindow* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->frameGeometry().width(), available.width());
    EXPECT_TRUE(available.contains(window->frameGeometry()));
    EXPECT_TRUE(barShown(window, Qt::Horizontal));
    // The bar across is added to the window's height, so the 20 rows still fit and no second bar
    // is needed.
    EXPECT_FALSE(barShown(window, Qt::Vertical));
}

TEST_F(ImageWindowTest, OpensBelowTheMainMenuAndClosingGivesTheFocusBackToItsOpener)
{
    // A window of its own, though a child of the shell. Being local to the test it is destroyed
    // before the fixture's shell, which then does not try to delete it.
    QMainWindow opener(&shell, Qt::Window);
    shell.show();
    opener.show();
    const std::string path = picture("quatro.bmp", fourColours());
    // The casts give the list a single element type. Without an opener the focus is expected back
    // at the main window.
    for (QWidget* from : {static_cast<QWidget*>(&opener), static_cast<QWidget*>(nullptr)}) {
        openImage(session, path, from);
        ImageWindow* window = onlyWindow();
        ASSERT_NE(window, nullptr);
        // Nothing covers the main window's menu.
        EXPECT_GT(window->frameGeometry().top(),
                  shell.menuBar()->mapToGlobal(QPoint(0, shell.menuBar()->height() - 1)).y());
        window->activateWindow();
        // Activation may arrive as events, so these are processed before the active window is
        // asked for, here and after closing.
        QCoreApplication::processEvents();
        // Without this check the one after closing could pass although the image window had not
        // been active at all.
        ASSERT_EQ(QApplication::activeWindow(), window);
        choose(window, "Volta");
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), from ? from : &shell);
    }
}

TEST_F(ImageWindowTest, ArquivoShowsAnotherPictureInTheSameWindow)
{
    const QSize client = largestClient();
    ASSERT_FALSE(client.isEmpty());
    // One pixel too large both ways, so both bars show at first and the small picture has to take
    // them away.
    const std::string large = bmp24(client.width() + 1, client.height() + 1, gradient);
    openImage(session, picture("grande.bmp", large));
    ImageWindow* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(barShown(window, Qt::Horizontal));
    ui.clear();

    // Queued before the entry is triggered, as the dialog gets its answer within that call.
    ui.chooseNext(picture("azul.bmp", bmp24(3, 1, [](int, int) { return blue; })));
    choose(window, "Arquivo");
    // The same window is kept and its picture replaced, so the session's count stays at 1.
    EXPECT_EQ(onlyWindow(), window);
    EXPECT_EQ(window->picture().size(), QSize(3, 1));
    EXPECT_EQ(colourAt(window->picture(), 2, 0), nameOf(blue));
    EXPECT_FALSE(barShown(window, Qt::Horizontal));
    EXPECT_FALSE(barShown(window, Qt::Vertical));
    EXPECT_EQ(session.openImageWindows, 1);
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    const auto& request = ui.fileRequests().front();
    EXPECT_EQ(request.owner, handleOf(window));
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "Bitmap (*.bmp)");
    EXPECT_EQ(request.filters[0].pattern, "*.bmp");
    EXPECT_EQ(request.filters[1].description, "Compuserv GIF (*.gif)");
    EXPECT_EQ(request.filters[1].pattern, "*.gif");
    EXPECT_EQ(request.defaultExtension, "gif");

    // Cancelled, or a name longer than the dialog holds: nothing changes.
    ui.chooseNext(std::nullopt);
    // Answers are used in the order they are queued: the first Arquivo is cancelled, the second
    // gets a name of 45 + 4 = 49 characters. Both end without a message.
    ui.chooseNext(picture(std::string(45, 'n') + ".bmp", fourColours()));
    choose(window, "Arquivo");
    choose(window, "Arquivo");
    EXPECT_EQ(onlyWindow(), window);
    EXPECT_EQ(window->picture().size(), QSize(3, 1));
    EXPECT_EQ(session.openImageWindows, 1);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ImageWindowTest, ArquivoWithAFileThatCannotBeShownClosesTheWindow)
{
    const std::string shown = picture("quatro.bmp", fourColours());
    // A missing file, an extension in mixed case and contents that are no bitmap. The last passes
    // the check of the name and fails in the reader, after the window has already shown a picture.
    const std::string chosen[] = {
        (e / "nada.bmp").string(),
        picture("x.Bmp", fourColours()),
        picture("falso.bmp", "XY is not a bitmap at all"),
    };
    for (const std::string& path : chosen) {
        SCOPED_TRACE(path);
        openImage(session, shown);
        ImageWindow* window = onlyWindow();
        ASSERT_NE(window, nullptr);
        ui.chooseNext(path);
        choose(window, "Arquivo");
        // The window does not fall back to the picture it had, so each round has to open a new
        // one.
        EXPECT_TRUE(windows().empty());
        EXPECT_EQ(session.openImageWindows, 0);
    }
}

TEST_F(ImageWindowTest, AnEightBitDisplayGetsAPalettedPicture)
{
    // Pixels 1 and 0 of a two-colour table.
    const std::string path = picture(
        "duas.bmp", bmpFile(2, 1, 8, {red, green}, [](int) { return std::string{1, 0}; }));
    const struct {
        int depth;
        QImage::Format format;
    } cases[] = {
        {8, QImage::Format_Indexed8},
        {16, QImage::Format_RGB888},
        {24, QImage::Format_RGB888},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        // Set before opening, as the depth decides the format of the picture loaded. Both formats
        // must show the same colours.
        session.app.colourDepth = c.depth;
        openImage(session, path);
        ImageWindow* window = onlyWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->picture().format(), c.format);
        // Index 1 is stored first, so the left pixel has the second colour of the table.
        EXPECT_EQ(colourAt(window->picture(), 0, 0), nameOf(green));
        EXPECT_EQ(colourAt(window->picture(), 1, 0), nameOf(red));
        choose(window, "Volta");
    }
}

TEST_F(ImageWindowTest, ThePalettedPictureLiesOverTheGsmapPalOfThePaletteDirectories)
{
    // std::string{1, 0} is a list of two characters, the indices 1 and 0; with parentheses it
    // would be a single zero character.
    const std::string path = picture(
        "duas.bmp", bmpFile(2, 1, 8, {red, green}, [](int) { return std::string{1, 0}; }));
    test::TempDir user;
    // An index, then red, green and blue: entry 7 becomes blue.
    test::writeFile(user / "gsmap.pal", "7 0 0 255\n");
    session.configDirs = {user.path()};
    session.app.colourDepth = 8;
    openImage(session, path);
    ImageWindow* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->picture().format(), QImage::Format_Indexed8);
    // The bitmap's two colours take entries 0 and 1, so entry 7 still comes from the palette file.
    EXPECT_EQ(window->picture().color(7), qRgb(0, 0, 255));
    EXPECT_EQ(colourAt(window->picture(), 0, 0), nameOf(green));
    choose(window, "Volta");
}

// The sink on its own, fed as a reader feeds it.
TEST(QtPictureTest, APalettedPictureIsWhiteUntilItsRowsAreFilled)
{
    std::vector<QSize> sizes;
    std::vector<std::pair<int, int>> ready;
    // The sink reports through two callbacks, one with the size when a picture starts and one with
    // the rows that are ready. Here they record their arguments.
    QtPicture sink([&](QSize size) { sizes.push_back(size); },
                   [&](int first, int count) { ready.emplace_back(first, count); });

    const std::vector<Rgb8> two{red, green};
    // The palette comes before the size here and after it further down; both orders have to work.
    sink.setPalette(two);
    ASSERT_TRUE(sink.start(3, 2, PixelFormat::Paletted));
    EXPECT_EQ(sizes, std::vector<QSize>{QSize(3, 2)});
    EXPECT_EQ(sink.image().format(), QImage::Format_Indexed8);
    // The table is filled up to 256 entries. Neither given colour is white, so the blank pixels
    // need an entry beyond these two.
    EXPECT_EQ(sink.image().colorCount(), 256);
    std::uint8_t* row = sink.row(0);
    ASSERT_NE(row, nullptr);
    row[0] = 0, row[1] = 1, row[2] = 0;
    sink.rowsReady(0, 1);
    EXPECT_EQ(ready, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(colourAt(sink.image(), 0, 0), nameOf(red));
    EXPECT_EQ(colourAt(sink.image(), 1, 0), nameOf(green));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(colourAt(sink.image(), x, 1), nameOf(white));

    // A full table that comes after the size: blank is its colour nearest white.
    std::vector<Rgb8> full(256, Rgb8{0, 0, 0});
    // A full table leaves no entry free for white. Entry 7 is close to it and the others are
    // black, so the blank pixels have to show entry 7 once the palette arrives.
    full[7] = {250, 240, 250};
    ASSERT_TRUE(sink.start(2, 2, PixelFormat::Paletted));
    sink.setPalette(full);
    EXPECT_EQ(colourAt(sink.image(), 1, 1), nameOf(full[7]));
}

TEST(QtPictureTest, ADirectPictureStartsWhiteAndSizesItCannotHoldAreRefused)
{
    int started = 0;
    QtPicture sink([&](QSize) { ++started; }, [](int, int) {});
    ASSERT_TRUE(sink.start(2, 1, PixelFormat::Direct));
    EXPECT_EQ(sink.image().format(), QImage::Format_RGB888);
    EXPECT_EQ(colourAt(sink.image(), 1, 0), nameOf(white));
    // The picture has a single row, so row 1 lies outside it and gives null.
    EXPECT_EQ(sink.row(1), nullptr);

    EXPECT_FALSE(sink.start(0, 5, PixelFormat::Direct));
    // At 3 bytes a pixel this would take 30 GB.
    EXPECT_FALSE(sink.start(100'000, 100'000, PixelFormat::Direct));
    EXPECT_FALSE(sink.start(-1, 4, PixelFormat::Paletted));
    // A refused size is not reported to the callback, and the picture from the first start is gone
    // as well.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(sink.image().isNull());
}

}  // namespace
}  // namespace tavu
