#pragma once
#include <cstdint>

namespace velquor {

// The dialog's controls, addressed by creation index: the parameter store reads parameter k from, and writes it to,
// control k. The skinned dialog implements this; tests use a plain array.
class ParamControls {
public:
    virtual ~ParamControls() = default;
    // 0 for an index that has no control.
    virtual int32_t GetValue(int index) = 0;
    // Does nothing for an index that has no control. Does not redraw.
    virtual void SetValue(int index, int32_t value) = 0;
};

}  // namespace velquor
