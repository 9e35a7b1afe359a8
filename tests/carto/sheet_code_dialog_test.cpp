#include "carto/sheet_code_dialog.h"

#include "session/session.h"
#include "support/qt_shell_fixture.h"

#include <QLabel>
#include <filesystem>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;

constexpr const char* title = "Tavu - Pesquisa por Codigo";
constexpr const char* codeField = "Informe o codigo (1.000.000 ate 25.000) :";

class SheetCodeDialogTest : public ::testing::Test {
protected:
    // Runs the dialog: replaces the field's text by `typed` key by key
    // (unless it is null) and presses `button`.
    int run(const char* typed, const char* button)
    {
        ui.onDialog(title, [=, this](ModalDialog& dialog) {
            dialogHandle = handleOf(&test::dialogWidget(dialog));
            auto* field = control<QLineEdit>(dialog, codeField);
            ASSERT_NE(field, nullptr);
            preset = field->text();
            if (typed) {
                field->clear();
                test::typeKeys(field, QString::fromLatin1(typed));
            }
            shown = field->text();
            control<QPushButton>(dialog, button)->click();
        });
        return runSheetCodeDialog(session, nullptr);
    }
    bool boxWritten() const { return std::filesystem::exists(session.workFile("fcoord.tmp")); }

    test::TempDir work;
    ScriptedUi ui;
    Session session{ui, DriveMap{}, work.path()};
    WindowHandle dialogHandle;
    QString preset, shown;
};

TEST_F(SheetCodeDialogTest, OpensWithThePresetCodeAndItsLabel)
{
    bool labelled = false;
    ui.onDialog(title, [&](ModalDialog& dialog) {
        for (auto* label : test::dialogWidget(dialog).findChildren<QLabel*>())
            labelled |= label->text() == QString::fromLatin1(codeField);
        control<QPushButton>(dialog, "Cancela")->click();
    });
    EXPECT_EQ(runSheetCodeDialog(session, nullptr), 0);
    EXPECT_TRUE(labelled);
    EXPECT_EQ(ui.dialogsRun(), (std::vector<std::string>{title}));

    EXPECT_EQ(run(nullptr, "Cancela"), 0);
    EXPECT_EQ(preset, "SF23VDIII4NE");
    EXPECT_FALSE(boxWritten());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SheetCodeDialogTest, TypedLettersBecomeCapitals)
{
    EXPECT_EQ(run("sF23vdiii4ne", "Cancela"), 0);
    EXPECT_EQ(shown, "SF23VDIII4NE");
    EXPECT_FALSE(boxWritten());
}

TEST_F(SheetCodeDialogTest, ValidCodeWritesItsRectangle)
{
    struct Case {
        const char* typed;  // null: the preset code
        const char* box;
    };
    for (const Case& c : {
             Case{nullptr, "-45.125000 -21.375000 -45.000000 -21.250000"},
             Case{"sf23vdiii", "-45.500000 -21.500000 -45.000000 -21.000000"},
             Case{"si25", "-36.000000 -36.000000 -30.000000 -32.000000"},
         }) {
        const char* what = c.typed ? c.typed : "preset";
        EXPECT_EQ(run(c.typed, "Ok"), 1) << what;
        EXPECT_EQ(test::readFile(session.workFile("fcoord.tmp")), c.box) << what;
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SheetCodeDialogTest, InvalidCodeIsRefusedAndClosesWithZero)
{
    for (const char* typed : {"SF23VD1", "SF23VDIIII", "", "SJ23"}) {
        ui.clear();
        EXPECT_EQ(run(typed, "Ok"), 0) << typed;
        ASSERT_EQ(ui.messages().size(), 1u) << typed;
        const auto& m = ui.messages().front();
        EXPECT_EQ(m.text, "Codigo invalido!");
        EXPECT_EQ(m.caption, "Pesquisa Por Codigo de Mapa");
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_EQ(m.buttons, Buttons::Ok);
        EXPECT_EQ(m.owner, dialogHandle);
        EXPECT_FALSE(boxWritten()) << typed;
    }
}

}  // namespace
}  // namespace tavu
