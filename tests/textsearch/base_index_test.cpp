#include "textsearch/base_index.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;

std::string le32(std::int32_t v)
{
    auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8 & 0xFF),
            static_cast<char>(u >> 16 & 0xFF), static_cast<char>(u >> 24 & 0xFF)};
}

std::string field(std::string word, std::size_t width)
{
    word.resize(width, ' ');
    return word;
}

struct Posting {
    std::int32_t document;
    std::string paragraphs;  // the paragraph bytes of its .poc record
};
struct FixtureEntry {
    std::string word;
    std::vector<Posting> postings;
};

// Entries in file order as the test lays them out; the prefix tables are
// written by hand against the offsets in the comments.
// Short part (12 + 4n bytes each):   offset
//   A        2                          1
//   AGUA     1 3 4                     17
//   CASA     1 2 5                     41
//   CASAS    2 6                       65
//   CATA     7                         85
//   CASAZ    8  (out of order)        101
//   RIOGRAND 3  (exactly 8)           117
const std::vector<FixtureEntry> shortEntries = {
    {"A", {{2, "\1"}}},
    {"AGUA", {{1, "\1"}, {3, "\2"}, {4, "\1\2"}}},
    {"CASA", {{1, "\1"}, {2, "\1"}, {5, "\2"}}},
    {"CASAS", {{2, "\2"}, {6, "\1"}}},
    {"CATA", {{7, "\1"}}},
    {"CASAZ", {{8, "\1"}}},
    {"RIOGRAND", {{3, "\1"}}},
};
// Long part (34 + 4n bytes each):
//   CASAMENTO  4 5                      1
//   CATARATAS  9                       43
//   CASAMENTOS 6  (out of order)       81
//   RIOGRANDE  5 6 (nine letters)     119
const std::vector<FixtureEntry> longEntries = {
    {"CASAMENTO", {{4, "\2"}, {5, "\1\2"}}},
    {"CATARATAS", {{9, "\1"}}},
    {"CASAMENTOS", {{6, "\1"}}},
    {"RIOGRANDE", {{5, "\1"}, {6, "\2"}}},
};
// "BO" at the end is out of order: a lookup that reads on past "C" finds it.
const std::string shortTable = "A 1\r\nAG 17\r\nC 41\r\nCA 41\r\nR 117\r\nRI 117\r\nBO 1\r\n";
const std::string longTable = "C 1\r\nCA 1\r\nR 119\r\nRI 119\r\n";

struct IndexBytes {
    std::string sho, sap, lon, lap, poc;
};

// .sho/.lon, the parallel .sap/.lap and .poc, records in entry order.
IndexBytes layOut()
{
    IndexBytes bytes;
    auto part = [&bytes](const std::vector<FixtureEntry>& entries, std::size_t width,
                         std::string& documents, std::string& offsets) {
        for (const auto& entry : entries) {
            auto n = static_cast<std::int32_t>(entry.postings.size());
            documents += field(entry.word, width) + le32(n);
            offsets += field(entry.word, width) + le32(n);
            for (const auto& posting : entry.postings) {
                documents += le32(posting.document);
                offsets += le32(static_cast<std::int32_t>(bytes.poc.size() + 1));
                bytes.poc += static_cast<char>(posting.paragraphs.size());
                bytes.poc += posting.paragraphs;
            }
        }
    };
    part(shortEntries, 8, bytes.sho, bytes.sap);
    part(longEntries, 30, bytes.lon, bytes.lap);
    return bytes;
}

class BaseIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drives.add('E', dir.path());
        write(layOut(), shortTable, longTable);
    }

    std::filesystem::path file(const std::string& extension) const
    {
        return dir / ("tavu/lorno/FRAS/FRAS" + extension);
    }

    void write(const IndexBytes& bytes, const std::string& ish, const std::string& ilo) const
    {
        writeFile(file(".sho"), bytes.sho);
        writeFile(file(".sap"), bytes.sap);
        writeFile(file(".lon"), bytes.lon);
        writeFile(file(".lap"), bytes.lap);
        writeFile(file(".poc"), bytes.poc);
        writeFile(file(".ISH"), ish);
        writeFile(file(".ILO"), ilo);
    }

    BaseIndex index() const { return BaseIndex(drives, 'E', "FRAS"); }

    TempDir dir;
    DriveMap drives;
};

TEST_F(BaseIndexTest, LooksWordsUpInThePartOfTheirLength)
{
    const std::vector<std::pair<std::string, DocList>> found = {
        {"A", {2}},  // through the line "A", not "AG"
        {"AGUA", {1, 3, 4}},
        {"CASA", {1, 2, 5}},
        {"CASAS", {2, 6}},
        {"RIOGRAND", {3}},      // eight letters: the short part
        {"RIOGRANDE", {5, 6}},  // nine: the long part
        {"CASAMENTO", {4, 5}},
    };
    BaseIndex idx = index();
    for (const auto& [word, documents] : found) {
        auto list = idx.lookupWord(word);
        ASSERT_TRUE(list) << word;
        EXPECT_EQ(*list, documents) << word;
    }
    const char* absent[] = {
        "AG",          // its prefix line exists, the word does not
        "CASAZ",       // after CATA, where the scan ends
        "CASAMENTOS",  // after CATARATAS
        "BOLA",        // the line "C" is greater: the out-of-order "BO" is never read
        "ZEBRA",       // past the last line
        "",
        "CAS",
        "RIOGRANDES",
    };
    for (const char* word : absent)
        EXPECT_FALSE(idx.lookupWord(word)) << word;
    // Looked up again, in the other order, from the heads the first walks kept.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        EXPECT_EQ(idx.lookupWord(it->first), it->second) << it->first;
    for (const char* word : absent)
        EXPECT_FALSE(idx.lookupWord(word)) << word;
}

TEST_F(BaseIndexTest, PrefixTableAnswersTheFirstEqualLineAndStopsAtAGreaterOne)
{
    BaseIndex idx = index();
    EXPECT_EQ(idx.findPrefixOffset("A", IndexPart::Short), 1);
    EXPECT_EQ(idx.findPrefixOffset("AGUA", IndexPart::Short), 17);
    EXPECT_EQ(idx.findPrefixOffset("C", IndexPart::Short), 41);
    EXPECT_EQ(idx.findPrefixOffset("CASAMENTO", IndexPart::Long), 1);
    EXPECT_EQ(idx.findPrefixOffset("RIOGRANDE", IndexPart::Long), 119);
    EXPECT_EQ(idx.findPrefixOffset("BOLA", IndexPart::Short), 0);
    EXPECT_EQ(idx.findPrefixOffset("AB", IndexPart::Short), 0);
    EXPECT_EQ(idx.findPrefixOffset("ZZ", IndexPart::Long), 0);

    // Without a line of its own, a one-letter word takes the first line that
    // begins with its letter.
    write(layOut(), "AG 17\r\nAH 33\r\nC 41\r\n", longTable);
    BaseIndex other = index();
    EXPECT_EQ(other.findPrefixOffset("A", IndexPart::Short), 17);
    EXPECT_EQ(other.findPrefixOffset("AH", IndexPart::Short), 33);
    EXPECT_EQ(other.findPrefixOffset("C", IndexPart::Short), 41);
}

TEST_F(BaseIndexTest, EntriesOfAPrefixComeFromBothPartsUpToTheFirstGreaterWord)
{
    BaseIndex idx = index();
    EXPECT_EQ(idx.listDictionaryWords("CASA"),
              (std::vector<std::string>{"CASA", "CASAMENTO", "CASAS"}));
    EXPECT_EQ(idx.listDictionaryWords("RIO"), (std::vector<std::string>{"RIOGRAND", "RIOGRANDE"}));
    EXPECT_EQ(idx.listDictionaryWords("A"), (std::vector<std::string>{"A", "AGUA"}));
    EXPECT_TRUE(idx.listDictionaryWords("CASAZ").empty());
    EXPECT_TRUE(idx.listDictionaryWords("B").empty());
    EXPECT_TRUE(idx.listDictionaryWords("").empty());

    auto entries = idx.prefixEntries("CASA");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].word, "CASA");
    EXPECT_EQ(entries[0].offset, 41);
    EXPECT_EQ(entries[0].part, IndexPart::Short);
    EXPECT_EQ(entries[0].documents, (DocList{1, 2, 5}));
    EXPECT_EQ(entries[1].word, "CASAS");
    EXPECT_EQ(entries[1].offset, 65);
    EXPECT_EQ(entries[1].documents, (DocList{2, 6}));
    EXPECT_EQ(entries[2].word, "CASAMENTO");
    EXPECT_EQ(entries[2].offset, 1);
    EXPECT_EQ(entries[2].part, IndexPart::Long);
    EXPECT_EQ(entries[2].documents, (DocList{4, 5}));

    // CASA is shorter than the prefix and passed over; CASAS ends the short part.
    auto longer = idx.prefixEntries("CASAM");
    ASSERT_EQ(longer.size(), 1u);
    EXPECT_EQ(longer[0].word, "CASAMENTO");
}

TEST_F(BaseIndexTest, ReadsTheParagraphsOfEveryDocumentOfAnEntry)
{
    BaseIndex idx = index();
    auto occurrences = idx.readOccurrences(IndexPart::Short, 17);  // AGUA
    ASSERT_EQ(occurrences.size(), 3u);
    const std::vector<std::pair<std::int32_t, std::vector<std::uint8_t>>> expected = {
        {1, {1}}, {3, {2}}, {4, {1, 2}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(occurrences[i].document, expected[i].first);
        EXPECT_EQ(occurrences[i].paragraphs, expected[i].second);
    }
    auto longOnes = idx.readOccurrences(IndexPart::Long, 1);  // CASAMENTO
    ASSERT_EQ(longOnes.size(), 2u);
    EXPECT_EQ(longOnes[1].document, 5);
    EXPECT_EQ(longOnes[1].paragraphs, (std::vector<std::uint8_t>{1, 2}));

    auto agua = idx.findEntry("AGUA");
    ASSERT_TRUE(agua);
    EXPECT_EQ(idx.documentsInParagraph(*agua, 1), (DocList{1, 4}));
    EXPECT_EQ(idx.documentsInParagraph(*agua, 2), (DocList{3, 4}));
    EXPECT_TRUE(idx.documentsInParagraph(*agua, 3).empty());
    auto riogrande = idx.findEntry("RIOGRANDE");
    ASSERT_TRUE(riogrande);
    EXPECT_EQ(idx.documentsInParagraph(*riogrande, 2), (DocList{6}));
}

TEST_F(BaseIndexTest, DamagedFilesFindNothing)
{
    struct Case {
        const char* name;
        std::function<void(IndexBytes&, std::string& ish)> damage;
        const char* word;  // no longer found
    };
    const IndexBytes good = layOut();
    const Case cases[] = {
        {"entry cut short", [](IndexBytes& b, std::string&) { b.sho.resize(30); }, "AGUA"},
        {"word field cut short", [](IndexBytes& b, std::string&) { b.sho.resize(45); }, "CASA"},
        {"count past the end",
         [](IndexBytes& b, std::string&) { b.sho.replace(16 + 8, 4, le32(0x7FFFFFFF)); }, "AGUA"},
        {"a count past the end hides what follows",
         [](IndexBytes& b, std::string&) { b.sho.replace(40 + 8, 4, le32(1000)); }, "CASAS"},
        {"negative count", [](IndexBytes& b, std::string&) { b.sho.replace(16 + 8, 4, le32(-1)); },
         "AGUA"},
        {"offset past the end", [](IndexBytes&, std::string& ish) { ish = "C 5000\r\n"; }, "CASA"},
        {"offset at the very end",  // .sho has 133 bytes
         [](IndexBytes&, std::string& ish) { ish = "C 134\r\n"; }, "CASA"},
        {"negative offset", [](IndexBytes&, std::string& ish) { ish = "C -40\r\n"; }, "CASA"},
        {"offset too large for 32 bits",
         [](IndexBytes&, std::string& ish) { ish = "C 99999999999\r\n"; }, "CASA"},
        {"line without a number ends the table",
         [](IndexBytes&, std::string& ish) { ish = "A\r\nC 41\r\n"; }, "CASA"},
        {"empty entry file", [](IndexBytes& b, std::string&) { b.sho.clear(); }, "A"},
        // CASAS at 65 renamed to sort before CASA: the walk to CATA ends there.
        {"an entry out of order ends the walk",
         [](IndexBytes& b, std::string&) { b.sho.replace(64, 5, "CAAAA"); }, "CATA"},
        {"entries of equal words end the walk",
         [](IndexBytes& b, std::string&) { b.sho.replace(64, 5, "CASA "); }, "CATA"},
    };
    for (const Case& c : cases) {
        IndexBytes bytes = good;
        std::string ish = shortTable;
        c.damage(bytes, ish);
        write(bytes, ish, longTable);
        BaseIndex idx = index();
        EXPECT_FALSE(idx.lookupWord(c.word)) << c.name;
        for (const auto& entry : idx.prefixEntries(c.word))
            EXPECT_NE(entry.word, c.word) << c.name;
        auto words = idx.listDictionaryWords(c.word);
        EXPECT_EQ(std::count(words.begin(), words.end(), c.word), 0) << c.name;
    }
}

TEST_F(BaseIndexTest, OccurrencesThatDoNotAgreeWithTheEntryGiveNothing)
{
    struct Case {
        const char* name;
        std::function<void(IndexBytes&)> damage;
    };
    const IndexBytes good = layOut();
    const Case cases[] = {
        {"missing .sap", [](IndexBytes& b) { b.sap.clear(); }},
        {"other count in .sap", [](IndexBytes& b) { b.sap.replace(16 + 8, 4, le32(2)); }},
        {"other word in .sap", [](IndexBytes& b) { b.sap.replace(16, 4, "AGUE"); }},
        {"record offset past .poc",
         [](IndexBytes& b) { b.sap.replace(16 + 12 + 4, 4, le32(900)); }},
        {"record offset 0", [](IndexBytes& b) { b.sap.replace(16 + 12, 4, le32(0)); }},
        {"record running past .poc",  // AGUA's first record, at offset 3, counts 64
         [](IndexBytes& b) {
             b.poc.resize(4);
             b.poc[2] = '\x40';
         }},
    };
    for (const Case& c : cases) {
        IndexBytes bytes = good;
        c.damage(bytes);
        write(bytes, shortTable, longTable);
        BaseIndex idx = index();
        auto agua = idx.findEntry("AGUA");
        ASSERT_TRUE(agua) << c.name;
        EXPECT_TRUE(idx.readOccurrences(IndexPart::Short, agua->offset).empty()) << c.name;
        EXPECT_TRUE(idx.documentsInParagraph(*agua, 1).empty()) << c.name;
    }
    BaseIndex idx = index();
    EXPECT_TRUE(idx.readOccurrences(IndexPart::Short, 9999).empty());
    EXPECT_TRUE(idx.readOccurrences(IndexPart::Short, 0).empty());
}

TEST_F(BaseIndexTest, MissingFilesFindNothing)
{
    for (const char* extension : {".ISH", ".sho"}) {
        write(layOut(), shortTable, longTable);
        std::filesystem::remove(file(extension));
        BaseIndex idx = index();
        EXPECT_FALSE(idx.lookupWord("CASA")) << extension;
        EXPECT_EQ(idx.listDictionaryWords("CASA"), (std::vector<std::string>{"CASAMENTO"}))
            << extension;
    }
    BaseIndex elsewhere(drives, 'E', "GEOL");
    EXPECT_FALSE(elsewhere.lookupWord("CASA"));
    EXPECT_TRUE(elsewhere.listDictionaryWords("C").empty());
}

TEST_F(BaseIndexTest, WhatIsNoRegularFileInsideTheDriveIsAMissingFile)
{
    namespace fs = std::filesystem;
    using StandIn = std::function<void(const fs::path&)>;
    const auto findsAsIfMissing = [&](const char* extension, const StandIn& standIn) {
        write(layOut(), shortTable, longTable);
        fs::remove(file(extension));
        standIn(file(extension));
        BaseIndex idx = index();
        EXPECT_FALSE(idx.lookupWord("CASA"));
        EXPECT_EQ(idx.listDictionaryWords("CASA"), (std::vector<std::string>{"CASAMENTO"}));
        fs::remove_all(file(extension));
    };
    const std::pair<const char*, StandIn> standIns[] = {
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const char* extension : {".ISH", ".sho"}) {
        for (const auto& [what, standIn] : standIns) {
            SCOPED_TRACE(std::string(extension) + " is " + what);
            findsAsIfMissing(extension, standIn);
        }
    }
    // A prefix table is read whole, up to its limit.
    SCOPED_TRACE(".ISH is a sparse file of 3 GiB");
    const long before = test::peakMemoryKb();
    findsAsIfMissing(".ISH", [](const fs::path& p) {
        test::writeSparseFile(p, std::int64_t{3} << 30);
    });
    EXPECT_LT(test::peakMemoryKb() - before, 64 * 1024) << "kB more at the peak";
}

// The paragraphs a search decoded are kept for the next one only while
// .poc is the file they came from: one replaced between two searches (here
// by a file of the same size, AGUA's paragraphs swapped, renamed into place)
// is read again. A paragraph past 64 is read from the file each time.
TEST_F(BaseIndexTest, ParagraphsKeptFromASearchAreReadAgainWhenThePocIsReplaced)
{
    BaseIndex idx = index();
    auto agua = idx.findEntry("AGUA");
    ASSERT_TRUE(agua);
    EXPECT_EQ(idx.documentsInParagraph(*agua, 2), (DocList{3, 4}));
    EXPECT_EQ(idx.documentsInParagraph(*agua, 1), (DocList{1, 4}));

    std::string poc = layOut().poc;
    // AGUA's records: documents 1, 3, 4 with paragraphs 1, 2, 1 2; now 2, 1, 2 1.
    const std::string before = std::string("\1\1") + "\1\2" + "\2\1\2";
    const std::string after = std::string("\1\2") + "\1\1" + "\2\2\1";
    const std::size_t at = poc.find(before, 2);
    ASSERT_NE(at, std::string::npos);
    poc.replace(at, before.size(), after);
    // Rewritten where it stands with its size and time kept, the file passes
    // for the one decoded: the next search answers from what it kept.
    const auto written = std::filesystem::last_write_time(file(".poc"));
    std::filesystem::resize_file(file(".poc"), 0);
    {
        std::ofstream(file(".poc"), std::ios::binary | std::ios::in | std::ios::out) << poc;
    }
    std::filesystem::last_write_time(file(".poc"), written);
    idx.revalidate();
    agua = idx.findEntry("AGUA");
    ASSERT_TRUE(agua);
    EXPECT_EQ(idx.documentsInParagraph(*agua, 2), (DocList{3, 4}));

    writeFile(dir / "new.poc", poc);
    std::filesystem::rename(dir / "new.poc", file(".poc"));

    idx.revalidate();  // the next search
    agua = idx.findEntry("AGUA");
    ASSERT_TRUE(agua);
    EXPECT_EQ(idx.documentsInParagraph(*agua, 2), (DocList{1, 4}));
    EXPECT_EQ(idx.documentsInParagraph(*agua, 1), (DocList{3, 4}));

    // Document 3 in paragraph 70 instead: past what the kept form holds.
    poc.replace(poc.find("\1\1", at), 2, std::string("\1\x46"));
    writeFile(dir / "new.poc", poc);
    std::filesystem::rename(dir / "new.poc", file(".poc"));
    idx.revalidate();
    agua = idx.findEntry("AGUA");
    ASSERT_TRUE(agua);
    EXPECT_EQ(idx.documentsInParagraph(*agua, 70), (DocList{3}));
    EXPECT_EQ(idx.documentsInParagraph(*agua, 2), (DocList{1, 4}));
    EXPECT_EQ(idx.documentsInParagraph(*agua, 1), (DocList{4}));
}

TEST_F(BaseIndexTest, KeepsItsFilesOpenForItsLife)
{
    BaseIndex idx = index();
    ASSERT_TRUE(idx.lookupWord("AGUA"));
    ASSERT_TRUE(idx.lookupWord("CASAMENTO"));
    ASSERT_FALSE(idx.readOccurrences(IndexPart::Short, 17).empty());
    std::filesystem::remove_all(dir / "tavu");
    EXPECT_EQ(idx.lookupWord("CASAS"), (DocList{2, 6}));
    EXPECT_EQ(idx.lookupWord("RIOGRANDE"), (DocList{5, 6}));
    EXPECT_EQ(idx.readOccurrences(IndexPart::Short, 41).size(), 3u);
    EXPECT_FALSE(index().lookupWord("CASAS"));
}

TEST(DocumentTotalTest, IsTheSizeOfTheRecordsOverTheRecordLength)
{
    TempDir dir;
    DriveMap drives;
    drives.add('E', dir.path());
    writeFile(dir / "tavu/lorno/FRAS/FRAS.fmt", std::string(53, ' '));
    EXPECT_EQ(documentTotal(drives, 'E', "FRAS", 10), 5);
    EXPECT_EQ(documentTotal(drives, 'E', "FRAS", 53), 1);
    EXPECT_EQ(documentTotal(drives, 'E', "FRAS", 54), 0);
    EXPECT_EQ(documentTotal(drives, 'E', "FRAS", 0), 0);
    EXPECT_EQ(documentTotal(drives, 'E', "GEOL", 10), 0);
    std::filesystem::create_directories(dir / "tavu/lorno/GEOL/GEOL.fmt");
    EXPECT_EQ(documentTotal(drives, 'E', "GEOL", 10), 0);
}

}  // namespace
}  // namespace tavu
