#include "studyarea/theme_priority.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

std::vector<ChosenTheme> themes(std::vector<std::pair<std::string, int>> named)
{
    std::vector<ChosenTheme> out;
    for (auto& [name, priority] : named) {
        ChosenTheme t;
        t.theme.name = name;
        t.priority = priority;
        out.push_back(t);
    }
    return out;
}

std::vector<std::string> order(const std::vector<ChosenTheme>& list)
{
    std::vector<std::string> names;
    for (const ChosenTheme& t : list)
        names.push_back(t.theme.name);
    return names;
}

TEST(ThemePriorityTest, ApplyAndOkReorderByDescendingPriorityKeepingTiesInPlace)
{
    struct Change {
        std::size_t line;
        std::string typed;
    };
    const struct {
        std::string what;
        std::vector<Change> changes;
        std::vector<std::string> drawn;
    } cases[] = {
        {"T2 on top", {{1, "0"}}, {"T1", "T3", "T2"}},
        {"T1 and T3 under T2", {{0, "5"}, {2, "5"}}, {"T2", "T1", "T3"}},
        {"the same priority keeps the order", {{2, "4"}, {0, "4"}}, {"T2", "T1", "T3"}},
        {"leading digits", {{0, " 3x"}, {1, "12"}}, {"T2", "T3", "T1"}},
        {"no digits is 0", {{0, "abc"}}, {"T2", "T3", "T1"}},
        {"a negative one goes last", {{1, "-2"}, {0, "0"}}, {"T3", "T1", "T2"}},
        {"only nine characters count", {{0, "0000000009"}}, {"T2", "T3", "T1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = themes({{"T1", 9}, {"T2", 9}, {"T3", 9}});
        PriorityForm form(list);
        for (const Change& change : c.changes) {
            form.select(change.line);
            form.typePriority(change.typed);
            form.apply();
        }
        EXPECT_TRUE(form.confirm());
        EXPECT_EQ(order(list), c.drawn);
    }
}

TEST(ThemePriorityTest, TheFormShowsLinesFieldsAndTheWrappingArrows)
{
    auto list = themes({{"Rios", 9}, {"Estados", 12}});
    PriorityForm form(list);
    EXPECT_EQ(form.lines(), (std::vector<std::string>{"9 - Rios", "12 - Estados"}));
    EXPECT_FALSE(form.applyEnabled());
    EXPECT_FALSE(form.scrollEnabled());
    form.scrollUp();  // disabled: nothing shown
    EXPECT_EQ(form.priorityField(), "");

    form.select(0);
    EXPECT_EQ(form.nameField(), "Rios");
    EXPECT_EQ(form.priorityField(), "9");
    EXPECT_TRUE(form.applyEnabled());
    form.scrollUp();
    EXPECT_EQ(form.priorityField(), "0");
    form.scrollDown();
    EXPECT_EQ(form.priorityField(), "9");
    form.scrollDown();
    form.scrollDown();
    EXPECT_EQ(form.priorityField(), "7");
    // Arrows alone store nothing.
    EXPECT_EQ(list[0].priority, 9);
    form.apply();
    EXPECT_EQ(list[0].priority, 7);
    EXPECT_EQ(form.lines()[0], "7 - Rios");
    EXPECT_EQ(form.nameField(), " ");
    EXPECT_EQ(form.priorityField(), " ");
    EXPECT_FALSE(form.applyEnabled());
    // "OK" sorts what was applied: 12 before 7.
    EXPECT_TRUE(form.confirm());
    EXPECT_EQ(order(list), (std::vector<std::string>{"Estados", "Rios"}));
}

TEST(ThemePriorityTest, OkWithoutAChangeReportsNone)
{
    auto list = themes({{"A", 3}, {"B", 8}});
    PriorityForm moved(list);
    moved.select(0);
    moved.scrollUp();  // moved but not applied
    EXPECT_FALSE(moved.confirm());
    EXPECT_EQ(order(list), (std::vector<std::string>{"A", "B"}));

    PriorityForm same(list);
    same.select(1);
    same.typePriority("8");
    same.apply();  // the same value: no change noted
    EXPECT_FALSE(same.confirm());
    EXPECT_EQ(order(list), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace tavu
