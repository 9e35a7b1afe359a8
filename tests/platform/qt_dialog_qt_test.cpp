#include "platform/qt_controls.h"
#include "platform/qt_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <string>

namespace tavu {
namespace {

// A dialog with next to nothing in it: only its title can make it wide.
class BareDialog : public DialogBase {
public:
    explicit BareDialog(const char* title) : DialogBase(nullptr, title)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttonRow({makeButton(this, "OK")}));
        setMinimumWidth(40);  // what a dialog's own layout asks, before the title
    }
};

TEST(DialogTitleTest, ADialogIsWideEnoughForItsWholeTitleUpToTheScreen)
{
    const int screen = QApplication::primaryScreen()->availableSize().width();
    const QFontMetrics metrics(QApplication::font());
    const std::string endless(static_cast<std::size_t>(screen), 'M');
    for (const char* title : {"Qual ?", "Tavu - Pesquisa por Codigo",
                              "Definindo uma Area de Estudos Temporaria", endless.c_str()}) {
        SCOPED_TRACE(title);
        BareDialog dialog(title);
        dialog.show();
        const int text = metrics.horizontalAdvance(QString::fromLatin1(title));
        EXPECT_GE(dialog.width(), std::min(text, screen - 9 * metrics.height()));
        EXPECT_LE(dialog.width(), screen);
    }
}

}  // namespace
}  // namespace tavu
