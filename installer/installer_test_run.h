#pragma once
// The installer's test run (option --test-run FOLDER), built only into the test copy of the program
// (tests/installer, VELQUOR_INSTALLER_TEST_RUN), never into the shipped installer: the program runs as usual up to
// its dialog, then drives the dialog itself and records what it did in FOLDER, for the end-to-end checks and the
// screenshots:
//   list.txt       the entries of the folder list, one a line
//   choosing.bmp   the dialog as it opened, the pointer over INSTALL
//   installed.bmp  the dialog after INSTALL (first list entry)
//   messages.txt   the message boxes it would have shown (none are shown)
//   state.txt      "installed" or "choosing": the state the dialog ended in
// Then it closes the dialog.
#include <string>

#include "installer/installer_dialog.h"
#include "platform/message_box.h"

namespace velquor {

// The folder given with --test-run in a command line, or empty (UTF-8).
std::string TestRunFolder(const wchar_t* commandLine);

class TestRunRecorder : public MessageBoxes {
public:
    explicit TestRunRecorder(std::string folder) : folder_(std::move(folder)) {}

    MessageAnswer show(OwnerWindow owner, const char* text, const char* caption, MessageIcon icon,
                       MessageButtons buttons) override;
    // Runs the steps above on the open dialog.
    void Drive(InstallerDialog& dialog);

private:
    void Append(const std::string& file, const std::string& text) const;
    std::string folder_;
};

}  // namespace velquor
