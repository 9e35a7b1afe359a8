#include "app/display_check.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

TEST(DisplayCheckTest, OnlyNoDisplayAndNoPlatformStopsTheStart)
{
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        bool stops;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true},
        {"", "", "", true},  // set but empty is unset
        {nullptr, ":0", nullptr, false},
        {nullptr, nullptr, "wayland-0", false},
        {"offscreen", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        const auto message = missingDisplayMessage(c.platform, c.display, c.wayland);
        EXPECT_EQ(message.has_value(), c.stops);
        if (message) {
            EXPECT_EQ(message->find('\n'), std::string::npos);  // one line
            EXPECT_NE(message->find("QT_QPA_PLATFORM=offscreen"), std::string::npos);
            EXPECT_NE(message->find("tavu-cli"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tavu
