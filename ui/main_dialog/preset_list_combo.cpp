#include "ui/main_dialog/preset_list_combo.h"

#include <vector>

namespace velquor {

namespace {
// Entries are at most a prefix and a 127-character value name; longer texts are cut, never overrun.
constexpr LRESULT kMaxEntryText = 1024;
}  // namespace

PresetListCombo::PresetListCombo(HWND dialog, int listId, int focusButtonId)
    : dialog_(dialog), listId_(listId), focusButtonId_(focusButtonId) {}

void PresetListCombo::clear() { SendDlgItemMessageA(dialog_, listId_, CB_RESETCONTENT, 0, 0); }

void PresetListCombo::add(const char* text) {
    SendDlgItemMessageA(dialog_, listId_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int PresetListCombo::count() const {
    const LRESULT n = SendDlgItemMessageA(dialog_, listId_, CB_GETCOUNT, 0, 0);
    return n == CB_ERR ? 0 : int(n);
}

std::string PresetListCombo::text(int index) const {
    if (index < 0 || index >= count()) return std::string();
    const LRESULT length = SendDlgItemMessageA(dialog_, listId_, CB_GETLBTEXTLEN, WPARAM(index), 0);
    if (length == CB_ERR || length < 0 || length > kMaxEntryText) return std::string();
    std::vector<char> buffer(size_t(length) + 1, '\0');
    const LRESULT copied =
        SendDlgItemMessageA(dialog_, listId_, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer.data()));
    if (copied == CB_ERR || copied < 0) return std::string();
    buffer.back() = '\0';
    return std::string(buffer.data());
}

void PresetListCombo::select(int index) { SendDlgItemMessageA(dialog_, listId_, CB_SETCURSEL, WPARAM(index), 0); }

int PresetListCombo::selection() const {
    const LRESULT current = SendDlgItemMessageA(dialog_, listId_, CB_GETCURSEL, 0, 0);
    return current == CB_ERR ? -1 : int(current);
}

void PresetListCombo::dropFocus() {
    HWND button = GetDlgItem(dialog_, focusButtonId_);
    if (button) SendMessageA(button, BM_CLICK, 0, 0);
}

}  // namespace velquor
