#include "platform/scripted_ui.h"
#include "session/session.h"
#include "shell/start_stop.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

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
