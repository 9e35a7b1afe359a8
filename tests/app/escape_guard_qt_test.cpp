#include "app/escaped_exceptions.h"
#include "platform/scripted_ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tavu {
namespace {

// Throws from its key handler while `throwing` says so; counts the keys it took.
class ThrowingWidget : public QWidget {
public:
    bool throwing = true;
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        if (throwing)
            throw std::runtime_error("tecla recusada");
        ++keys;
    }
};

// A key press delivered as the application delivers it, through the guard.
bool pressKey(EscapeGuard& guard, QWidget& widget)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    return guard.deliver([&] { return QApplication::instance()->notify(&widget, &key); });
}

TEST(EscapeGuardTest, AnExceptionFromAHandlerIsShownAndTheNextEventIsDelivered)
{
    ScriptedUi ui;
    EscapeGuard guard(ui);
    ThrowingWidget widget;
    EXPECT_FALSE(pressKey(guard, widget));
    ASSERT_EQ(ui.messages().size(), 1u);
    const auto& message = ui.messages().front();
    EXPECT_EQ(message.text, "A operacao foi interrompida por um erro: tecla recusada");
    EXPECT_EQ(message.caption, "Tavu");
    EXPECT_EQ(message.icon, Icon::Stop);
    EXPECT_EQ(message.buttons, Buttons::Ok);

    widget.throwing = false;
    EXPECT_TRUE(pressKey(guard, widget));
    EXPECT_EQ(widget.keys, 1);
    EXPECT_EQ(ui.messages().size(), 1u);
}

// The box's own events may fail the same way: they are not shown again.
class ReenteringUi : public ScriptedUi {
public:
    std::function<void()> whileShown;
    Answer message(WindowHandle owner, std::string_view text, std::string_view caption, Icon icon,
                   Buttons buttons) override
    {
        if (whileShown)
            whileShown();
        return ScriptedUi::message(owner, text, caption, icon, buttons);
    }
};

TEST(EscapeGuardTest, AnExceptionWhileTheMessageIsUpIsNotShownAgain)
{
    ReenteringUi ui;
    EscapeGuard guard(ui);
    ThrowingWidget widget;
    bool nested = true;
    ui.whileShown = [&] { nested = pressKey(guard, widget); };
    EXPECT_FALSE(pressKey(guard, widget));
    EXPECT_FALSE(nested);
    EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace
}  // namespace tavu
