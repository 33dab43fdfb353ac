#pragma once
// Whether a run shows its dialog, and on which settings, from what the host offered: a scripting descriptor and how
// to play it, the parameters selector's mark (the user chose the filter from its menu), remembered settings.
namespace velquor {

// The host's playInfo.
enum PlayInfo : int {
    kPlayDontDisplay = 0,  // the dialog only when the descriptor is missing or wrong
    kPlayDisplay = 1,
    kPlaySilent = 2,  // never a dialog: a wrong descriptor is an error
};

struct RunCircumstances {
    bool descriptorOffered = false;  // the host handed a descriptor to play
    bool descriptorValid = false;    // ... and it read without a fault
    int playInfo = kPlayDisplay;    // the host's, whether or not it offered a descriptor
    bool parametersAsked = false;    // the parameters selector ran in this run
    bool hasRemembered = false;      // a valid block of ours in the parameters handle
};

enum class RunSettings { kDescriptor, kRemembered, kDefault };

struct RunDecision {
    bool fail = false;        // end the run with an error, the image untouched
    bool showDialog = true;
    RunSettings settings = RunSettings::kDefault;  // what the dialog opens on, or what is rendered without one
};

// First match wins: (1) a descriptor: its settings, the dialog when playInfo says display or the parameters selector
// ran, never when silent; a wrong one falls back to the remembered or default settings with the dialog, or, when silent, fails;
// (2) silent play without a descriptor: the remembered or default settings rendered without a dialog; (3) the
// parameters selector ran: the dialog; (4) remembered settings: rendered without a dialog; (5) the dialog.
RunDecision DecideRun(const RunCircumstances& in);

}  // namespace velquor
