#include "plot/plot_dialog.h"

#include "platform/scripted_ui.h"
#include "support/qt_shell_fixture.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;

// The 19 x 26.39 km page: minimum 100000, 101324 with the title.
constexpr PageData tall{100000, 19000, 26390, 1900, 2639, 65.5, 100};

class PlotDialogTest : public ::testing::Test {
protected:
    QLineEdit* field(const char* name) { return control<QLineEdit>(dialog, name); }
    void ok() { control<QPushButton>(dialog, "Ok")->click(); }

    test::TempDir dir;
    ScriptedUi ui;
    PlotDialog dialog{tall, dir / "escala.tmp", ui, nullptr};
};

TEST_F(PlotDialogTest, TheTitleBoxShowsItsMinimumAndABelowMinimumStaysOpenWithItBack)
{
    EXPECT_EQ(field("Escala  1 : ")->text(), "100000");
    EXPECT_EQ(field("Escala  1 : ")->maxLength(), 19);
    control<QCheckBox>(dialog, "Titulo")->click();
    EXPECT_EQ(field("Escala  1 : ")->text(), "101324");
    field("Escala  1 : ")->setText("100000");
    ok();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(field("Escala  1 : ")->text(), "101324");
    ok();  // the title is still empty
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, "Escala incompativel !");
    EXPECT_EQ(ui.messages()[1].text, "O titulo nao foi informado !");
    EXPECT_EQ(ui.messages()[1].owner, dialog.handle());

    field("Texto do titulo")
        ->setText(QString::fromUtf8("Vale do Ribeira \xe2\x80\x94 \xe6\x9d\xb1"));
    control<QCheckBox>(dialog, "Coloca identificador para a pesquisa ?")->setChecked(true);
    ok();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The em dash is Windows-1252's 0x97; the kanji has no place there.
    EXPECT_EQ(test::readFile(dir / "escala.tmp"),
              "101324 \nSS Vale_do_Ribeira_\x97_? 100.000000 ");
}

TEST_F(PlotDialogTest, LettersInTheDenominatorCloseItAsCancelled)
{
    field("Escala  1 : ")->setText("1OOOOO");
    ok();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "escala.tmp"));
}

}  // namespace
}  // namespace tavu
