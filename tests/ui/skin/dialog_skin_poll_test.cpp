// The render's interrupt poll: it drops value notifications, which the restarted render makes redundant, and keeps
// every other command queued.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/skin_test_window.h"
#include "ui/skin/skin_message.h"

namespace velquor {
namespace {

using testing::SkinTestWindow;

std::vector<int> Codes(const std::vector<testing::SkinCommand>& commands) {
    std::vector<int> codes;
    for (const testing::SkinCommand& c : commands) codes.push_back(c.code);
    return codes;
}

TEST(DialogSkinPoll, DropsValueNotificationsOnly) {
    struct Case {
        std::vector<int> queued;
        int polls;
        std::vector<int> left;
    } cases[] = {
        {{2000, 1}, 2, {1}},
        {{2003, 2004, 2100, 262}, 3, {262}},
        {{2000, 2000, 2}, 1, {2000, 2}},
        {{2001, 2300, 191, 192, 197, 2006, 2008, 2}, 8, {2001, 2300, 191, 192, 197, 2006, 2008, 2}},
        // A command ahead of value notifications holds them back too: they are handled after the render, which
        // then has nothing to do.
        {{1, 2000}, 3, {1, 2000}},
    };
    for (const Case& k : cases) {
        SkinTestWindow w;
        for (int code : k.queued) PostMessageA(w.window, WM_SKIN_COMMAND, WPARAM(code), 0);
        for (int i = 0; i < k.polls; ++i) EXPECT_FALSE(w.skin.PollInterrupt());
        EXPECT_EQ(Codes(w.TakeCommands()), k.left);
    }
}

}  // namespace
}  // namespace velquor
