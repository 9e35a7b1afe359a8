#include "support/map_fixture.h"

#include "carto/projection.h"
#include "medium/raster_writer.h"
#include "themes/image_descriptor.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;

// TESTE with an image of three bands (line 2) and one of one band (line 3)
// over its middle, in its own projection.
class ImageCompositionDialogTest : public test::MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        std::string error;
        ASSERT_TRUE(medium::writeThemeDictionary(
            areaDirectory(),
            {{"estados.pol", "Estados", "POLIGONO", 1, "estados.leg"},
             {"rios.lin", "Rios", "LINHA", 2, "rios.leg"},
             {"tres.img", "Tres_bandas", "IMAGEM", 3, "tres.doi"},
             {"uma.img", "Uma_banda", "IMAGEM", 4, "uma.doi"}},
            error));
        Projection utm;
        selectEllipsoid(utm, 3, -45, 0);
        medium::ImageDescriptorFields d;
        d.centralMeridian = -45;
        d.ellipsoid = 3;
        utmForward(utm, -45.5, -22.5, d.cornerX, d.cornerY);
        d.pixelWidth = d.pixelHeight = 20000;
        d.columns = d.lines = 4;
        d.bandCount = 3;
        d.bandNames = {"Azul", "Verde", "Vermelho"};
        const std::vector<std::uint8_t> low(16, 0), high(16, 255);
        ASSERT_TRUE(medium::writeImageDescriptor(areaDirectory() / "tres.doi", d, error));
        ASSERT_TRUE(medium::writeImageBands(areaDirectory() / "tres.img", 512, {low, high, low}, error));
        d.bandCount = 1;
        d.bandNames = {"Unica"};
        ASSERT_TRUE(medium::writeImageDescriptor(areaDirectory() / "uma.doi", d, error));
        ASSERT_TRUE(medium::writeImageBands(areaDirectory() / "uma.img", 512, {high}, error));
    }

    void presentation(bool colour)
    {
        ui.onDialog("Tipo de Apresentacao", [colour](ModalDialog& dialog) {
            if (colour)
                control<QRadioButton>(dialog, "Composicao RGB (3 bandas)")->setChecked(true);
            control<QPushButton>(dialog, "Ok")->click();
        });
    }
    const ImageDescriptor* image()
    {
        for (const auto& chosen : map()->map().area.chosenThemes)
            if (chosen.theme.image)
                return chosen.theme.image.get();
        return nullptr;
    }
};

TEST_F(ImageCompositionDialogTest, RgbRowsTakeTheListsSelectionAndOkNeedsAllThree)
{
    openArea();
    presentation(true);
    QStringList shown;
    ui.onDialog("Bandas para Visualizacao RGB", [&](ModalDialog& dialog) {
        auto* list = control<QListWidget>(dialog, "Bandas");
        EXPECT_EQ(test::rows(list), (QStringList{"Azul", "Verde", "Vermelho"}));
        control<QPushButton>(dialog, "Red : +")->click();  // nothing selected: nothing happens
        EXPECT_EQ(control<QLineEdit>(dialog, "Red :")->text(), "");
        list->setCurrentRow(1);
        control<QPushButton>(dialog, "Red : +")->click();
        control<QPushButton>(dialog, "Blue : +")->click();
        control<QPushButton>(dialog, "Blue : -")->click();
        shown << control<QLineEdit>(dialog, "Red :")->text()
              << control<QLineEdit>(dialog, "Blue :")->text();
        list->setCurrentRow(0);
        control<QPushButton>(dialog, "Green : +")->click();
        control<QPushButton>(dialog, "Blue : +")->click();
        control<QPushButton>(dialog, "Ok")->click();
    });
    chooseThemes({2}, true);
    EXPECT_EQ(shown, (QStringList{"Verde", " "}));
    ASSERT_NE(image(), nullptr);
    EXPECT_EQ(image()->composition.kind, 'r');
    EXPECT_EQ(image()->composition.bands, (std::array<std::int16_t, 3>{2, 1, 1}));
    // Red from the bright band, green and blue from the dark one.
    EXPECT_GT(test::countColour(picture(), qRgb(255, 0, 0)), 0);

    presentation(true);
    ui.onDialog("Bandas para Visualizacao RGB", [](ModalDialog& dialog) {
        control<QListWidget>(dialog, "Bandas")->setCurrentRow(0);
        control<QPushButton>(dialog, "Red : +")->click();
        control<QPushButton>(dialog, "Ok")->click();  // green and blue unassigned
    });
    chooseThemes({2}, true);
    EXPECT_EQ(image(), nullptr);
    EXPECT_TRUE(map()->map().area.chosenThemes.empty());
}

TEST_F(ImageCompositionDialogTest, GreyAsksForABandUnlessTheImageHasOne)
{
    openArea();
    presentation(false);
    chooseThemes({3}, true);
    ASSERT_NE(image(), nullptr);
    EXPECT_EQ(image()->composition.bands[0], 1);
    EXPECT_EQ(ui.dialogsRun(), (std::vector<std::string>{"Area de Estudo", "Temas",
                                                        "Tipo de Apresentacao"}));
    EXPECT_GT(test::countColour(picture(), qRgb(255, 255, 255)), 0);

    for (int row : {2, -1}) {
        presentation(false);
        ui.onDialog("Banda para Visualizacao", [row](ModalDialog& dialog) {
            control<QListWidget>(dialog, "Bandas")->setCurrentRow(row);
            control<QPushButton>(dialog, "Ok")->click();
        });
        chooseThemes({2}, true);
        if (row < 0) {
            EXPECT_EQ(image(), nullptr) << "Ok without a band";
            continue;
        }
        ASSERT_NE(image(), nullptr);
        EXPECT_EQ(image()->composition.bands[0], 3);
    }
}

TEST_F(ImageCompositionDialogTest, OnlyTheFirstImageOfAChoiceIsTaken)
{
    openArea();
    presentation(false);
    chooseThemes({2, 3}, false);
    // Cancelled: the first is not taken and the second is still refused.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Somente a primeira IMAGEM escolhida sera considerada !");
    EXPECT_TRUE(map()->map().area.chosenThemes.empty());
}

}  // namespace
}  // namespace tavu
