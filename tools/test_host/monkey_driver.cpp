/*
 * Drives one monkey run from a thread timer. Each 10 ms tick reads the module's visible windows
 * and answers any enabled window other than the main dialog. Otherwise it posts the next random
 * action, and once the set number of actions is done it walks a finale that either saves a preset
 * and applies, or cancels. A timer without a window carries no object, so the callback reaches the
 * driver through the static active_. Posted actions go to log_ and findings to faults_. Counters
 * for repeated answers, disabled ticks and finale waits keep a stuck window from stalling the run.
 */
#include "tools/test_host/monkey_driver.h"

#include "tools/test_host/monkey_actions.h"
#include "tools/test_host/monkey_settings.h"
#include "tools/test_host/monkey_windows.h"

namespace testhost {

namespace {
// The tick period. The timer fires only while some loop on the host's thread dispatches messages.
constexpr UINT kTickMs = 10;
// Answers to one window before a surer way is taken, and before the window counts as one a user cannot close.
constexpr int kPlainAnswers = 5, kMaxAnswers = 12;
// Ticks the dialog may stay disabled with no window to answer, or open after Apply or Cancel.
constexpr int kMaxDisabledTicks = 500, kMaxClosingTicks = 300;
// The finale's steps in order: leave the texture editor, leave the viewer, open and await the name
// prompt, Apply and await closing. A run without apply goes from kLeaveEditor to kCancel and
// kAwaitCancel.
enum FinaleStep {
    kNotYet = 0, kLeaveEditor, kLeaveViewer, kOpenPrompt, kAwaitPrompt, kApply, kAwaitClose, kCancel, kAwaitCancel
};
}  // namespace

// Set by the constructor and cleared by stop, so a later driver replaces an earlier one.
MonkeyDriver* MonkeyDriver::active_ = nullptr;

MonkeyDriver::MonkeyDriver(uint64_t seed, int actions, bool apply, HWND owner)
    : random_(seed), actions_(actions), apply_(apply), owner_(owner) {
    active_ = this;
    // SetTimer with no window returns a new id. OnTimer compares that id with timer_ to tell this
    // driver's ticks from a stale timer's.
    timer_ = SetTimer(nullptr, 0, kTickMs, OnTimer);
}

// Stopping here keeps the callback from reaching a destroyed driver through active_.
MonkeyDriver::~MonkeyDriver() { stop(); }

// A second call does nothing more. active_ is cleared only if it still points at this driver.
void MonkeyDriver::stop() {
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
    if (active_ == this) active_ = nullptr;
}

void CALLBACK MonkeyDriver::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // A tick with no active driver, or for another timer, kills that timer, so stale timers stop
    // firing.
    if (!active_ || active_->timer_ != id) {
        KillTimer(nullptr, id);
        return;
    }
    // A nested message loop entered during a tick can dispatch this callback again; inTick_ makes
    // that call return at once.
    if (active_->inTick_) return;
    active_->inTick_ = true;
    active_->tick();
    active_->inTick_ = false;
}

void MonkeyDriver::note(const std::string& what) { log_.push_back(what); }

void MonkeyDriver::fault(const std::string& what) { faults_.push_back(what); }

void MonkeyDriver::tick() {
    // Windows are read fresh on every tick. The dialog is the last MainDialog entry found.
    const std::vector<MonkeyWindow> windows = VisibleModuleWindows(owner_);
    HWND dialog = nullptr;
    for (const MonkeyWindow& w : windows)
        if (w.kind == MonkeyWindowKind::MainDialog) dialog = w.window;
    // The window waiting for the user: the topmost enabled one other than the dialog (also one that comes before
    // the dialog is shown).
    for (const MonkeyWindow& w : windows)
        if (w.window != dialog && IsWindowEnabled(w.window)) {
            // Answering uses the whole tick, so no dialog action is posted while another window
            // waits.
            answer(w);
            return;
        }
    if (!dialog) return;  // not open yet, or closed
    // With no window waiting, the count of repeated answers starts over, so a window that reopens
    // later is not taken for one that would not close.
    lastModal_ = nullptr;
    sameModalAnswers_ = 0;
    if (!IsWindowEnabled(dialog)) {
        // The fault is reported once, at exactly 500 ticks (5 s at the nominal 10 ms). Later ticks
        // keep counting without reporting again.
        if (++disabledTicks_ == kMaxDisabledTicks) fault("the dialog stays disabled, and no window waits for an answer");
        return;
    }
    disabledTicks_ = 0;
    if (actionsDone_ < actions_) {
        ++actionsDone_;
        FollowUp next = FollowUp::None;
        // next collects a follow-up only from a random action. After a follow-up it stays None,
        // which clears followUp_.
        note(followUp_ != FollowUp::None ? FollowUpAction(dialog, random_, followUp_)
                                         : RandomDialogAction(dialog, random_, next));
        followUp_ = next;
        return;
    }
    finale(dialog);
}

void MonkeyDriver::answer(const MonkeyWindow& w) {
    // sameModalAnswers_ is 0 on the first answer to a window and counts each further answer to the
    // same handle.
    if (w.window == lastModal_) {
        ++sameModalAnswers_;
    } else {
        lastModal_ = w.window;
        sameModalAnswers_ = 0;
    }
    ++answers_;
    if (w.kind == MonkeyWindowKind::FileDialog) sawFileDialog_ = true;
    // From the 12th repeat on, the window is ended with EndDialog. The fault is reported once, at
    // exactly kMaxAnswers.
    if (sameModalAnswers_ >= kMaxAnswers) {
        if (sameModalAnswers_ == kMaxAnswers)
            fault(std::string("a ") + KindName(w.kind) + " " + DescribeWindow(w.window) + " stays open after " +
                  std::to_string(kMaxAnswers) + " answers");
        EndDialog(w.window, IDCANCEL);
        note("ended the window that would not close");
        return;
    }
    const bool finalPrompt = finaleSaving_ && w.kind == MonkeyWindowKind::NamePrompt;
    // Repeats 5 to 11 alternate: odd counts post Escape and even counts a random answer. The final
    // prompt is exempt, so it keeps getting the result preset's name.
    if (sameModalAnswers_ >= kPlainAnswers && !finalPrompt) {
        // A user who has tried at random presses Escape, then the box's last button.
        if (sameModalAnswers_ % 2 == 1) {
            PostMessageW(w.window, WM_COMMAND, IDCANCEL, 0);
            note(std::string(KindName(w.kind)) + ": Escape");
        } else {
            note(AnswerWindow(w, random_, nullptr));
        }
        return;
    }
    note(AnswerWindow(w, random_, finalPrompt ? kMonkeyResultPreset : nullptr));
    // kAwaitPrompt waits for this flag.
    if (finalPrompt) promptAnswered_ = true;
}

void MonkeyDriver::finale(HWND dialog) {
    switch (finaleStep_) {
        case kNotYet:
            finaleStep_ = kLeaveEditor;
            [[fallthrough]];
        case kLeaveEditor:
            // finaleTries_ counts across ticks. At most five Escapes are posted, and then the
            // finale moves on whether or not the editor closed.
            if (EditorShown(dialog) && finaleTries_++ < 5) {
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                note("finale: Escape leaves the texture editor");
                return;
            }
            finaleStep_ = apply_ ? kLeaveViewer : kCancel;
            // Without apply, the recursive call posts Cancel in this same tick.
            if (!apply_) return finale(dialog);
            [[fallthrough]];
        case kLeaveViewer:
            // The click beside the grid leaves the texture viewer before the preset list is used.
            PostClick(dialog, kPanelOutsideGridX, kPanelOutsideGridY, MouseButton::Left);
            note("finale: click beside the viewer's grid");
            finaleStep_ = kOpenPrompt;
            return;
        case kOpenPrompt: {
            // Picking the last entry opens the name prompt. answer() handles the prompt on later
            // ticks, and finaleSaving_ makes it give the result preset's name.
            const int count = int(SendDlgItemMessageW(dialog, kPresetListId, CB_GETCOUNT, 0, 0));
            PostComboPick(dialog, kPresetListId, count - 1);
            note("finale: pick the preset list's last entry (" + std::to_string(count) + " entries)");
            finaleSaving_ = true;
            finaleStep_ = kAwaitPrompt;
            waitTicks_ = 0;
            return;
        }
        case kAwaitPrompt:
            // Waits up to 50 ticks for the answer, then applies either way.
            if (!promptAnswered_ && ++waitTicks_ < 50) return;
            if (!promptAnswered_) fault("the preset list's last entry opened no name prompt");
            finaleSaving_ = false;
            finaleStep_ = kApply;
            [[fallthrough]];
        case kApply:
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            note("finale: Apply");
            finaleStep_ = kAwaitClose;
            waitTicks_ = 0;
            return;
        case kAwaitClose:
            // After 300 ticks the fault is reported and one Cancel is posted. Once the dialog is
            // gone, tick finds no dialog and does nothing.
            if (++waitTicks_ == kMaxClosingTicks) {
                fault("the dialog is still open after Apply");
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            }
            return;
        case kCancel:
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            note("finale: Cancel");
            finaleStep_ = kAwaitCancel;
            waitTicks_ = 0;
            return;
        case kAwaitCancel:
            // The editor takes the first Cancel back to the viewer.
            if (++waitTicks_ % 10 == 0) {
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                note("finale: Cancel again");
            }
            // Cancel is posted again every 10 ticks. The fault is reported once, at tick 300.
            if (waitTicks_ == kMaxClosingTicks) fault("the dialog is still open after Cancel");
            return;
    }
}

}  // namespace testhost
