#include "platform/scripted_ui.h"
#include "session/session.h"
#include "shell/start_stop.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavu {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeFile;

TEST(StartStopTest, StartRemovesTheWorkFilesOfAnEarlierRun)
{
    TempDir work;
    ScriptedUi ui;
    Session session(ui, DriveMap{}, work.path());
    const char* cleared[] = {"restot.tmp", "respar.tmp", "pesq.atu", "pesq.arq", "gridgeo.wrk"};
    for (const char* name : cleared)
        writeFile(work / name, "old");
    writeFile(work / "T1.tmp", "kept");
    clearWorkFilesAtStart(session);
    for (const char* name : cleared)
        EXPECT_FALSE(fs::exists(work / name)) << name;
    EXPECT_TRUE(fs::exists(work / "T1.tmp"));
    clearWorkFilesAtStart(session);  // nothing left to delete is no error
}

// A second tavu in the same directory says so and offers to quit; it goes
// on only when asked to, and unasked when the directory is its own.
TEST(StartStopTest, ASecondTavuInTheSameDirectoryOffersToQuit)
{
    TempDir work;
    struct Case {
        WorkDirLock::State lock;
        std::optional<Answer> answer;  // none: no question asked
        bool goesOn;
    };
    const Case cases[] = {
        {WorkDirLock::State::Held, std::nullopt, true},
        {WorkDirLock::State::Failed, std::nullopt, true},
        {WorkDirLock::State::Busy, Answer::Yes, false},
        {WorkDirLock::State::Busy, Answer::No, true},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        Session session(ui, DriveMap{}, work.path());
        if (c.answer)
            ui.answerNext(*c.answer);
        EXPECT_EQ(claimWorkDirectory(session, c.lock), c.goesOn);
        ASSERT_EQ(ui.messages().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            const auto& asked = ui.messages().front();
            EXPECT_EQ(asked.caption, "Tavu");
            EXPECT_EQ(asked.buttons, Buttons::YesNo);
            EXPECT_NE(asked.text.find(work.path().string()), std::string::npos) << asked.text;
            EXPECT_NE(asked.text.find("Deseja sair?"), std::string::npos) << asked.text;
        }
    }
}

TEST(StartStopTest, ShutdownReleasesTheStateAndDeletesTheRunsResults)
{
    TempDir work;
    ScriptedUi ui;
    Session session(ui, DriveMap{}, work.path());
    session.app.currentBase.emplace();
    session.app.currentTable.emplace();
    session.app.resultWindows.push_back({'T', {}, {}});
    session.app.searchCount = 3;
    for (const char* name : {"restot.tmp", "pesq.arq", "T1.tmp", "T3.tmp", "T4.tmp", "respar.tmp",
                             "pesq.atu", "gridgeo.wrk"})
        writeFile(work / name, "x");

    shutdownSession(session);

    EXPECT_FALSE(session.app.currentBase);
    EXPECT_FALSE(session.app.currentTable);
    EXPECT_TRUE(session.app.resultWindows.empty());
    for (const char* gone : {"restot.tmp", "pesq.arq", "T1.tmp", "T3.tmp"})
        EXPECT_FALSE(fs::exists(work / gone)) << gone;
    // Only searches 1..3 were made; the next start clears the rest.
    for (const char* kept : {"T4.tmp", "respar.tmp", "pesq.atu", "gridgeo.wrk"})
        EXPECT_TRUE(fs::exists(work / kept)) << kept;
}

}  // namespace
}  // namespace tavu
