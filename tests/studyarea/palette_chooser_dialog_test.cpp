#include "support/map_fixture.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;
using test::countColour;
using test::stateRed;

using PaletteChooserDialogTest = test::MapFixture;

QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

TEST_F(PaletteChooserDialogTest, PreviewsTheSelectedFileAndOkMakesItTheMapsPalette)
{
    openArea();
    chooseThemes({0}, true);
    const int red = countColour(picture(), stateRed);
    ASSERT_GT(red, 0);

    // Cancelled after previewing another file: nothing changes.
    ui.onDialog("Escolhe Palheta de Cores", [](ModalDialog& dialog) {
        auto* files = control<QComboBox>(dialog, "Palhetas");
        EXPECT_EQ(items(files), (QStringList{"cinza.pal", "gsmap.pal"}));
        EXPECT_EQ(files->currentText(), "gsmap.pal");
        files->setCurrentIndex(0);
        test::dialogWidget(dialog).close();
    });
    triggerMap({"Temas", "Palheta de Cores"});
    EXPECT_EQ(map()->map().paletteName, "gsmap.pal");
    EXPECT_EQ(countColour(picture(), stateRed), red);

    QImage strip;
    ui.onDialog("Escolhe Palheta de Cores", [&](ModalDialog& dialog) {
        control<QComboBox>(dialog, "Palhetas")->setCurrentIndex(0);
        strip = control<QWidget>(dialog, "Amostra")->grab().toImage();
        control<QPushButton>(dialog, "OK")->click();
    });
    triggerMap({"Temas", "Palheta de Cores"});

    // 520 / 256: cells of 2 pixels after a margin of 4; cells 64 to 127 are grey 85.
    ASSERT_EQ(strip.width(), 520);
    EXPECT_EQ(strip.pixel(4, 16), qRgb(0, 0, 0));
    EXPECT_EQ(strip.pixel(4 + 2 * 64, 16), qRgb(85, 85, 85));
    EXPECT_EQ(strip.pixel(4 + 2 * 255 + 1, 16), qRgb(255, 255, 255));
    EXPECT_EQ(map()->map().paletteName, "cinza.pal");
    EXPECT_EQ(countColour(picture(), stateRed), 0);
    EXPECT_GT(countColour(picture(), qRgb(85, 85, 85)), 0) << "red as its nearest grey";
}

TEST_F(PaletteChooserDialogTest, TheUsersFileOfANameComesBeforeTheProgramsOne)
{
    test::TempDir user;
    std::string green;
    for (int i = 0; i < 256; ++i)
        green += std::to_string(i) + " 0 200 0\n";
    test::writeFile(user / "cinza.pal", green);
    session.configDirs = {user.path(), session.workDir};
    openArea();
    chooseThemes({0}, true);

    QImage strip;
    ui.onDialog("Escolhe Palheta de Cores", [&](ModalDialog& dialog) {
        auto* files = control<QComboBox>(dialog, "Palhetas");
        EXPECT_EQ(items(files), (QStringList{"cinza.pal", "gsmap.pal"}));
        files->setCurrentIndex(0);
        strip = control<QWidget>(dialog, "Amostra")->grab().toImage();
        control<QPushButton>(dialog, "OK")->click();
    });
    triggerMap({"Temas", "Palheta de Cores"});
    EXPECT_EQ(strip.pixel(4 + 2 * 64, 16), qRgb(0, 200, 0));
    EXPECT_EQ(countColour(picture(), stateRed), 0);
    EXPECT_GT(countColour(picture(), qRgb(0, 200, 0)), 0);
}

}  // namespace
}  // namespace tavu
