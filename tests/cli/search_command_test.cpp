#include "cli/search_command.h"

#include "cli/console_ui.h"
#include "medium/base_builder.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tavu {
namespace {

using Words = std::vector<std::string>;

// AGUA in 1 and 2, RIO in 1 and 3, PEDRA in 3; ANO 1990, 1985, 2001.
medium::BaseInput smallBase()
{
    medium::BaseInput input;
    input.code = "GEOL";
    input.description = "Geologia";
    input.layout.fields = {{"ANO:", 1, 4, 'N'}};
    input.layout.recordLength = 4;
    input.layout.paragraphs = {"TEXTO"};
    const std::vector<std::pair<std::string, std::string>> docs = {
        {"1990", "agua rio"}, {"1985", "agua"}, {"2001", "rio pedra"}};
    for (const auto& [year, text] : docs) {
        medium::InputDocument doc;
        doc.values = {year};
        doc.paragraphs = {{"TEXTO", text}};
        input.documents.push_back(std::move(doc));
    }
    return input;
}

DriveMap driveE(const std::filesystem::path& root)
{
    DriveMap drives;
    drives.add('E', root);
    return drives;
}

class SearchCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(work);
        std::string error;
        ASSERT_TRUE(medium::buildBase(medium, smallBase(), error)) << error;
    }

    int run(SearchKind kind, const Words& args)
    {
        return runSearchCommand(kind, args, session, out, err);
    }
    bool exists(const char* name) const { return std::filesystem::exists(session.workFile(name)); }

    test::TempDir dir;
    std::filesystem::path medium = dir / "medium";
    std::filesystem::path work = dir / "work";
    ScriptedUi ui;
    Session session{ui, driveE(medium), work};
    std::ostringstream out, err;
};

TEST_F(SearchCommandTest, PrintsEverySearchOfTheLines)
{
    // Left by an earlier run: cleared first, so [2] below finds nothing.
    ASSERT_TRUE(appendResult(session, 2, 'T', "E:\\tavu\\lorno\\GEOL", "", "",
                             std::vector<std::int32_t>{1, 2, 3}));

    EXPECT_EQ(run(SearchKind::Paragraph,
                  {"--base", "e:GEOL", "AGUA E NAO RIO", "PEDRA OU [1] OU [2]", "XYZZY"}),
              0);
    EXPECT_EQ(out.str(),
              "Pesquisa 1\n"
              "         2   AGUA\n"
              "         1   NAO_RIO\n"
              "         1   Operador_AND\n"
              "Documentos Recuperados:          1\n"
              "2\n"
              "Pesquisa 2\n"
              "         1   PEDRA\n"
              "         1   [1]\n"
              "         2   Operador_OU\n"
              "         0   [2]\n"
              "         2   Operador_OU\n"
              "Documentos Recuperados:          2\n"
              "2 3\n"
              "Pesquisa 3\n"
              "         0   XYZZY\n"
              "Documentos Recuperados:          0\n"
              "\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(ui.messages().empty());
    for (const char* name : {workfile::results, workfile::partials, workfile::commandLine,
                             workfile::history, "f21.tmp"})
        EXPECT_FALSE(exists(name)) << name;
}

TEST_F(SearchCommandTest, FieldsRunsFormattedFieldSearches)
{
    EXPECT_EQ(run(SearchKind::Field, {"--base", "E:GEOL", "ANO >= 1990", "ANO < 1990 OU [1]"}), 0);
    EXPECT_EQ(out.str(),
              "Pesquisa 1\n"
              "         2   ANO>=1990\n"
              "Documentos Recuperados:          2\n"
              "1 3\n"
              "Pesquisa 2\n"
              "         1   ANO<1990\n"
              "         2   [1]\n"
              "         3   Operador_OU\n"
              "Documentos Recuperados:          3\n"
              "1 2 3\n");
}

// Lines as a user types them: small letters and accents come out as the
// paragraph dialog's operand field makes them, paragraph limits and earlier
// searches as they stand; a field line's values in capitals as the field
// dialog's operand. Each line's counts are those of the line the dialog
// writes for it.
TEST_F(SearchCommandTest, LinesAreTakenAsTheDialogsTakeWhatIsTyped)
{
    struct Case {
        SearchKind kind;
        std::string typed;
        std::string written;  // what the dialog would have written
    };
    const Case cases[] = {
        {SearchKind::Paragraph, "agua e nao rio", "AGUA E NAO RIO"},
        {SearchKind::Paragraph, "\xC1gua   ou pedr$", "AGUA OU PEDR$"},  // Windows-1252 A acute
        {SearchKind::Paragraph, "rio #TEXTO# E [1]", "RIO #TEXTO# E [1]"},
        {SearchKind::Field, "ANO >= 1990 E ANO <> 2001", "ANO >= 1990 E ANO <> 2001"},
    };
    // Each line in a run of its own, as tavu-cli runs it.
    const auto printed = [&](SearchKind kind, const std::string& line) {
        Session fresh{ui, session.drives, work};
        std::ostringstream printedOut;
        EXPECT_EQ(runSearchCommand(kind, {"--base", "E:GEOL", line}, fresh, printedOut, err), 0)
            << err.str();
        return printedOut.str();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string expected = printed(c.kind, c.written);
        EXPECT_EQ(printed(c.kind, c.typed), expected);
        EXPECT_NE(expected.find("Documentos Recuperados:          "), std::string::npos);
    }
}

// A line the dialog would not let through is refused with the dialog's own
// message, and nothing runs.
TEST_F(SearchCommandTest, WhatTheDialogsRefuseIsRefusedWithTheirMessage)
{
    struct Case {
        SearchKind kind;
        std::string line;
        const char* says;
    };
    const Case cases[] = {
        {SearchKind::Paragraph, "agua e",
         "Comando Incompleto: 'E' e 'OU' nao podem aparecer no fim !"},
        {SearchKind::Paragraph, "AGUA OU [1] OU", "Comando Incompleto: 'E' e 'OU' nao"},
        {SearchKind::Paragraph, std::string(80, 'A'), "Adicionando: "},
        {SearchKind::Paragraph, "NAO " + std::string(76, 'A') + "$", "Adicionando: "},
        {SearchKind::Field, "E ANO > 1",
         "Operador E: 'E' e 'OU' so pode aparecer entre operandos!"},
        {SearchKind::Field, "ANO > 1 ANO < 5", "Adicionando: Dois Operandos precisam ter um"},
        {SearchKind::Field, "ANO > 1 OU",
         "Comando Incompleto: 'E' e 'OU' nao podem aparecer no fim !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        err.str("");
        EXPECT_EQ(run(c.kind, {"--base", "E:GEOL", "ANO > 0", c.line}), 2);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");  // not even the first line ran
        EXPECT_FALSE(exists(workfile::results));
    }
    // At the limits the dialog still takes the item.
    EXPECT_EQ(run(SearchKind::Paragraph, {"--base", "E:GEOL", std::string(79, 'A')}), 0)
        << err.str();
}

// A missing base is told by what is missing; only a drive not mapped is a
// command-line error.
TEST_F(SearchCommandTest, AMissingBaseIsToldByItsCause)
{
    const std::filesystem::path gone = dir / "gone";
    const std::filesystem::path empty = dir / "empty";
    std::filesystem::create_directories(empty);
    struct Case {
        char drive;
        const char* code;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {'F', "GEOL", 2, "drive F is not mapped"},
        {'G', "GEOL", 1, "drive G is mapped to " + gone.string() + ", which is not a directory"},
        {'H', "GEOL", 1, "no catalogue H:\\tavu\\lorno\\bases.inf on drive H"},
        {'E', "XXXX", 1, "no base XXXX in the catalogue of drive E"},
        {'E', "GEO", 1, "no base GEO in the catalogue of drive E"},
    };
    session.drives.add('G', gone);
    session.drives.add('H', empty);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        err.str("");
        const std::string base = std::string{c.drive, ':'} + c.code;
        EXPECT_EQ(run(SearchKind::Paragraph, {"--base", base, "AGUA"}), c.status);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(SearchCommandTest, CommandLineErrorsExitWithTwo)
{
    const std::vector<Words> wrong = {
        {},
        {"--base", "E:GEOL"},
        {"E:GEOL", "AGUA"},
        {"--base", "EGEOL", "AGUA"},
        {"--base", "1:GEOL", "AGUA"},
        {"--base", "E:", "AGUA"},
        {"--base", "E:GEOL", ""},
        {"--base", "E:GEOL", "AGUA", std::string(1000, 'A')},
        {"--base", "E:GEOL", "AGUA\nRIO"},
        {"--base", "F:GEOL", "AGUA"},  // a drive not mapped
    };
    for (const Words& args : wrong) {
        std::string shown;
        for (const auto& w : args)
            shown += "[" + w.substr(0, 20) + "]";
        out.str("");
        err.str("");
        EXPECT_EQ(run(SearchKind::Paragraph, args), 2) << shown;
        EXPECT_EQ(out.str(), "") << shown;
        EXPECT_NE(err.str(), "") << shown;
        EXPECT_FALSE(exists(workfile::results)) << shown;
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SearchCommandTest, AnUnreadableBaseExitsWithOne)
{
    std::filesystem::remove(medium / "tavu" / "lorno" / "GEOL" / "GEOL.dsc");
    EXPECT_EQ(run(SearchKind::Paragraph, {"--base", "E:GEOL", "AGUA"}), 1);
    EXPECT_EQ(out.str(), "");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Descritor da base GEOL nao pode ser lido !");
}

TEST(ConsoleUiTest, MessagesGoToTheErrorStreamAndAreDeclined)
{
    const std::vector<std::pair<Buttons, Answer>> cases = {{Buttons::Ok, Answer::Ok},
                                                           {Buttons::OkCancel, Answer::Cancel},
                                                           {Buttons::YesNo, Answer::No},
                                                           {Buttons::YesNoCancel, Answer::Cancel}};
    for (const auto& [buttons, answer] : cases) {
        std::ostringstream err;
        ConsoleUi ui(err);
        EXPECT_EQ(ui.message({}, "Base inexistente nesta MIDIA.", "Tavu", Icon::Question, buttons),
                  answer);
        EXPECT_EQ(err.str(), "Tavu: Base inexistente nesta MIDIA.\n");
    }
}

}  // namespace
}  // namespace tavu
