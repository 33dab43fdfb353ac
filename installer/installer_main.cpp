// The installer program: one instance at a time, one skinned dialog that writes the plug-in module and its texture
// library into an image editor's plug-in folder. No command line is used. The test copy of the program
// (tests/installer, built with VELQUOR_INSTALLER_TEST_RUN) adds the test run (installer/installer_test_run.h); the
// shipped installer carries none of it.
#include <windows.h>
#include <objbase.h>

#include <functional>
#include <string>

#include "installer/installer_dialog.h"
#include "installer/installer_settings.h"
#include "installer/installer_shell.h"
#include "installer/win32_detection_environment.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#ifdef VELQUOR_INSTALLER_TEST_RUN
#include "installer/installer_test_run.h"
#endif

using namespace velquor;

namespace {

// Shows the dialog until the user closes it: false when it could not be shown or failed inside (result -1).
bool RunDialog(HINSTANCE instance, MessageBoxes& messages,
               const std::function<void(InstallerDialog&)>& afterOpening) {
    Win32DetectionEnvironment environment;
    InstallerServices services;
    services.registry = &SystemRegistry();
    services.environment = &environment;
    services.shell = &SystemInstallerShell();
    services.messages = &messages;
    InstallerDialog dialog(instance, services);
    dialog.afterOpening = afterOpening;
    return dialog.RunModal() != -1;
}

// Nothing may leave the program's entry as an exception: a failure anywhere is reported as a dialog that could not
// be shown.
void RunInstaller(HINSTANCE instance) {
    MessageBoxes* messages = &SystemMessageBoxes();
    std::function<void(InstallerDialog&)> afterOpening;
#ifdef VELQUOR_INSTALLER_TEST_RUN
    std::string testRun;
    try {
        testRun = TestRunFolder(GetCommandLineW());
    } catch (...) {
        testRun.clear();
    }
    const bool testing = !testRun.empty();
    TestRunRecorder recorder(std::move(testRun));
    if (testing) {
        messages = &recorder;
        afterOpening = [&recorder](InstallerDialog& d) { recorder.Drive(d); };
    }
#endif
    bool shown = false;
    try {
        shown = RunDialog(instance, *messages, afterOpening);
    } catch (...) {
        shown = false;
    }
    if (shown) return;
    try {
        messages->show(0, "E", "Error", MessageIcon::None, MessageButtons::Ok);
    } catch (...) {
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HANDLE mutex = CreateMutexW(nullptr, TRUE, kInstallerMutexName);
    if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) {
        if (mutex) CloseHandle(mutex);
        return 0;  // another installer runs
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // the shell's folder browser
    RunInstaller(instance);
    CoUninitialize();
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return 0;
}
