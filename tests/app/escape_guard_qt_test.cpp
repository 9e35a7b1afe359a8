#include "app/escaped_exceptions.h"
#include "platform/scripted_ui.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tavu {
namespace {

// Throws from its handler while `throwing` says so; counts the events it took.
class ThrowingWidget : public QWidget {
public:
    bool throwing = true;
    int taken = 0;

protected:
    void customEvent(QEvent*) override
    {
        if (throwing)
            throw std::runtime_error("evento recusado");
        ++taken;
    }
};

// An event delivered as the application delivers it, through the guard.
bool post(EscapeGuard& guard, QWidget& widget)
{
    QEvent event(QEvent::User);
    return guard.deliver([&] { return QApplication::instance()->notify(&widget, &event); });
}

TEST(EscapeGuardTest, AnExceptionFromAHandlerIsShownAndTheNextEventIsDelivered)
{
    ScriptedUi ui;
    EscapeGuard guard(ui);
    ThrowingWidget widget;
    EXPECT_FALSE(post(guard, widget));
    ASSERT_EQ(ui.messages().size(), 1u);
    const auto& message = ui.messages().front();
    EXPECT_EQ(message.text, "A operacao foi interrompida por um erro: evento recusado");
    EXPECT_EQ(message.caption, "Tavu");
    EXPECT_EQ(message.icon, Icon::Stop);
    EXPECT_EQ(message.buttons, Buttons::Ok);

    widget.throwing = false;
    EXPECT_TRUE(post(guard, widget));
    EXPECT_EQ(widget.taken, 1);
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
    ui.whileShown = [&] { nested = post(guard, widget); };
    EXPECT_FALSE(post(guard, widget));
    EXPECT_FALSE(nested);
    EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace
}  // namespace tavu
