#pragma once
// The preset store's view of the main dialog's drop-down list (a CBS_DROPDOWNLIST combo box) and of the hidden
// button beside it that takes the keyboard focus off the list.
#include <windows.h>

#include <string>

#include "presets/preset_store.h"

namespace velquor {

class PresetListCombo : public PresetListControl {
public:
    PresetListCombo(HWND dialog, int listId, int focusButtonId);

    void clear() override;
    void add(const char* text) override;
    int count() const override;
    std::string text(int index) const override;
    void select(int index) override;
    int selection() const override;
    void dropFocus() override;

private:
    HWND dialog_;
    int listId_;
    int focusButtonId_;
};

}  // namespace velquor
