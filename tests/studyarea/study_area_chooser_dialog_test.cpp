#include "support/map_fixture.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;
using test::dialogWidget;
using test::rows;

using StudyAreaChooserDialogTest = test::MapFixture;

TEST_F(StudyAreaChooserDialogTest, ListsTheDrivesAreasAndRefusesALineThatCannotBeOpened)
{
    // A third line with too few fields.
    test::writeFile(d / "tavu" / "aest.inf",
                    test::readFile(d / "tavu" / "aest.inf") + "D:\\tavu\\aest\\X CURTA UTM 3\r\n");
    int outcomes[3] = {-1, -1, -1};
    ui.onDialog("Area de Estudo", [&](ModalDialog& dialog) {
        auto* areas = control<QListView>(dialog, "Escolha a Area de Estudo :");
        auto* drive = control<QComboBox>(dialog, "Drive");
        EXPECT_EQ(rows(areas), (QStringList{"TESTE", "RUIM", "CURTA"}));
        ASSERT_EQ(drive->count(), 2);
        EXPECT_EQ(drive->currentText(), "D");

        drive->setCurrentIndex(1);
        emit drive->activated(1);
        EXPECT_EQ(areas->model()->rowCount(), 0) << "drive E has no catalogue";
        drive->setCurrentIndex(0);
        emit drive->activated(0);
        ASSERT_EQ(areas->model()->rowCount(), 3);

        auto* ok = control<QPushButton>(dialog, "OK");
        for (int row : {1, 2, 0}) {
            test::chooseRow(areas, row);
            ok->click();
            outcomes[row] = dialog.outcome();
        }
    });
    trigger({"A.Estudo", "Ativar Existente"});

    EXPECT_EQ(outcomes[1], 0);
    EXPECT_EQ(outcomes[2], 0);
    EXPECT_EQ(outcomes[0], 1);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(warnings()[0],
              "Area de Estudo: Projecao MERCATOR desconhecida ! A area de estudo nao pode ser "
              "aberta.");
    EXPECT_EQ(ui.messages()[1].caption, "Area de Estudo");
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->map().area.name, "TESTE");
    EXPECT_EQ(map()->map().area.directory, "D:\\tavu\\aest\\TESTE");
}

TEST_F(StudyAreaChooserDialogTest, AMillionEmptyLinesBeforeTheOnlyNameAreListedAsEmptyRows)
{
    const std::string catalogue = test::readFile(d / "tavu" / "aest.inf");
    const std::string first = catalogue.substr(0, catalogue.find('\n') + 1);
    constexpr int empty = 1'000'000;
    std::string lines;
    for (int i = 0; i < empty; ++i)
        lines += "\r\n";
    test::writeFile(d / "tavu" / "aest.inf", lines + first);
    ui.onDialog("Area de Estudo", [&](ModalDialog& dialog) {
        QDialog& shown = dialogWidget(dialog);
        shown.show();
        auto* areas = control<QListView>(dialog, "Escolha a Area de Estudo :");
        const QAbstractItemModel* model = areas->model();
        ASSERT_EQ(model->rowCount(), empty + 1);
        EXPECT_EQ(model->index(0, 0).data().toString(), "");
        EXPECT_EQ(model->index(empty - 1, 0).data().toString(), "");
        EXPECT_EQ(model->index(empty, 0).data().toString(), "TESTE");
        // The last row is laid out where the user scrolls to it.
        const QModelIndex last = model->index(empty, 0);
        areas->scrollTo(last);
        EXPECT_TRUE(areas->viewport()->rect().intersects(areas->visualRect(last)));
        test::chooseRow(areas, empty);
        control<QPushButton>(dialog, "OK")->click();
    });
    trigger({"A.Estudo", "Ativar Existente"});
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->map().area.name, "TESTE");
}

TEST_F(StudyAreaChooserDialogTest, OkWithoutAChoiceOrCancelOpensNothing)
{
    ui.onDialog("Area de Estudo",
                [](ModalDialog& dialog) { control<QPushButton>(dialog, "OK")->click(); });
    ui.onDialog("Area de Estudo",
                [](ModalDialog& dialog) { control<QPushButton>(dialog, "Cancela")->click(); });
    trigger({"A.Estudo", "Ativar Existente"});
    trigger({"A.Estudo", "Ativar Existente"});
    EXPECT_EQ(map(), nullptr);
    EXPECT_EQ(session.app.studyAreaOpen, 0);
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace tavu
