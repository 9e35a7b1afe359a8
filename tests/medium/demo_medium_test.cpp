#include "carto/coordinate_files.h"
#include "carto/sheet_code.h"
#include "carto/spatial_search.h"
#include "medium/demo_medium.h"
#include "medium/fortunes.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"
#include "session/table_catalogue.h"
#include "support/temp_dir.h"
#include "textsearch/base_index.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace tavu::medium {
namespace {

using test::readFile;
using test::TempDir;

// The element kinds of base FRAS's documents; every document has a place, and
// every vertex lies over Brazil.
std::set<char> placesOverBrazil(const std::filesystem::path& root, std::size_t documents)
{
    BinaryReader pnt(root / "tavu/lorno/FRAS/FRAS.pnt");
    BinaryReader cor(root / "tavu/lorno/FRAS/FRAS.cor");
    LocationReader locations(pnt);
    std::set<char> kinds;
    for (RecordLocation location; locations.next(location);) {
        EXPECT_TRUE(seekRecord(cor, location));
        for (int e = 0; e < location.elements; ++e) {
            auto element = readElement(cor);
            if (!element) {
                ADD_FAILURE() << "an element that cannot be read";
                return kinds;
            }
            kinds.insert(element->kind);
            for (const GeoPoint& v : element->vertices) {
                EXPECT_TRUE(v.lon > -74 && v.lon < -34 && v.lat > -34 && v.lat < 6)
                    << v.lon << " " << v.lat;
            }
        }
    }
    EXPECT_EQ(static_cast<std::size_t>(locations.record()), documents);
    return kinds;
}

TEST(DemoMediumTest, TheFortuneBaseReadsBackThroughTheCatalogue)
{
    TempDir root;
    const std::string fortunes = "Quem espera sempre alcan\xC3\xA7""a.\n"
                                 "\t\t-- An\xC3\xB4nimo\n"
                                 "%\n"
                                 "\xC3\x81gua mole\nem pedra dura\n"
                                 "%\n"
                                 "Tres\nlinhas\ne o autor\n"
                                 "--Mario Quintana\n"
                                 "%\n";
    std::string error;
    ASSERT_TRUE(writeDemoMedium(root.path(), fortunes, error)) << error;

    ScriptedUi ui;
    DriveMap drives;
    drives.add('E', root.path());
    Session session(ui, drives, root.path());

    auto listed = listBases(drives, 'E');
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, std::vector<std::string>{"FRAS Frases e citacoes brasileiras"});
    ASSERT_TRUE(loadBaseEntry(session, 0, 'E', {}));
    const BaseEntry& base = *session.app.currentBase;
    EXPECT_EQ(base.paragraphNames, (std::vector<std::string>{"TEXTO", "AUTOR"}));
    ASSERT_EQ(base.fields.size(), 3u);
    EXPECT_EQ(base.fields[2].name, "AUTOR:");
    EXPECT_TRUE(base.fields[0].numeric() && base.fields[1].numeric() && !base.fields[2].numeric());

    // Each document's fields, read from its record with the descriptor's columns.
    std::string records = readFile(root / "tavu/lorno/FRAS/FRAS.fmt");
    ASSERT_EQ(records.size(), 3u * static_cast<std::size_t>(base.recordLength));
    auto field = [&](int document, int f) {
        const FormattedField& ff = base.fields[static_cast<std::size_t>(f)];
        std::size_t at = static_cast<std::size_t>((document - 1) * base.recordLength + ff.first - 1);
        std::string value = records.substr(at, static_cast<std::size_t>(ff.width()));
        value.erase(0, value.find_first_not_of(' '));
        value.erase(value.find_last_not_of(' ') + 1);
        return value;
    };
    const struct {
        const char* number;
        const char* lines;
        const char* author;
    } expected[] = {{"1", "1", "An\xF4nimo"}, {"2", "2", ""}, {"3", "3", "Mario Quintana"}};
    for (int d = 1; d <= 3; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(field(d, 0), expected[d - 1].number);
        EXPECT_EQ(field(d, 1), expected[d - 1].lines);
        EXPECT_EQ(field(d, 2), expected[d - 1].author);
    }

    // Every fortune's text and author are searchable, under TEXTO (1) and AUTOR (2).
    BaseIndex index(drives, 'E', demoBaseCode);
    EXPECT_EQ(index.lookupWord("AGUA"), DocList{2});
    EXPECT_EQ(index.lookupWord("ALCANCA"), DocList{1});
    auto quintana = index.findEntry("QUINTANA");
    ASSERT_TRUE(quintana);
    EXPECT_EQ(quintana->documents, DocList{3});
    auto occurrences = index.readOccurrences(quintana->part, quintana->offset);
    ASSERT_EQ(occurrences.size(), 1u);
    EXPECT_EQ(occurrences[0].paragraphs, std::vector<std::uint8_t>{2});
    EXPECT_EQ(readFile(root / "tavu/lorno/FRAS/FRAS.ipg").size(), 3u * 6);
    EXPECT_FALSE(placesOverBrazil(root.path(), 3).empty());
    EXPECT_EQ(base.hasCoordinates, 'S');
    EXPECT_TRUE(ui.messages().empty());
}

// The demo the program starts on: the fortunes it ships with, when installed.
TEST(DemoMediumTest, TheInstalledFortunesMakeASearchableBase)
{
    std::ifstream in("/usr/share/games/fortunes/brasil", std::ios::binary);
    if (!in)
        GTEST_SKIP() << "the fortunes-br package is not installed";
    const std::string fortunes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    TempDir root;
    std::string error;
    ASSERT_TRUE(writeDemoMedium(root.path(), fortunes, error)) << error;

    DriveMap drives;
    drives.add('D', root.path());
    auto base = readBaseDescriptor(drives, 'D', demoBaseCode);
    ASSERT_TRUE(base);
    const auto total = documentTotal(drives, 'D', demoBaseCode, base->recordLength);
    EXPECT_EQ(static_cast<std::size_t>(total), parseFortunes(fortunes).size());
    EXPECT_EQ(readFile(root / "tavu/lorno/FRAS/FRAS.ipg").size(), static_cast<std::size_t>(total) * 6);
    BaseIndex index(drives, 'D', demoBaseCode);
    for (const char* word : {"AGUA", "RIO"}) {
        auto documents = index.lookupWord(word);
        ASSERT_TRUE(documents) << word;
        EXPECT_FALSE(documents->empty()) << word;
    }

    // Points, lines and polygons over Brazil, some of them in sheet SF23.
    EXPECT_EQ(placesOverBrazil(root.path(), static_cast<std::size_t>(total)),
              (std::set<char>{'L', 'M', 'P'}));
    ScriptedUi ui;
    Session session(ui, drives, root.path());
    ASSERT_TRUE(loadBaseEntry(session, 0, 'D', {}));
    beginSearch(session.app);
    ASSERT_TRUE(writeSearchBox(session, *decodeSheetCode("SF23")));
    auto found = runSpatialSearch(session, 'T');
    ASSERT_TRUE(found);
    EXPECT_GT(*found, 0);
    EXPECT_LT(*found, total);
}

}  // namespace
}  // namespace tavu::medium
