#include "host/run_decision.h"

namespace velquor {

RunDecision DecideRun(const RunCircumstances& in) {
    RunDecision d;
    const RunSettings fallback = in.hasRemembered ? RunSettings::kRemembered : RunSettings::kDefault;
    if (in.descriptorOffered) {
        if (in.descriptorValid) {
            d.settings = RunSettings::kDescriptor;
            d.showDialog = in.playInfo != kPlaySilent && (in.playInfo != kPlayDontDisplay || in.parametersAsked);
            return d;
        }
        d.settings = fallback;
        if (in.playInfo == kPlaySilent) {
            d.fail = true;
            d.showDialog = false;
        }
        return d;
    }
    // Nothing to play: silent play (a batch, a droplet) renders what a menu run would open on, never a window.
    d.settings = fallback;
    d.showDialog = in.playInfo != kPlaySilent && (in.parametersAsked || !in.hasRemembered);
    return d;
}

}  // namespace velquor
