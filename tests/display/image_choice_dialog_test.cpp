#include "display/image_choice_dialog.h"

#include "support/qt_shell_fixture.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace tavu {
namespace {

TEST(ImageChoiceDialogTest, EnterTakesTheSelectedLineADoubleClickTheClickedOneEscapeNone)
{
    const struct {
        int selected;  // before the gesture, -1 for none
        int key;       // 0 for a double-click on line `clicked`
        int clicked;
        int result;
        int chosen;
    } cases[] = {
        {1, Qt::Key_Return, -1, QDialog::Accepted, 1},
        {-1, Qt::Key_Enter, -1, QDialog::Accepted, -1},
        {0, 0, 2, QDialog::Accepted, 2},
        {1, Qt::Key_Escape, -1, QDialog::Rejected, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " " + std::to_string(c.clicked));
        ImageChoiceDialog dialog(nullptr, {"MAPA.BMP", "FOTO.GIF", "CORTE.BMP"});
        dialog.show();
        auto* list = test::control<QListWidget>(dialog, "Imagem");
        if (c.selected >= 0)
            list->setCurrentRow(c.selected);
        if (c.key != 0)
            test::pressKey(list, c.key);
        else
            test::doubleClickRow(list, c.clicked);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(dialog.chosen(), c.chosen);
    }
}

}  // namespace
}  // namespace tavu
