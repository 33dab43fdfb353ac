#pragma once

namespace velquor {

// The main dialog's mode, process-wide: the effect preview, the texture viewer or the texture editor.
enum class DialogMode { Effect = 0, Viewer = 1, Editor = 2 };

DialogMode CurrentDialogMode();
void SetDialogMode(DialogMode mode);

}  // namespace velquor
