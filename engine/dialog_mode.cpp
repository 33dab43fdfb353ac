/*
 * Keeps the process-wide dialog mode in one file-local variable, starting in Effect mode.
 */
#include "engine/dialog_mode.h"

namespace velquor {

namespace {
DialogMode g_mode = DialogMode::Effect;
}

DialogMode CurrentDialogMode() { return g_mode; }
void SetDialogMode(DialogMode mode) { g_mode = mode; }

}  // namespace velquor
