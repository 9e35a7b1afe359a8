#include "medium/study_area_writer.h"
#include "platform/scripted_ui.h"
#include "studyarea/theme_choice.h"
#include "support/shown_names.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;

class ThemeChoiceTest : public ::testing::Test {
protected:
    ThemeChoiceTest()
    {
        drives.add('E', medium.path());
        area.directory = "E:\\tavu\\aest\\SUL";
        area.name = "Sul";
    }
    void writeDictionary(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const auto& l : lines)
            text += l + "\n";
        writeFile(medium / "tavu/aest/SUL/aest.dic", text);
    }
    bool choose(std::vector<int> lines)
    {
        return chooseThemes(ui, owner, drives, area, std::move(lines), composer);
    }
    std::vector<std::string> chosenNames() const
    {
        std::vector<std::string> names;
        for (const ChosenTheme& t : area.chosenThemes)
            names.push_back(t.theme.name);
        return names;
    }
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages())
            texts.push_back(m.text);
        return texts;
    }

    TempDir medium;
    DriveMap drives;
    StudyArea area;
    ScriptedUi ui;
    int ownerWindow = 0;
    WindowHandle owner{&ownerWindow};
    std::vector<std::string> composed;
    bool composes = true;
    ImageComposer composer = [this](Theme& t) {
        composed.push_back(t.name);
        return composes;
    };
};

TEST_F(ThemeChoiceTest, TakesTheSelectedLinesInAscendingOrderAtPriorityNine)
{
    std::string error;
    ASSERT_TRUE(medium::writeThemeDictionary(medium / "tavu/aest/SUL",
                                 {{"rios.lin", "Rios", "LINHA", 3, "rios.leg"},
                                  {"uf.pol", "Estados", "POLIGONO", 1, "uf.leg"},
                                  {"cid.txt", "Cidades", "TEXTO", 2, "cid.leg"}},
                                 error)) << error;
    EXPECT_FALSE(choose({2, 0}));
    EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Rios", "Cidades"}));
    const Theme& rios = area.chosenThemes[0].theme;
    EXPECT_EQ(rios.file, "rios.lin");
    EXPECT_EQ(rios.kind, ThemeKind::Line);
    EXPECT_EQ(rios.number, 3);
    EXPECT_EQ(rios.legend, "rios.leg");
    EXPECT_EQ(area.chosenThemes[0].priority, 9);
    EXPECT_EQ(area.chosenThemes[1].priority, 9);
    // Choosing again releases the earlier choice (the map is to be cleared).
    area.chosenThemes[0].priority = 3;
    EXPECT_TRUE(choose({1}));
    EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Estados"}));
    EXPECT_EQ(area.chosenThemes[0].priority, 9);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ThemeChoiceTest, KindsAreUpperCasedAndUnknownOnesAreTakenButDrawNothing)
{
    writeDictionary({"a.lin Rios linha 1 a.leg", "b.xyz Relevo Sombra 1 b.leg",
                     "c.ano Notas anotacao 1 c.leg", "d.bmp Foto BitMapa 1 d.leg"});
    auto names = listThemes(drives, area);
    ASSERT_TRUE(names);
    EXPECT_EQ(test::shownNames(*names), (std::vector<std::string>{"Rios", "Relevo", "Notas", "Foto"}));
    choose({0, 1, 2, 3});
    ASSERT_EQ(area.chosenThemes.size(), 4u);
    const struct {
        const char* word;
        ThemeKind kind;
        DrawingPass pass;
    } want[] = {{"LINHA", ThemeKind::Line, DrawingPass::Picture},
                {"SOMBRA", ThemeKind::Unknown, DrawingPass::None},
                {"ANOTACAO", ThemeKind::Annotation, DrawingPass::Window},
                {"BITMAPA", ThemeKind::Bitmap, DrawingPass::Window}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(area.chosenThemes[i].theme.kindWord, want[i].word);
        EXPECT_EQ(area.chosenThemes[i].theme.kind, want[i].kind);
        EXPECT_EQ(passOf(area.chosenThemes[i].theme.kind), want[i].pass);
    }
}

TEST_F(ThemeChoiceTest, BadLinesAreListedAndRefusedWhenChosen)
{
    writeDictionary({
        "a.lin Rios LINHA 1 a.leg",
        "b.lin Curta LINHA 1",                            // no legend
        "c.lin Letra LINHA x c.leg",                      // no number
        std::string(30, 'f') + " Arquivo LINHA 1 d.leg",  // file of 30
        "e.lin " + std::string(31, 'n') + " LINHA 1 e.leg",
        "f.lin Tipo POLIGONOS 1 f.leg",                   // kind of 9
        "g.lin Comprida LINHA 1 g.leg" + std::string(60, ' '),
        "h.lin Ultima LINHA 1 h.leg",
    });
    auto names = listThemes(drives, area);
    ASSERT_TRUE(names);
    ASSERT_EQ(names->shownCount(), 8u);
    EXPECT_EQ(names->name(7), "Ultima");
    choose({0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Rios", "Ultima"}));
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"Linha 2 do dicionario de temas incompleta !",
                                        "Linha 3 do dicionario de temas incompleta !",
                                        "Linha 4 do dicionario de temas longa demais !",
                                        "Linha 5 do dicionario de temas longa demais !",
                                        "Linha 6 do dicionario de temas longa demais !",
                                        "Linha 7 do dicionario de temas longa demais !"}));
    for (const auto& m : ui.messages())
        EXPECT_EQ(m.caption, "Escolha de Temas");
}

TEST_F(ThemeChoiceTest, OnlyTheFirstImageIsOfferedForComposition)
{
    writeDictionary({"a.lin Rios LINHA 1 a.leg", "b.doi Banda1 IMAGEM 1 b.leg",
                     "c.doi Banda2 imagem 1 c.leg"});
    choose({0, 1, 2});
    EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Rios", "Banda1"}));
    EXPECT_EQ(composed, (std::vector<std::string>{"Banda1"}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Somente a primeira IMAGEM escolhida sera considerada !");
    EXPECT_EQ(ui.messages()[0].caption, "Escolha de Temas");
    EXPECT_EQ(ui.messages()[0].icon, Icon::Stop);

    // Its composition cancelled: no IMAGEM at all, and the second is still refused.
    ui.clear();
    composed.clear();
    composes = false;
    choose({1, 2});
    EXPECT_TRUE(area.chosenThemes.empty());
    EXPECT_EQ(composed, (std::vector<std::string>{"Banda1"}));
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(ThemeChoiceTest, AtMostFiftyThemesAreTaken)
{
    std::vector<std::string> lines;
    std::vector<int> all;
    for (int i = 0; i < 55; ++i) {
        lines.push_back("t" + std::to_string(i) + ".lin T" + std::to_string(i) + " LINHA 1 t.leg");
        all.push_back(54 - i);  // in any order
    }
    writeDictionary(lines);
    choose(all);
    ASSERT_EQ(area.chosenThemes.size(), maxChosenThemes);
    EXPECT_EQ(area.chosenThemes.front().theme.name, "T0");
    EXPECT_EQ(area.chosenThemes.back().theme.name, "T49");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Somente os 50 primeiros temas escolhidos serao considerados !");
}

TEST_F(ThemeChoiceTest, WithoutADictionaryNothingIsListedAndTheChoiceIsEmpty)
{
    EXPECT_FALSE(listThemes(drives, area));
    area.chosenThemes.push_back({});
    EXPECT_TRUE(choose({0}));
    EXPECT_TRUE(area.chosenThemes.empty());
    // Positions past the end of the dictionary take nothing.
    writeDictionary({"a.lin Rios LINHA 1 a.leg"});
    EXPECT_FALSE(choose({0, 4}));
    EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Rios"}));
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace tavu
