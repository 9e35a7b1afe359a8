#include "platform/installation.h"
#include "platform/user_dirs.h"
#include "platform/work_directory.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>


namespace fs = std::filesystem;

namespace tavu {
namespace {

using test::ScopedEnv;
using test::TempDir;
using test::writeFile;

TEST(InstallationTest, FindsTheSharedDataBesideBinElseTheBuildTree)
{
    TempDir root;
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/tavu/demo");
    writeFile(root / "build/CMakeCache.txt", "");
    fs::create_directories(root / "build/medium");
    fs::create_directories(root / "opt/medium");  // no build tree: no demo to map
    const struct {
        const char* program;
        Installation expected;
    } cases[] = {
        {"usr/bin",
         {root / "usr/share/tavu", root / "usr/share/tavu/demo",
          root / "usr/share/doc/tavu/README.md", false}},
        {"build", {root / "build", root / "build/medium", root / "build/README.md", true}},
        {"opt", {root / "opt", {}, {}, false}},
    };
    for (const auto& c : cases) {
        const Installation found = findInstallation(root / c.program);
        EXPECT_EQ(found.dataDirectory, c.expected.dataDirectory) << c.program;
        EXPECT_EQ(found.demoMedium, c.expected.demoMedium) << c.program;
        EXPECT_EQ(found.guide, c.expected.guide) << c.program;
        EXPECT_EQ(found.buildTree, c.expected.buildTree) << c.program;
    }
}

TEST(InstallationTest, UserDirectoriesFollowXdgThenHome)
{
    TempDir root;
    {
        ScopedEnv config("XDG_CONFIG_HOME", (root / "cfg").c_str());
        ScopedEnv state("XDG_STATE_HOME", (root / "st").c_str());
        EXPECT_EQ(userConfigDirectory(), root / "cfg/tavu");
        EXPECT_EQ(userStateDirectory(), root / "st/tavu");
    }
    ScopedEnv home("HOME", root.path().c_str());
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv config("XDG_CONFIG_HOME", ignored);
        ScopedEnv state("XDG_STATE_HOME", ignored);
        EXPECT_EQ(userConfigDirectory(), root / ".config/tavu");
        EXPECT_EQ(userStateDirectory(), root / ".local/state/tavu");
    }
    ScopedEnv noHome("HOME", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_TRUE(userConfigDirectory().empty());
}

TEST(InstallationTest, ConfigFilesAreTheUsersFirstThenThePrograms)
{
    TempDir root;
    writeFile(root / "user/gsmap.pal", "user");
    writeFile(root / "data/gsmap.pal", "data");
    writeFile(root / "data/tavu.sim", "data");
    fs::create_directories(root / "user/relevo.pal");  // a directory is no file
    writeFile(root / "data/relevo.pal", "data");
    const auto dirs = configSearchPath(root / "user", root / "data");
    ASSERT_EQ(dirs, (std::vector<fs::path>{root / "user", root / "data"}));
    EXPECT_EQ(findConfigFile(dirs, "gsmap.pal"), root / "user/gsmap.pal");
    EXPECT_EQ(findConfigFile(dirs, "tavu.sim"), root / "data/tavu.sim");
    EXPECT_EQ(findConfigFile(dirs, "relevo.pal"), root / "data/relevo.pal");
    EXPECT_EQ(findConfigFile(dirs, "none.pal"), root / "user/none.pal");
    EXPECT_EQ(configSearchPath({}, root / "data"), std::vector<fs::path>{root / "data"});
    EXPECT_EQ(configSearchPath(root / "data", root / "data"), std::vector<fs::path>{root / "data"});
}

TEST(InstallationTest, WorkDirectoryIsGivenBuildTreeOrStateAndNeverHome)
{
    TempDir root;
    ScopedEnv home("HOME", (root / "home").c_str());
    fs::create_directories(root / "home");
    fs::create_directories(root / "given");
    const Installation installed{.dataDirectory = root / "share"};
    const Installation built{.dataDirectory = root / "build", .buildTree = true};

    EXPECT_EQ(chooseWorkDirectory(root / "given", installed, root / "state").path, root / "given");
    EXPECT_EQ(chooseWorkDirectory(std::nullopt, built, root / "state").path, root / "build");
    const WorkDirectory state = chooseWorkDirectory(std::nullopt, installed, root / "state/tavu");
    EXPECT_EQ(state.path, root / "state/tavu/work");
    EXPECT_TRUE(fs::is_directory(root / "state/tavu/work"));

    const WorkDirectory homeGiven = chooseWorkDirectory(root / "home", installed, root / "state");
    EXPECT_TRUE(homeGiven.path.empty());
    EXPECT_NE(homeGiven.problem.find("pessoal"), std::string::npos) << homeGiven.problem;

    const WorkDirectory none = chooseWorkDirectory(std::nullopt, installed, {});
    EXPECT_TRUE(none.path.empty());
    EXPECT_FALSE(none.problem.empty());
}

TEST(InstallationTest, AStateDirectoryThatCannotBeMadeIsAProblemNotAWorkDirectory)
{
    TempDir root;
    writeFile(root / "file", "");  // not even root makes a directory under a file
    const Installation installed{.dataDirectory = root / "share"};
    const WorkDirectory cannotMake = chooseWorkDirectory(std::nullopt, installed, root / "file/tavu");
    EXPECT_TRUE(cannotMake.path.empty());
    EXPECT_NE(cannotMake.problem.find("nao pode ser criado"), std::string::npos)
        << cannotMake.problem;
}

}  // namespace
}  // namespace tavu
