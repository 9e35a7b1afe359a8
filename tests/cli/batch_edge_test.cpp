// tavu-cli as a user runs it, in a child process: where its work files go
// and how its text crosses the terminal's encoding.
#include "cli/search_command.h"
#include "medium/base_builder.h"
#include "platform/cp1252.h"
#include "platform/scripted_ui.h"
#include "platform/work_dir_lock.h"
#include "session/session.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tavu {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

// CORACAO in 1 and 3 (one with accents, one without), NOME SÃO in 1 and 2.
medium::BaseInput accentedBase()
{
    medium::BaseInput input;
    input.code = "GEOL";
    input.description = "Geologia";
    input.layout.fields = {{"NOME:", 1, 10, 'C'}};
    input.layout.recordLength = 10;
    input.layout.paragraphs = {"TEXTO"};
    const std::vector<std::pair<std::string, std::string>> docs = {
        {"S\xC3O", "cora\xE7\xE3o de pedra"}, {"S\xC3O", "agua"}, {"RIO", "coracao"}};
    for (const auto& [name, text] : docs) {
        medium::InputDocument doc;
        doc.values = {name};
        doc.paragraphs = {{"TEXTO", text}};
        input.documents.push_back(std::move(doc));
    }
    return input;
}

std::string quoted(const std::string& word)
{
    std::string result = "'";
    for (char c : word)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

struct CliRun {
    int status = -1;
    std::string out, err;
};

class BatchEdgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const fs::path& d : {work, tmp})
            fs::create_directories(d);
        std::string error;
        ASSERT_TRUE(medium::buildBase(medium, accentedBase(), error)) << error;
    }

    // tavu-cli with `args` in `work`, in a UTF-8 locale, its private
    // directories made under `tmp`, drive E on the medium.
    CliRun run(const Words& args) const
    {
        return runWithout({"--drive", "E=" + medium.string()}, args, "");
    }

    // The same with the words `options` before `args`, the environment
    // `env` ("NAME=value ..." or "env -u NAME ...") and no drive given.
    CliRun runWithout(const Words& options, const Words& args, const std::string& env) const
    {
        std::string command = "cd " + quoted(work.string()) + " && " + env +
                              (env.empty() ? "" : " ") + "LC_ALL=C.UTF-8 TMPDIR=" +
                              quoted(tmp.string()) + " " + quoted(TAVU_CLI_PROGRAM);
        for (const std::string& arg : options)
            command += " " + quoted(arg);
        for (const std::string& arg : args)
            command += " " + quoted(arg);
        command += " >" + quoted((dir / "out").string()) + " 2>" + quoted((dir / "err").string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::readFile(dir / "out"),
                test::readFile(dir / "err")};
    }

    // What the search prints when its line comes from the dialog, as
    // Windows-1252.
    std::string asTheDialogRunsIt(SearchKind kind, const std::string& line) const
    {
        ScriptedUi ui;
        DriveMap drives;
        drives.add('E', medium);
        Session session(ui, drives, dir / "dialog");
        fs::create_directories(session.workDir);
        std::ostringstream out, err;
        EXPECT_EQ(runSearchCommand(kind, {"--base", "E:GEOL", line}, session, out, err), 0)
            << err.str();
        return out.str();
    }

    test::TempDir dir;
    fs::path medium = dir / "medium";
    fs::path work = dir / "work";
    fs::path tmp = dir / "tmp";
};

// A tavu running in the directory holds its lock and its work files: a run
// there works in a directory of its own and leaves them as they were; told
// to work there it refuses; once tavu is gone it works there, clearing them.
TEST_F(BatchEdgeTest, ARunBesideARunningTavuLeavesItsFilesAlone)
{
    const std::vector<std::pair<std::string, std::string>> files = {
        {"restot.tmp", "results of tavu"}, {"pesq.arq", "1 E:\\tavu\\lorno\\GEOL 4 AGUA\n"},
        {"respar.tmp", "         1 AGUA"}};
    for (const auto& [name, contents] : files)
        test::writeFile(work / name, contents);
    const auto untouched = [&] {
        for (const auto& [name, contents] : files)
            EXPECT_EQ(test::readFile(work / name), contents) << name;
    };
    std::optional<WorkDirLock> tavu(std::in_place, work);
    ASSERT_EQ(tavu->state(), WorkDirLock::State::Held);

    CliRun beside = run({"search", "--base", "E:GEOL", "AGUA"});
    EXPECT_EQ(beside.status, 0) << beside.err;
    EXPECT_NE(beside.out.find("Pesquisa 1\n"), std::string::npos) << beside.out;
    untouched();
    EXPECT_TRUE(fs::is_empty(tmp));  // its private directory went with it

    CliRun there = run({"--work-dir", work.string(), "search", "--base", "E:GEOL", "AGUA"});
    EXPECT_EQ(there.status, 1);
    EXPECT_NE(there.err.find("is the work directory of a running tavu"), std::string::npos)
        << there.err;
    EXPECT_EQ(there.out, "");
    untouched();

    CliRun missing = run({"--work-dir", (dir / "nowhere").string(), "sheet", "SF23"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("no directory"), std::string::npos) << missing.err;

    tavu.reset();
    CliRun after = run({"--work-dir", work.string(), "search", "--base", "E:GEOL", "AGUA"});
    EXPECT_EQ(after.status, 0) << after.err;
    for (const auto& file : files)
        EXPECT_FALSE(fs::exists(work / file.first)) << file.first;
}

// Without --drive and TAVU_DRIVES the drives saved by "Unidades" are read,
// a saved drive whose folder is gone left out with a line; nothing is
// written in the home directory.
TEST_F(BatchEdgeTest, WithoutDrivesGivenTheSavedOnesAreRead)
{
    const fs::path home = dir / "home", config = dir / "config";
    fs::create_directories(home);
    test::writeFile(config / "tavu/tavu.conf", "[drives]\nE=" + medium.string() + "\nF=" +
                                                  (dir / "gone").string() + "\n");
    const std::string env = "env -u TAVU_DRIVES HOME=" + quoted(home.string()) +
                            " XDG_CONFIG_HOME=" + quoted(config.string());

    CliRun saved = runWithout({}, {"search", "--base", "E:GEOL", "coracao"}, env);
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_NE(saved.out.find("Documentos Recuperados:          2\n"), std::string::npos)
        << saved.out;
    EXPECT_EQ(saved.err, "tavu-cli: the saved drive F=" + (dir / "gone").string() +
                             " is left out: its directory is gone\n");
    EXPECT_TRUE(fs::is_empty(home));

    // TAVU_DRIVES, like --drive, comes before them.
    fs::create_directories(dir / "empty");
    CliRun environment = runWithout({}, {"search", "--base", "E:GEOL", "coracao"},
                                    env + " TAVU_DRIVES=" + quoted("E=" + (dir / "empty").string()));
    EXPECT_EQ(environment.status, 1);
    EXPECT_NE(environment.err.find("no catalogue"), std::string::npos) << environment.err;
}

// UTF-8 in, the counts of the line the dialog writes for the same typing,
// UTF-8 out; --raw takes and gives the Windows-1252 bytes as they are.
TEST_F(BatchEdgeTest, TextCrossesTheTerminalsEncodingBothWays)
{
    struct Case {
        const char* command;
        SearchKind kind;
        std::string typed;   // UTF-8, as a terminal gives it
        std::string dialog;  // the line the dialog writes for it
        const char* shows;   // a part of the output, UTF-8
    };
    const Case cases[] = {
        {"search", SearchKind::Paragraph, "cora\xC3\xA7\xC3\xA3o", "CORACAO", "2   CORACAO"},
        {"search", SearchKind::Paragraph, "coracao ou \xC3\xA1gua", "CORACAO OU AGUA",
         "3   Operador_OU"},
        {"fields", SearchKind::Field, "NOME = s\xC3\xA3o", "NOME =  S\xC3O", "2   NOME=S\xC3\x83O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string expected = asTheDialogRunsIt(c.kind, c.dialog);
        CliRun shown = run({c.command, "--base", "E:GEOL", c.typed});
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.out, cp1252ToUtf8(expected));
        EXPECT_NE(shown.out.find(c.shows), std::string::npos) << shown.out;

        CliRun raw = run({"--raw", c.command, "--base", "E:GEOL", utf8ToCp1252(c.typed)});
        EXPECT_EQ(raw.status, 0) << raw.err;
        EXPECT_EQ(raw.out, expected);
    }
}

TEST_F(BatchEdgeTest, ShowMarksBetweenGuillemetsOrBracesWithRaw)
{
    const std::string page = "Pesquisa: 1     Base: GEOL      Doc.: 1 de 2 \n"
                             "NOME:     S\xC3O\n"
                             " TEXTO\n";
    CliRun shown = run({"show", "--base", "E:GEOL", "cora\xC3\xA7\xC3\xA3o", "--marks"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, cp1252ToUtf8(page + "   \xAB" "cora\xE7\xE3o\xBB de pedra\n"));

    CliRun raw = run({"--raw", "show", "--base", "E:GEOL", "cora\xE7\xE3o", "--marks"});
    EXPECT_EQ(raw.status, 0) << raw.err;
    EXPECT_EQ(raw.out, page + "   {cora\xE7\xE3o} de pedra\n");

    // OUT is a file name as given, the line text through the edge.
    const fs::path out = dir / "sa\xC3\xAD" "da.csv";
    CliRun exported = run({"export", "--base", "E:GEOL", "cora\xC3\xA7\xC3\xA3o", "--as", "csv",
                           out.string()});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(test::readFile(out), "Documento,NOME:,Texto\r\n"
                                   "1,S\xC3\x83O,\"TEXTO\ncora\xC3\xA7\xC3\xA3o de pedra\"\r\n"
                                   "3,RIO,\"TEXTO\ncoracao\"\r\n");
}

}  // namespace
}  // namespace tavu
