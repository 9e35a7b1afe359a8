#include "medium/study_area_writer.h"
#include "platform/scripted_ui.h"
#include "studyarea/map_session.h"
#include "studyarea/study_area_catalogue.h"
#include "support/shown_names.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;

StudyArea sul()
{
    StudyArea a;
    a.directory = "D:\\tavu\\aest\\SUL";
    a.name = "Regiao_Sul";
    a.projection = "LAMBERT";
    a.ellipsoid = 2;
    a.baseLatitude = -28;
    a.centralMeridian = -52;
    a.west = -58;
    a.south = -34;
    a.east = -48;
    a.north = -22.5;
    a.parallel1 = -25;
    a.parallel2 = -31;
    a.referenceScale = 1000000;
    return a;
}

// The area's line as the medium's writer makes it.
std::string catalogueLine(const StudyArea& a)
{
    const medium::StudyAreaListing listing{a.directory, a.name,  a.projection, a.ellipsoid,
                                           a.baseLatitude, a.centralMeridian, a.west,
                                           a.south,     a.east,  a.north,      a.parallel1,
                                           a.parallel2,   a.referenceScale};
    std::string error;
    auto line = medium::studyAreaCatalogueLine(listing, error);
    EXPECT_TRUE(line) << error;
    return line.value_or("");
}

class StudyAreaCatalogueTest : public ::testing::Test {
protected:
    StudyAreaCatalogueTest()
    {
        drives.add('D', medium.path());
        drives.add('E', medium.path());
    }
    void writeCatalogue(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const auto& l : lines)
            text += l + "\r\n";
        writeFile(medium / "tavu/aest.inf", text);
    }

    TempDir medium;
    DriveMap drives;
    ScriptedUi ui;
    int ownerWindow = 0;
    WindowHandle owner{&ownerWindow};
};

TEST_F(StudyAreaCatalogueTest, ReadsThirteenFieldsWithTheDirectoryOnTheChosenDrive)
{
    StudyArea polic = sul();
    polic.name = "Brasil";
    polic.projection = "POLIC";
    polic.directory = "X:\\tavu\\aest\\BR\\";
    writeCatalogue({catalogueLine(sul()),
                    // extra fields after the thirteenth, tabs and a sign
                    "Q:\\b\tBrasil  POLIC 2 +0 -54 -74 -34 -34.5 5.5 0 0 5e6 extra words"});
    auto area = readStudyArea(ui, owner, drives, 0, 'E');
    ASSERT_TRUE(area);
    EXPECT_EQ(area->directory, "E:\\tavu\\aest\\SUL");
    EXPECT_EQ(area->name, "Regiao_Sul");
    EXPECT_EQ(area->projection, "LAMBERT");
    EXPECT_EQ(area->ellipsoid, 2);
    EXPECT_EQ(area->baseLatitude, -28);
    EXPECT_EQ(area->centralMeridian, -52);
    EXPECT_EQ(area->limits().west, -58);
    EXPECT_EQ(area->limits().south, -34);
    EXPECT_EQ(area->limits().east, -48);
    EXPECT_EQ(area->limits().north, -22.5);
    EXPECT_EQ(area->parallel1, -25);
    EXPECT_EQ(area->parallel2, -31);
    EXPECT_EQ(area->referenceScale, 1000000);
    EXPECT_EQ(area->frameOn, 'N');
    EXPECT_EQ(area->clipOn, 'N');
    EXPECT_TRUE(area->chosenThemes.empty());
    EXPECT_EQ(studyAreaFile(*area, themeDictionaryName), "E:\\tavu\\aest\\SUL\\aest.dic");

    auto second = readStudyArea(ui, owner, drives, 1, 'D');
    ASSERT_TRUE(second);
    EXPECT_EQ(second->directory, "D:\\b");
    EXPECT_EQ(second->east, -34.5);
    EXPECT_EQ(second->referenceScale, 5e6);
    second->directory += "\\";
    EXPECT_EQ(studyAreaFile(*second, themeDictionaryName), "D:\\b\\aest.dic");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StudyAreaCatalogueTest, RefusesABadLineAtOkAndKeepsTheOthersUsable)
{
    const std::string good = catalogueLine(sul());
    const std::string tail = " LAMBERT 2 -28 -52 -58 -34 -48 -22.5 -25 -31 1000000";
    struct Case {
        std::string line;
        std::string message;
    } cases[] = {
        {"D:\\a Curta LAMBERT 2 -28 -52 -58 -34 -48 -22.5 -25 -31",
         "Linha do catalogo incompleta para esta area de estudo !"},
        {"D:\\a Letra LAMBERT 2 -28 -52 -58 -34 W48 -22.5 -25 -31 1",
         "Linha do catalogo incompleta para esta area de estudo !"},
        {"D:\\a Meio LAMBERT 2.5 -28 -52 -58 -34 -48 -22.5 -25 -31 1",
         "Linha do catalogo incompleta para esta area de estudo !"},
        {"D:\\a Infinito LAMBERT 2 -28 -52 -58 -34 -48 inf -25 -31 1",
         "Linha do catalogo incompleta para esta area de estudo !"},
        {"D:\\" + std::string(28, 'd') + " Dir" + tail,
         "Campo longo demais na linha do catalogo desta area de estudo !"},
        {"D:\\a " + std::string(31, 'n') + tail,
         "Campo longo demais na linha do catalogo desta area de estudo !"},
        {"D:\\a Nome LAMBERTXY 2 -28 -52 -58 -34 -48 -22.5 -25 -31 1",
         "Campo longo demais na linha do catalogo desta area de estudo !"},
        {"D:\\a Longa" + tail + std::string(200, ' '),
         "Linha do catalogo longa demais para esta area de estudo !"},
    };
    std::vector<std::string> lines;
    for (const Case& c : cases)
        lines.push_back(c.line);
    lines.push_back(good);
    writeCatalogue(lines);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        ui.clear();
        EXPECT_FALSE(readStudyArea(ui, owner, drives, int(i), 'D'));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, cases[i].message);
        EXPECT_EQ(ui.messages()[0].caption, "Area de Estudo");
        EXPECT_EQ(ui.messages()[0].owner, owner);
    }
    ui.clear();
    auto last = readStudyArea(ui, owner, drives, int(std::size(cases)), 'D');
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name, "Regiao_Sul");
    // Past the end, or with no catalogue: nothing, and nothing said.
    EXPECT_FALSE(readStudyArea(ui, owner, drives, int(std::size(cases)) + 1, 'D'));
    EXPECT_FALSE(readStudyArea(ui, owner, drives, -1, 'D'));
    std::filesystem::remove(medium / "tavu/aest.inf");
    EXPECT_FALSE(readStudyArea(ui, owner, drives, 0, 'D'));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StudyAreaCatalogueTest, ListsEveryNameInFileOrderBadLinesIncluded)
{
    EXPECT_FALSE(listStudyAreas(drives, 'D'));
    StudyArea a = sul(), b = sul();
    a.name = "Zeta";
    b.name = "Alfa";
    writeCatalogue({catalogueLine(a), "D:\\x", "", catalogueLine(b)});
    auto names = listStudyAreas(drives, 'D');
    ASSERT_TRUE(names);
    EXPECT_EQ(test::shownNames(*names), (std::vector<std::string>{"Zeta", "", "", "Alfa"}));
    EXPECT_EQ(names->lineCount(), 4u);
    auto third = readStudyArea(ui, owner, drives, 3, 'D');
    ASSERT_TRUE(third);
    EXPECT_EQ(third->name, "Alfa");
}

TEST_F(StudyAreaCatalogueTest, AMapOpensOnlyForAKnownProjectionAndEllipsoidAndAnArea)
{
    struct Case {
        std::string what;
        void (*change)(StudyArea&);
        std::string message;  // "" when it opens
    } cases[] = {
        {"Lambert", [](StudyArea&) {}, ""},
        {"polyconic", [](StudyArea& a) { a.projection = "POLIC"; }, ""},
        {"UTM", [](StudyArea& a) { a.projection = "UTM"; }, ""},
        {"lower-case word", [](StudyArea& a) { a.projection = "utm"; },
         "Projecao utm desconhecida ! A area de estudo nao pode ser aberta."},
        {"unknown word", [](StudyArea& a) { a.projection = "MERCATOR"; },
         "Projecao MERCATOR desconhecida ! A area de estudo nao pode ser aberta."},
        {"ellipsoid 4", [](StudyArea& a) { a.ellipsoid = 4; },
         "Elipsoide 4 desconhecido ! A area de estudo nao pode ser aberta."},
        {"ellipsoid -1", [](StudyArea& a) { a.ellipsoid = -1; },
         "Elipsoide -1 desconhecido ! A area de estudo nao pode ser aberta."},
        {"west equal to east", [](StudyArea& a) { a.east = a.west; },
         "Os limites da area de estudo nao definem uma area ! A area de estudo nao pode ser aberta."},
        {"south equal to north", [](StudyArea& a) { a.north = a.south; },
         "Os limites da area de estudo nao definem uma area ! A area de estudo nao pode ser aberta."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        StudyArea area = sul();
        c.change(area);
        auto map = openMapSession(area, ui, owner, "Area de Estudo");
        EXPECT_EQ(map.has_value(), c.message.empty());
        if (!c.message.empty()) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].text, c.message);
            EXPECT_EQ(ui.messages()[0].caption, "Area de Estudo");
            continue;
        }
        EXPECT_TRUE(ui.messages().empty());
        // The base window is the smallest rectangle holding the four
        // projected corners.
        const GeoBox g = area.limits();
        const WorldPoint corners[] = {map->projection.forward(g.west, g.south),
                                      map->projection.forward(g.west, g.north),
                                      map->projection.forward(g.east, g.north),
                                      map->projection.forward(g.east, g.south)};
        int onEdge = 0;
        for (const WorldPoint& p : corners) {
            EXPECT_GE(p.x, map->limits.xmin);
            EXPECT_LE(p.x, map->limits.xmax);
            EXPECT_GE(p.y, map->limits.ymin);
            EXPECT_LE(p.y, map->limits.ymax);
            onEdge += (p.x == map->limits.xmin) + (p.x == map->limits.xmax) +
                      (p.y == map->limits.ymin) + (p.y == map->limits.ymax);
        }
        EXPECT_GE(onEdge, 4);
        ASSERT_TRUE(map->setUpView({25400, 20320}));
        EXPECT_EQ(map->view.current().drawn, map->limits);
        EXPECT_EQ(mapWindowTitle(*map), "Regiao_Sul");
        map->mouseMode = MouseMode::Pan;
        EXPECT_EQ(mapWindowTitle(*map), "Use o botao 1 pressionado para marcar o deslocamento ");
    }
}

}  // namespace
}  // namespace tavu
