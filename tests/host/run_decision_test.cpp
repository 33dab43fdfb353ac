// Which settings a run opens or renders, and whether it shows the dialog, for every combination of what a host
// offers: a descriptor (valid or not) and how to play it, the parameters selector's mark, remembered settings.
#include <gtest/gtest.h>

#include "host/run_decision.h"

namespace velquor {
namespace {

constexpr RunSettings D = RunSettings::kDescriptor, R = RunSettings::kRemembered, F = RunSettings::kDefault;

TEST(RunDecision, FirstMatchWins) {
    const struct {
        bool offered, valid;
        int play;
        bool asked, remembered;
        bool fail, dialog;
        RunSettings settings;
    } cases[] = {
        // No descriptor: as before scripting.
        {false, false, kPlayDisplay, false, false, false, true, F},
        {false, false, kPlayDisplay, true, false, false, true, F},
        {false, false, kPlayDisplay, false, true, false, false, R},
        {false, false, kPlayDisplay, true, true, false, true, R},
        // Silent play with nothing to play (a batch): what a menu run would open on, rendered without a window.
        {false, false, kPlaySilent, false, true, false, false, R},
        {false, false, kPlaySilent, false, false, false, false, F},
        {false, false, kPlaySilent, true, false, false, false, F},
        {false, false, kPlaySilent, true, true, false, false, R},
        {false, false, kPlayDontDisplay, false, false, false, true, F},
        {false, false, kPlayDontDisplay, false, true, false, false, R},
        // A valid descriptor: its settings, the dialog when asked to display or chosen from the menu.
        {true, true, kPlayDisplay, false, true, false, true, D},
        {true, true, kPlayDontDisplay, false, true, false, false, D},
        {true, true, kPlayDontDisplay, false, false, false, false, D},
        {true, true, kPlayDontDisplay, true, true, false, true, D},
        {true, true, kPlaySilent, false, false, false, false, D},
        {true, true, kPlaySilent, true, false, false, false, D},
        // An invalid one: the dialog on what the run had otherwise, or, silent, an error.
        {true, false, kPlayDisplay, false, true, false, true, R},
        {true, false, kPlayDontDisplay, false, true, false, true, R},
        {true, false, kPlayDontDisplay, false, false, false, true, F},
        {true, false, kPlaySilent, false, true, true, false, R},
        {true, false, kPlaySilent, true, false, true, false, F},
        // A playInfo the interface does not define is shown, never rendered blind.
        {true, true, 7, false, false, false, true, D},
        {true, false, -1, false, false, false, true, F},
    };
    for (const auto& c : cases) {
        RunCircumstances in;
        in.descriptorOffered = c.offered;
        in.descriptorValid = c.valid;
        in.playInfo = c.play;
        in.parametersAsked = c.asked;
        in.hasRemembered = c.remembered;
        const RunDecision d = DecideRun(in);
        const std::string name = std::string(c.offered ? (c.valid ? "valid" : "invalid") : "no") + " descriptor, play " +
                                 std::to_string(c.play) + (c.asked ? ", menu" : "") +
                                 (c.remembered ? ", remembered" : "");
        EXPECT_EQ(d.fail, c.fail) << name;
        EXPECT_EQ(d.showDialog, c.dialog) << name;
        EXPECT_EQ(int(d.settings), int(c.settings)) << name;
    }
}

}  // namespace
}  // namespace velquor
