#pragma once
// One monkey run on the open dialog: a thread timer that, each time the thread's message loop is idle, answers the
// window waiting for the user (a message box, the name prompt, a file dialog, the colour menu) or else does the
// next random action on the dialog, and finally saves the settings and applies, or cancels.
#include <windows.h>

#include <string>
#include <vector>

#include "tools/test_host/monkey_actions.h"
#include "tools/test_host/monkey_random.h"
#include "tools/test_host/monkey_windows.h"

namespace testhost {

class MonkeyDriver {
public:
    MonkeyDriver(uint64_t seed, int actions, bool apply, HWND owner);
    ~MonkeyDriver();
    MonkeyDriver(const MonkeyDriver&) = delete;
    MonkeyDriver& operator=(const MonkeyDriver&) = delete;

    // Stops the timer (the run has returned).
    void stop();

    const std::vector<std::string>& log() const { return log_; }
    const std::vector<std::string>& faults() const { return faults_; }
    int actionsDone() const { return actionsDone_; }
    int answers() const { return answers_; }
    // A system file dialog was open during the run (what it loads and caches for the process is the system's).
    bool sawFileDialog() const { return sawFileDialog_; }
    bool finaleReached() const { return finaleStep_ > 0; }
    // The finale saved the settings in the name prompt.
    bool savedSettings() const { return promptAnswered_; }
    void fault(const std::string& what);
    void note(const std::string& what);

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void tick();
    void answer(const MonkeyWindow& w);
    void finale(HWND dialog);

    MonkeyRandom random_;
    int actions_;
    bool apply_;
    HWND owner_;
    UINT_PTR timer_ = 0;
    bool inTick_ = false;
    bool sawFileDialog_ = false;
    int actionsDone_ = 0, answers_ = 0;
    HWND lastModal_ = nullptr;
    int sameModalAnswers_ = 0;
    int disabledTicks_ = 0;
    int finaleStep_ = 0, finaleTries_ = 0, waitTicks_ = 0;
    bool finaleSaving_ = false, promptAnswered_ = false;
    FollowUp followUp_ = FollowUp::None;
    std::vector<std::string> log_, faults_;
    static MonkeyDriver* active_;
};

}  // namespace testhost
