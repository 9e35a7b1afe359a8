#include "platform/work_dir_lock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavu {
namespace {

TEST(WorkDirLockTest, OneHolderAtATimeAndFreeAgainOnceItGoes)
{
    test::TempDir dir;
    std::optional<WorkDirLock> first(std::in_place, dir.path());
    EXPECT_EQ(first->state(), WorkDirLock::State::Held);
    // Another open of the directory is another holder, even in this process.
    EXPECT_EQ(WorkDirLock(dir.path()).state(), WorkDirLock::State::Busy);
    EXPECT_EQ(WorkDirLock(dir / "elsewhere").state(), WorkDirLock::State::Failed);
    first.reset();
    EXPECT_EQ(WorkDirLock(dir.path()).state(), WorkDirLock::State::Held);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no lock file left
}

}  // namespace
}  // namespace tavu
