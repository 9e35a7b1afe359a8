/*
 * Opens a progress window through its opener, feeds it reports and checks the text shown after
 * each, then that releasing the handle removes the window.
 */
#include "themes/progress_window.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

TEST(ProgressWindowTest, ShowsTheShareLeftOrDoneAsTheRendererReportsIt)
{
    QWidget owner;
    const GridProgressOpener open = progressWindowOpener(&owner, "SUL");
    auto progress = open();
    auto* window = dynamic_cast<ProgressWindow*>(progress.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "ProgClass");
    EXPECT_EQ(window->windowTitle(), "SUL");
    EXPECT_EQ(window->size(), QSize(50, 50));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->shown(), "0.000000 %");
    // The share is (first - second) * 100 / first in whole numbers, despite the six decimals: (3,
    // 1) gives 200 / 3 = 66 and (8, 7) gives 100 / 8 = 12.
    const std::pair<std::pair<int, int>, const char*> reports[] = {
        {{3, 0}, "100.000000 %"}, {{3, 1}, "66.000000 %"}, {{3, 3}, "0.000000 %"},
        {{8, 7}, "12.000000 %"}};
    for (const auto& [report, text] : reports) {
        window->report(report.first, report.second);
        EXPECT_EQ(window->shown(), text);
    }
    progress.reset();
    EXPECT_EQ(owner.findChild<ProgressWindow*>(), nullptr);
}

}  // namespace
}  // namespace tavu
