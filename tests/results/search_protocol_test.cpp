#include "results/search_protocol.h"

#include "platform/scripted_ui.h"
#include "session/session.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavu {
namespace {

using test::readFile;
using test::writeFile;

std::int32_t le32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return static_cast<std::int32_t>(v);
}

std::string le32Bytes(std::int32_t value)
{
    auto v = static_cast<std::uint32_t>(value);
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// A header built byte by byte, for files our writer would never produce.
std::string rawHeader(std::int32_t number, char kind, const std::string& text1, std::int32_t count)
{
    std::string h = le32Bytes(number) + kind + text1;
    h.resize(115, '\0');
    return h + le32Bytes(count);
}

class SearchProtocolTest : public ::testing::Test {
protected:
    void SetUp() override { session.app.mainWindow = WindowHandle{&mainWindowMarker}; }

    std::string work(const char* name) const { return readFile(session.workFile(name)); }
    void setCurrentBase(const std::string& code)
    {
        BaseEntry base;
        base.drive = 'E';
        base.code = code;
        session.app.currentBase = base;
    }

    test::TempDir dir;
    ScriptedUi ui;
    Session session{ui, DriveMap{}, dir.path()};
    int mainWindowMarker = 0;
    int dialogMarker = 0;  // stands for the dialog that owns the history list
};

// --- result file -----------------------------------------------------------

TEST_F(SearchProtocolTest, ResultRecordHasTheFixedHeaderLayout)
{
    ASSERT_TRUE(appendResult(session, 0x01020304, 'T', "E:\\tavu\\lorno\\GEOL", "", "",
                             std::vector<std::int32_t>{3, 9, 70000}));
    const std::string longPath(60, 'p');
    ASSERT_TRUE(appendResult(session, 2, 'R', longPath, "vendas.db", "Clientes", {}));

    const std::string bytes = work(workfile::results);
    ASSERT_EQ(bytes.size(), 119u + 12u + 119u);

    EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(bytes[4], 'T');
    EXPECT_EQ(bytes.substr(5, 50), "E:\\tavu\\lorno\\GEOL" + std::string(50 - 18, '\0'));
    EXPECT_EQ(bytes.substr(55, 30), std::string(30, '\0'));
    EXPECT_EQ(bytes.substr(85, 30), std::string(30, '\0'));
    EXPECT_EQ(le32(bytes, 115), 3);
    EXPECT_EQ(le32(bytes, 119), 3);
    EXPECT_EQ(le32(bytes, 123), 9);
    EXPECT_EQ(le32(bytes, 127), 70000);

    const std::string second = bytes.substr(131);
    EXPECT_EQ(le32(second, 0), 2);
    EXPECT_EQ(second[4], 'R');
    // Cut so that the terminator still fits in the 50 bytes.
    EXPECT_EQ(second.substr(5, 50), std::string(49, 'p') + '\0');
    EXPECT_EQ(second.substr(55, 30), "vendas.db" + std::string(21, '\0'));
    EXPECT_EQ(second.substr(85, 30), "Clientes" + std::string(22, '\0'));
    EXPECT_EQ(le32(second, 115), 0);
}

TEST_F(SearchProtocolTest, FindResultScansPastEarlierRecords)
{
    appendResult(session, 1, 'T', "E:\\tavu\\lorno\\GEOL", "", "", std::vector<std::int32_t>{1, 2, 3});
    appendResult(session, 2, 'R', "E:\\tavu\\tab\\", "vendas.db", "Clientes", {});
    appendResult(session, 3, 'R', "E:\\tavu\\tab\\", "vendas.db", "Pedidos",
                 std::vector<std::int32_t>{40, 7});

    auto third = findResult(session, 3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->number, 3);
    EXPECT_EQ(third->kind, 'R');
    EXPECT_EQ(third->text1, "E:\\tavu\\tab\\");
    EXPECT_EQ(third->text2, "vendas.db");
    EXPECT_EQ(third->text3, "Pedidos");
    EXPECT_EQ(third->numbers, (std::vector<std::int32_t>{40, 7}));

    auto first = findResult(session, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, 'T');
    EXPECT_EQ(first->text2, "");
    EXPECT_EQ(first->numbers, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SearchProtocolTest, FindResultWarnsForAbsentAndEmptySearches)
{
    appendResult(session, 1, 'T', "E:\\tavu\\lorno\\GEOL", "", "", std::vector<std::int32_t>{5});
    appendResult(session, 2, 'T', "E:\\tavu\\lorno\\GEOL", "", "", {});

    struct Case {
        std::int32_t number;
        const char* text;
    };
    const Case cases[] = {
        {2, "Nao existem documentos a serem mostrados ! "},
        {4, "Numero de pesquisa invalido ! "},
        {0, "Numero de pesquisa invalido ! "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        ui.clear();
        EXPECT_FALSE(findResult(session, c.number));
        ASSERT_EQ(ui.messages().size(), 1u);
        const auto& m = ui.messages()[0];
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.caption, "Exibe Pesquisa");
        EXPECT_EQ(m.owner, session.app.mainWindow);
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_EQ(m.buttons, Buttons::Ok);
    }
}

TEST_F(SearchProtocolTest, FindResultWithoutResultFileIsAnInvalidNumber)
{
    EXPECT_FALSE(findResult(session, 1));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Numero de pesquisa invalido ! ");
}

TEST_F(SearchProtocolTest, DamagedResultFileReadsAsAbsent)
{
    const std::string good = rawHeader(1, 'T', "E:\\tavu\\lorno\\GEOL", 1) + le32Bytes(8);
    struct Case {
        const char* name;
        std::string tail;  // what follows a sound record 1
    };
    const Case cases[] = {
        {"count far past the end", rawHeader(2, 'T', "E:\\x", 1000000000)},
        {"body cut short", rawHeader(2, 'T', "E:\\x", 3) + le32Bytes(1)},
        {"negative count", rawHeader(2, 'T', "E:\\x", -1) + rawHeader(2, 'T', "E:\\x", 0)},
        {"header cut short", rawHeader(2, 'T', "E:\\x", 0).substr(0, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(session.workFile(workfile::results), good + c.tail);
        ui.clear();
        EXPECT_FALSE(findResult(session, 2));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, "Numero de pesquisa invalido ! ");
        EXPECT_FALSE(checkSearchMedium(session, 2));
        EXPECT_EQ(ui.messages().size(), 1u);

        auto first = findResult(session, 1);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->numbers, std::vector<std::int32_t>{8});
    }
}

TEST_F(SearchProtocolTest, CheckSearchMediumLooksForTheDescriptorOrDatabase)
{
    const auto medium = dir.path() / "medium";
    writeFile(medium / "TAVU" / "Lorno" / "GEOL" / "geol.DSC", "GEOL\n");
    writeFile(medium / "TAVU" / "TABELAS" / "VENDAS.DB", "");
    session.drives.add('E', medium);

    const std::vector<std::int32_t> one{1};
    appendResult(session, 1, 'T', "E:\\tavu\\lorno\\GEOL", "", "", one);
    appendResult(session, 2, 'T', "E:\\tavu\\lorno\\HIDR", "", "", one);
    appendResult(session, 3, 'R', "E:\\tavu\\tabelas\\", "vendas.db", "Clientes", one);
    appendResult(session, 4, 'R', "E:\\tavu\\tabelas\\", "falta.db", "Clientes", one);
    appendResult(session, 5, 'T', "F:\\tavu\\lorno\\GEOL", "", "", one);
    appendResult(session, 6, 'R', "E:\\tavu\\tabelas", "vendas.db", "Clientes", one);

    struct Case {
        std::int32_t number;
        bool present;
        char kind;
        const char* name;
    };
    const Case cases[] = {
        {1, true, 'T', "GEOL"},      {2, false, 'T', "HIDR"},     {3, true, 'R', "vendas.db"},
        {4, false, 'R', "falta.db"}, {5, false, 'T', "GEOL"},     {6, true, 'R', "vendas.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        session.mediumRequest = {};
        EXPECT_EQ(checkSearchMedium(session, c.number), c.present);
        EXPECT_EQ(session.mediumRequest.kind, c.kind);
        EXPECT_EQ(session.mediumRequest.name, c.name);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SearchProtocolTest, CheckSearchMediumOfMissingOrEmptySearch)
{
    appendResult(session, 1, 'T', "E:\\tavu\\lorno\\GEOL", "", "", {});

    EXPECT_FALSE(checkSearchMedium(session, 7));
    EXPECT_TRUE(ui.messages().empty());

    EXPECT_FALSE(checkSearchMedium(session, 1));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Nao existem documentos a serem mostrados ! ");
    EXPECT_EQ(ui.messages()[0].caption, "Exibe Pesquisa");
    EXPECT_EQ(ui.messages()[0].owner, session.app.mainWindow);
}

// --- numbering -------------------------------------------------------------

TEST_F(SearchProtocolTest, CancelledSearchGivesItsNumberBack)
{
    EXPECT_EQ(beginSearch(session.app), 1);
    cancelSearch(session.app);
    EXPECT_EQ(session.app.searchCount, 0);

    const std::int32_t number = beginSearch(session.app);
    EXPECT_EQ(number, 1);
    appendResult(session, number, 'T', "E:\\tavu\\lorno\\GEOL", "", "", std::vector<std::int32_t>{4});
    auto stored = findResult(session, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->numbers, std::vector<std::int32_t>{4});

    EXPECT_EQ(beginSearch(session.app), 2);
}

// --- partial counts and command line ---------------------------------------

TEST_F(SearchProtocolTest, PartialItemsRunTogetherAndReadBack)
{
    appendPartial(session, 12, "AGUA");
    appendPartial(session, 3, "NAO RIO");
    appendPartial(session, 999999999, "Operador_AND");
    appendPartial(session, -1, "x");

    EXPECT_EQ(work(workfile::partials),
              "        12 AGUA         3 NAO_RIO 999999999 Operador_AND        -1 x");
    auto items = readPartials(session);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].count, 3);
    EXPECT_EQ(items[1].label, "NAO_RIO");
    EXPECT_EQ(items[2].count, 999999999);
    EXPECT_EQ(items[2].label, "Operador_AND");
    EXPECT_EQ(items[3].count, -1);
}

TEST_F(SearchProtocolTest, PartialsReaderSkipsAnyWhiteSpace)
{
    writeFile(session.workFile(workfile::partials), "  5 AGUA\r\n\t7\r\nRIO  \n");
    auto items = readPartials(session);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].label, "AGUA");
    EXPECT_EQ(items[1].count, 7);
    EXPECT_EQ(items[1].label, "RIO");

    std::filesystem::remove(session.workFile(workfile::partials));
    EXPECT_TRUE(readPartials(session).empty());
}

TEST_F(SearchProtocolTest, CommandLineIsRewrittenWithItsLength)
{
    ASSERT_TRUE(writeCommandLine(session, "AGUA E NAO RIO E (AREIA OU ARGILA)"));
    ASSERT_TRUE(writeCommandLine(session, "AGUA E NAO RIO"));
    EXPECT_EQ(work(workfile::commandLine), "14 AGUA E NAO RIO");
    EXPECT_EQ(readCommandLine(session), "AGUA E NAO RIO");
}

TEST_F(SearchProtocolTest, CommandLineReaderTakesTheRestOfTheLine)
{
    struct Case {
        std::string file;
        std::optional<std::string> command;
    };
    const Case cases[] = {
        {"4    RIO \r\n", "RIO "},
        {"9 AGUA  RIO\nsecond line", "AGUA  RIO"},
        {"1000 " + std::string(1200, 'A'), std::string(1000, 'A')},
        {"0 ", ""},
        {"AGUA", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 20));
        writeFile(session.workFile(workfile::commandLine), c.file);
        EXPECT_EQ(readCommandLine(session), c.command);
    }
    std::filesystem::remove(session.workFile(workfile::commandLine));
    EXPECT_EQ(readCommandLine(session), std::nullopt);
}

TEST_F(SearchProtocolTest, ClearSearchFilesKeepsResultsAndHistory)
{
    writeCommandLine(session, "AGUA");
    appendPartial(session, 1, "AGUA");
    appendResult(session, 1, 'T', "E:\\tavu\\lorno\\GEOL", "", "", {});
    appendHistory(session, 1, "E:\\tavu\\lorno\\GEOL", "AGUA");

    clearSearchFiles(session);
    clearSearchFiles(session);  // missing files are no error
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::commandLine)));
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::partials)));
    EXPECT_TRUE(std::filesystem::exists(session.workFile(workfile::results)));
    EXPECT_TRUE(std::filesystem::exists(session.workFile(workfile::history)));
}

// --- history ---------------------------------------------------------------

TEST_F(SearchProtocolTest, HistoryLinesAreAppended)
{
    appendHistory(session, 1, "E:\\tavu\\lorno\\GEOL", "AGUA E RIO");
    appendHistory(session, 12, "E:\\tavu\\tabelas\\vendas.db", "");
    EXPECT_EQ(work(workfile::history),
              "1 E:\\tavu\\lorno\\GEOL 10 AGUA E RIO\n12 E:\\tavu\\tabelas\\vendas.db 0 \n");
}

// A search given up after its files failed leaves nothing a later search
// could take: its record and history line, written last, cut off again, the
// running search's files gone and its number given back; what came before
// stays.
TEST_F(SearchProtocolTest, AnAbandonedSearchLeavesNothingOfItself)
{
    ASSERT_TRUE(appendResult(session, 1, 'T', "E:\\tavu\\lorno\\GEOL", "", "",
                             std::vector<std::int32_t>{3}));
    ASSERT_TRUE(appendHistory(session, 1, "E:\\tavu\\lorno\\GEOL", "AGUA"));
    const std::string results = work(workfile::results);
    const std::string history = work(workfile::history);
    beginSearch(session.app);
    beginSearch(session.app);
    ASSERT_TRUE(appendHistory(session, 2, "E:\\tavu\\lorno\\GEOL", "RIO"));
    ASSERT_TRUE(appendResult(session, 2, 'T', "E:\\tavu\\lorno\\GEOL", "", "",
                             std::vector<std::int32_t>{1, 2}));
    ASSERT_TRUE(appendPartial(session, 2, "RIO"));
    ASSERT_TRUE(writeCommandLine(session, "RIO"));

    abandonSearch(session, 2);
    EXPECT_EQ(work(workfile::results), results);
    EXPECT_EQ(work(workfile::history), history);
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::partials)));
    EXPECT_FALSE(std::filesystem::exists(session.workFile(workfile::commandLine)));
    EXPECT_EQ(session.app.searchCount, 1);
    // Search 1 is no search given up: nothing of it goes.
    abandonSearch(session, 2);
    EXPECT_EQ(work(workfile::results), results);
    EXPECT_EQ(work(workfile::history), history);
    EXPECT_TRUE(readResult(session, 1));
}

TEST_F(SearchProtocolTest, HistoryListsOnlyTheCurrentBase)
{
    appendHistory(session, 1, "E:\\tavu\\lorno\\GEOL", "AGUA");
    appendHistory(session, 2, "E:\\tavu\\lorno\\GEOL", "RIO E #1");
    appendHistory(session, 3, "E:\\tavu\\lorno\\HIDR", "POCO");
    appendHistory(session, 4, "E:\\tavu\\lorno\\GEOL", "AREIA");
    const WindowHandle dialog{&dialogMarker};

    setCurrentBase("GEOL");
    EXPECT_EQ(loadHistory(session, dialog),
              (std::vector<std::string>{"E:\\tavu\\lorno\\GEOL   AGUA",
                                        "E:\\tavu\\lorno\\GEOL   RIO E #1",
                                        "E:\\tavu\\lorno\\GEOL   AREIA"}));
    EXPECT_EQ(session.history.entries.size(), 4u);
    EXPECT_EQ(session.history.listed, 3);
    EXPECT_EQ(historySearchNumber(session, 1), 1);
    EXPECT_EQ(historySearchNumber(session, 2), 2);
    EXPECT_EQ(historySearchNumber(session, 3), 4);
    EXPECT_EQ(historySearchNumber(session, 4), 0);

    setCurrentBase("HIDR");
    EXPECT_EQ(loadHistory(session, dialog),
              std::vector<std::string>{"E:\\tavu\\lorno\\HIDR   POCO"});
    EXPECT_EQ(historySearchNumber(session, 1), 3);

    session.app.currentBase.reset();
    EXPECT_TRUE(loadHistory(session, dialog).empty());
    EXPECT_EQ(session.history.entries.size(), 4u);
    EXPECT_EQ(session.history.listed, 0);
    EXPECT_EQ(historySearchNumber(session, 1), 0);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SearchProtocolTest, TableSearchLineIsNeverListed)
{
    appendHistory(session, 1, "E:\\tavu\\lorno\\GEOL", "AGUA");
    appendHistory(session, 2, "E:\\tavu\\tabelas\\vendas.db", "CIDADE = 'X'");
    appendHistory(session, 3, "E:\\tavu\\lorno\\GEOL", "RIO");
    setCurrentBase("GEOL");

    auto list = loadHistory(session, {});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], "E:\\tavu\\lorno\\GEOL   RIO");
    EXPECT_EQ(session.history.entries.size(), 3u);
    EXPECT_EQ(session.history.entries[1].code, "s.db");
    EXPECT_EQ(historySearchNumber(session, 2), 3);
}

TEST_F(SearchProtocolTest, HistoryReadsCrLfLines)
{
    writeFile(session.workFile(workfile::history),
              "1 E:\\tavu\\lorno\\GEOL 4 AGUA\r\n2 E:\\tavu\\lorno\\GEOL 9 AGUA E RIO\r\n");
    setCurrentBase("GEOL");
    EXPECT_EQ(loadHistory(session, {}),
              (std::vector<std::string>{"E:\\tavu\\lorno\\GEOL   AGUA",
                                        "E:\\tavu\\lorno\\GEOL   AGUA E RIO"}));
}

TEST_F(SearchProtocolTest, HistoryHoldsTwentyEntries)
{
    for (int n = 1; n <= 20; ++n)
        appendHistory(session, n, "E:\\tavu\\lorno\\GEOL", "AGUA");
    setCurrentBase("GEOL");
    const WindowHandle dialog{&dialogMarker};

    EXPECT_EQ(loadHistory(session, dialog).size(), 20u);
    EXPECT_TRUE(ui.messages().empty());

    appendHistory(session, 21, "E:\\tavu\\lorno\\GEOL", "RIO");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ui.clear();
        auto list = loadHistory(session, dialog);
        EXPECT_EQ(list.size(), 20u);
        EXPECT_EQ(list.back(), "E:\\tavu\\lorno\\GEOL   AGUA");
        ASSERT_EQ(ui.messages().size(), 1u);
        const auto& m = ui.messages()[0];
        EXPECT_EQ(m.text, "Limite fisico(20) do vetor de memoria alcancado !");
        EXPECT_EQ(m.caption, "Pesquisa Anterior");
        EXPECT_EQ(m.owner, dialog);
        EXPECT_EQ(m.icon, Icon::Exclamation);
    }
    EXPECT_EQ(session.history.entries.size(), 20u);
    EXPECT_EQ(historySearchNumber(session, 20), 20);
    EXPECT_EQ(historySearchNumber(session, 21), 0);
}

// --- names and rows --------------------------------------------------------

TEST(SearchTexts, CountsAreRightAlignedInTenColumns)
{
    struct Case {
        std::int32_t count;
        const char* text;
    };
    const Case cases[] = {
        {0, "         0"}, {-5, "        -5"}, {1234567890, "1234567890"}, {-2147483647, "-2147483647"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatCount(c.count), c.text);
    EXPECT_EQ(summaryRow({42, "NAO_RIO"}), "        42   NAO_RIO");
    EXPECT_EQ(tableResultFileName(12), "T12.tmp");
}

}  // namespace
}  // namespace tavu
