/*
 * Checks that ReplacementFile writes to a temporary file beside its target, takes the target's
 * place on commit, and leaves the old content alone when it is destroyed without one. The
 * directory is listed to see that no temporary file stays behind.
 */
#include "platform/replacement_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace tavu {
namespace {

// Directory order is unspecified, so a listing is compared by name only where one entry is
// expected.
std::vector<std::string> namesIn(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(ReplacementFileTest, TheTargetChangesOnlyWhenTheFileIsCommitted)
{
    test::TempDir dir;
    const auto target = dir.path() / "saida.txt";
    test::writeFile(target, "antes");
    {
        ReplacementFile file(target);
        ASSERT_TRUE(file);
        std::fputs("pela metade", file.get());
        EXPECT_EQ(namesIn(dir.path()).size(), 2u);  // the target and the temporary file
    }
    EXPECT_EQ(test::readFile(target), "antes");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"saida.txt"});

    // Still in scope during the checks below, so commit() itself must have replaced the target,
    // not the destructor.
    ReplacementFile file(target);
    std::fputs("depois", file.get());
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(test::readFile(target), "depois");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"saida.txt"});
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::owner_read,
              std::filesystem::perms::owner_read);
}

TEST(ReplacementFileTest, ATargetInADirectoryThatIsNotThereCannotBeWritten)
{
    test::TempDir dir;
    ReplacementFile file(dir.path() / "nenhum" / "saida.txt");
    EXPECT_FALSE(file);
    // Committing a file that never opened reports failure.
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

}  // namespace
}  // namespace tavu
