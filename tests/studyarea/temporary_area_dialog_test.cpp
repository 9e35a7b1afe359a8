#include "support/map_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;

using TemporaryAreaDialogTest = test::MapFixture;

QLineEdit* corner(ModalDialog& dialog, const char* group, const char* field)
{
    auto* box = control<QGroupBox>(dialog, group);
    return box ? box->findChild<QLineEdit*>(field) : nullptr;
}

TEST_F(TemporaryAreaDialogTest, OpensWithItsDefaultsAndChecksEachStepAtOk)
{
    std::vector<int> outcomes;
    ui.onDialog("Definindo uma Area de Estudos Temporaria", [&](ModalDialog& dialog) {
        auto* projection = control<QComboBox>(dialog, "Projecao :");
        auto* ellipsoid = control<QComboBox>(dialog, "Elipsoide :");
        EXPECT_EQ(control<QLineEdit>(dialog, "Nome :")->text(), "c:\\aestemp");
        EXPECT_EQ(control<QLineEdit>(dialog, "Descricao :")->text(), "");
        EXPECT_EQ(projection->count(), 2);
        EXPECT_EQ(projection->itemText(1), "Policonica");
        EXPECT_EQ(projection->currentText(), "UTM");
        EXPECT_EQ(ellipsoid->count(), 4);
        EXPECT_EQ(ellipsoid->itemText(0), "Clark 1886");
        EXPECT_EQ(ellipsoid->currentText(), "SAD 1969");
        EXPECT_EQ(control<QLineEdit>(dialog, "Meridiano Central ")->text(), "-51.0");
        EXPECT_EQ(control<QLineEdit>(dialog, "Latitude Base")->text(), "0.0");
        for (const char* group : {"Canto Inferior Esquerdo", "Canto Superior Direito"})
            for (const char* field : {"Latitude :", "Longitude :"}) {
                QLineEdit* edit = corner(dialog, group, field);
                ASSERT_NE(edit, nullptr) << group << field;
                EXPECT_TRUE(edit->text().isEmpty());
            }

        auto* ok = control<QPushButton>(dialog, "OK");
        auto confirm = [&] {
            ok->click();
            outcomes.push_back(dialog.outcome());
        };
        control<QLineEdit>(dialog, "Nome :")->setText("D:\\temporaria");
        confirm();  // no description
        control<QLineEdit>(dialog, "Descricao :")->setText("Temporaria");
        corner(dialog, "Canto Inferior Esquerdo", "Latitude :")->setText("-20");
        corner(dialog, "Canto Inferior Esquerdo", "Longitude :")->setText("50W");
        ui.answerNext(Answer::Yes);  // the directory made at the first OK
        confirm();
        corner(dialog, "Canto Inferior Esquerdo", "Longitude :")->setText("-50");
        corner(dialog, "Canto Superior Direito", "Latitude :")->setText("-10");
        corner(dialog, "Canto Superior Direito", "Longitude :")->setText("-40");
        ui.answerNext(Answer::Yes);
        confirm();
    });
    trigger({"A.Estudo", "Temporaria", "Criar"});

    EXPECT_EQ(outcomes, (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(std::filesystem::is_directory(d / "temporaria"));
    const std::string asked =
        "O diretorio D:\\temporaria ja existe.\n Quer usa-lo assim mesmo ? (y/n)";
    ASSERT_EQ(ui.messages().size(), 4u);
    EXPECT_EQ(warnings()[0], "Area de Estudo Temporaria: Preencha o campo de descricao!");
    EXPECT_EQ(warnings()[1], "Area de Estudo Temporaria: " + asked);
    EXPECT_EQ(warnings()[2],
              "Area de Estudo Temporaria: Valor Invalido para a Longitude \n do canto inf. esq. !");
    EXPECT_EQ(ui.messages()[3].text, asked);
    ASSERT_NE(map(), nullptr);
    const StudyArea& area = map()->map().area;
    EXPECT_EQ(map()->windowTitle(), "Temporaria");
    EXPECT_EQ(area.projection, "UTM");
    EXPECT_EQ(area.ellipsoid, 2);
    EXPECT_EQ(area.centralMeridian, -51);
    EXPECT_EQ(area.west, -50);
    EXPECT_EQ(area.south, -20);
    EXPECT_EQ(area.east, -40);
    EXPECT_EQ(area.north, -10);
    EXPECT_EQ(session.app.studyAreaOpen, 1);
}

TEST_F(TemporaryAreaDialogTest, KeepsTheReferenceScaleOfTheAreaBefore)
{
    openArea();
    triggerMap({"Sai"});
    settle();
    ui.onDialog("Definindo uma Area de Estudos Temporaria", [](ModalDialog& dialog) {
        control<QLineEdit>(dialog, "Nome :")->setText("D:\\outra");
        control<QLineEdit>(dialog, "Descricao :")->setText("Outra");
        control<QLineEdit>(dialog, "Meridiano Central ")->setText("1");
        corner(dialog, "Canto Superior Direito", "Latitude :")->setText("2");
        corner(dialog, "Canto Superior Direito", "Longitude :")->setText("2");
        control<QPushButton>(dialog, "OK")->click();
    });
    trigger({"A.Estudo", "Temporaria", "Criar"});
    ASSERT_NE(map(), nullptr);
    const StudyArea& area = map()->map().area;
    EXPECT_EQ(area.referenceScale, 100000);
    EXPECT_EQ(area.west, 0) << "an empty corner field is 0";
    EXPECT_EQ(area.south, 0);
    EXPECT_EQ(area.east, 2);
}

}  // namespace
}  // namespace tavu
