#pragma once
// The monkey's repertoire: one random user action on the filter's dialog, and a user's answer to each window the
// dialog opens (message boxes, the preset-name prompt, file dialogs, the colour menu). The dialog's geometry is the
// host's own copy of what a user sees, not the module's table.
#include <windows.h>

#include <string>

#include "tools/test_host/monkey_random.h"
#include "tools/test_host/monkey_windows.h"

namespace testhost {

// The client point of the preview panel, left of the viewer's grid: a click there leaves the texture viewer and
// does nothing in the effect preview.
constexpr int kPanelOutsideGridX = 8, kPanelOutsideGridY = 300;
constexpr int kPresetListId = 1033;

// Posts one random action (a click, a drag, keys, a pick in the preset list...) and says what it was. An action
// that needs a second step once the dialog has handled the first (open the texture viewer, then right-click a
// texture to edit it) sets followUp; the caller hands that to FollowUpAction on its next turn.
enum class FollowUp { None, EditTexture };
std::string RandomDialogAction(HWND dialog, MonkeyRandom& random, FollowUp& followUp);
std::string FollowUpAction(HWND dialog, MonkeyRandom& random, FollowUp followUp);

// Posts a user's answer to a window the dialog opened and says what it was. With finalName the name prompt gets
// that name and is confirmed with Enter (the run's last save); otherwise everything is random.
std::string AnswerWindow(const MonkeyWindow& w, MonkeyRandom& random, const char* finalName);

}  // namespace testhost
