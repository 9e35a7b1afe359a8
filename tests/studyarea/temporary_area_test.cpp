#include "platform/scripted_ui.h"
#include "studyarea/map_session.h"
#include "studyarea/temporary_area.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tavu {
namespace {

using test::TempDir;

class TemporaryAreaTest : public ::testing::Test {
protected:
    TemporaryAreaTest()
    {
        drives.add('C', disk.path());
        form.description = "Teste";
        form.southLatitude = "-20";
        form.westLongitude = "-50";
        form.northLatitude = "-10";
        form.eastLongitude = "-40";
    }
    std::optional<StudyArea> accept(double referenceScale = 0)
    {
        return acceptTemporaryArea(ui, owner, drives, form, referenceScale);
    }

    TempDir disk;
    DriveMap drives;
    ScriptedUi ui;
    TemporaryAreaForm form;
    int ownerWindow = 0;
    WindowHandle owner{&ownerWindow};
};

TEST_F(TemporaryAreaTest, TheDefaultsWithFourCornersOpenAUtmMapOnSad69)
{
    auto area = accept(250000);
    ASSERT_TRUE(area);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(std::filesystem::is_directory(disk / "aestemp"));
    EXPECT_EQ(area->directory, "c:\\aestemp");
    EXPECT_EQ(area->name, "Teste");
    EXPECT_EQ(area->projection, "UTM");
    EXPECT_EQ(area->ellipsoid, 2);
    EXPECT_EQ(area->centralMeridian, -51);
    EXPECT_EQ(area->baseLatitude, 0);
    EXPECT_EQ(area->west, -50);
    EXPECT_EQ(area->south, -20);
    EXPECT_EQ(area->east, -40);
    EXPECT_EQ(area->north, -10);
    EXPECT_EQ(area->referenceScale, 250000);
    EXPECT_EQ(area->frameOn, 'N');
    EXPECT_TRUE(openMapSession(*area, ui, owner, "Area de Estudo Temporaria"));

    form.projection = 1;
    form.ellipsoid = 3;
    form.name = "C:\\AESTEMP\\sub";  // inside the directory made above, whatever its case
    auto polic = accept();
    ASSERT_TRUE(polic);
    EXPECT_EQ(polic->projection, "POLIC");
    EXPECT_EQ(polic->ellipsoid, 3);
    EXPECT_TRUE(std::filesystem::is_directory(disk / "aestemp" / "sub"));
}

TEST_F(TemporaryAreaTest, AnExistingDirectoryIsUsedOnlyWhenTheUserSaysSo)
{
    std::filesystem::create_directory(disk / "aestemp");
    ui.answerNext(Answer::No);
    EXPECT_FALSE(accept());
    ASSERT_EQ(ui.messages().size(), 1u);
    const auto& question = ui.messages()[0];
    EXPECT_EQ(question.text, "O diretorio c:\\aestemp ja existe.\n Quer usa-lo assim mesmo ? (y/n)");
    EXPECT_EQ(question.caption, "Area de Estudo Temporaria");
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    EXPECT_EQ(question.icon, Icon::Stop);

    ui.answerNext(Answer::Yes);
    EXPECT_TRUE(accept());
    // A directory that cannot be made (no such drive, no parent) asks the same.
    form.name = "q:\\x";
    ui.answerNext(Answer::Yes);
    auto elsewhere = accept();
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->directory, "q:\\x");
    form.name = "c:\\nao\\existe";
    EXPECT_FALSE(accept());
    EXPECT_EQ(ui.messages().back().text,
              "O diretorio c:\\nao\\existe ja existe.\n Quer usa-lo assim mesmo ? (y/n)");
}

TEST_F(TemporaryAreaTest, EachFieldIsCheckedInTurnAndTheFirstBadOneSaysWhich)
{
    const struct {
        std::string what;
        void (*change)(TemporaryAreaForm&);
        std::string message;  // "" when accepted
    } cases[] = {
        {"no description", [](TemporaryAreaForm& f) { f.description.clear(); },
         "Preencha o campo de descricao!"},
        {"meridian with a letter", [](TemporaryAreaForm& f) { f.centralMeridian = "51W"; },
         "Valor Invalido para o Meridiano Central!"},
        {"base latitude with a comma", [](TemporaryAreaForm& f) { f.baseLatitude = "0,5"; },
         "Valor Invalido para a Latitude Base!"},
        {"south with a letter", [](TemporaryAreaForm& f) { f.southLatitude = "20S"; },
         "Valor Invalido para a Latitude \n do canto inf. esq. !"},
        {"west with a letter", [](TemporaryAreaForm& f) { f.westLongitude = "50 W"; },
         "Valor Invalido para a Longitude \n do canto inf. esq. !"},
        {"north with a letter", [](TemporaryAreaForm& f) { f.northLatitude = "x"; },
         "Valor Invalido para a Latitude \n do canto sup. dir. !"},
        {"east with a letter", [](TemporaryAreaForm& f) { f.eastLongitude = "-40e0"; },
         "Valor Invalido para a Longitude \n do canto sup. dir. !"},
        {"the first bad field wins",
         [](TemporaryAreaForm& f) {
             f.eastLongitude = "?";
             f.baseLatitude = "?";
         },
         "Valor Invalido para a Latitude Base!"},
        {"an empty corner is 0", [](TemporaryAreaForm& f) { f.northLatitude.clear(); }, ""},
        {"signs, blanks and points", [](TemporaryAreaForm& f) { f.westLongitude = " -50.5 "; }, ""},
        {"west equal to east",
         [](TemporaryAreaForm& f) { f.eastLongitude = "-50.0"; },
         "Os cantos nao definem uma area! Confira as coordenadas limites."},
        {"all corners empty",
         [](TemporaryAreaForm& f) {
             f.southLatitude = f.westLongitude = f.northLatitude = f.eastLongitude = "";
         },
         "Os cantos nao definem uma area! Confira as coordenadas limites."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(disk / "aestemp");
        ui.clear();
        TemporaryAreaForm saved = form;
        c.change(form);
        const auto area = accept();
        form = saved;
        EXPECT_EQ(area.has_value(), c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(ui.messages().empty());
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, c.message);
        EXPECT_EQ(ui.messages()[0].caption, "Area de Estudo Temporaria");
    }
}

}  // namespace
}  // namespace tavu
