#pragma once
// What the render loop's preview path needs of the open dialog. The skinned dialog implements these; the portable
// build and the tests use plain implementations. All calls happen on the dialog's thread.
#include <cstdint>

namespace velquor {

// The preview panel's buffers and flags.
class PreviewTarget {
public:
    virtual ~PreviewTarget() = default;
    virtual const uint8_t* previewSource() const = 0;  // planes x bmpWidth x bmpHeight, row stride bmpWidth x planes
    virtual uint8_t* previewOutput() = 0;              // same layout as the source
    virtual const uint8_t* previewMask() const = 0;    // bmpWidth x bmpHeight, or nullptr without a host mask
    virtual int imageCols() const = 0;                 // the image's size in preview pixels
    virtual int imageRows() const = 0;
    virtual int bitmapWidth() const = 0;               // bmpWidth: the row length of the buffers in pixels
    virtual bool primed() const = 0;
    virtual bool renderPending() const = 0;
    virtual void setRenderStart(uint32_t tick) = 0;
    virtual void clearConverted() = 0;                 // rebuild the display bitmap at the next paint
    virtual void redrawPanel() = 0;
    virtual void requestRender() = 0;                  // render again at the next paint (undo, redo, presets)
};

// The progress strip above the preview.
class ProgressTarget {
public:
    static constexpr int kClear = -1;  // the Step value that empties the strip

    virtual ~ProgressTarget() = default;
    virtual void Step(int total) = 0;  // adds total to the filled part, or kClear
    virtual void ArmClear() = 0;       // clear the full strip shortly after a render
};

// The dialog around the preview: the interrupt poll and the "Preview" toggle's re-arm.
class PreviewDialog {
public:
    virtual ~PreviewDialog() = default;
    // Takes one pending mouse message for the dialog and hands it to the skin's pre-dispatch; true when a control
    // consumed it (the render restarts). Otherwise drops one pending skin command.
    virtual bool PollInterrupt() = 0;
    // Sets control 2 ("Preview") to on and repaints it.
    virtual void RearmPreviewToggle() = 0;
    // Posts WM_PAINT to the dialog, so that a pending preview render runs after the current message handler.
    virtual void PostRepaint() = 0;
    // True while a change waits that the render's buffers cannot outlive (a new screen scale, which makes them again
    // at a new size): the render stops at its next poll instead of starting again, and the dialog applies the
    // change once the render has returned.
    virtual bool RenderMustStop() { return false; }
};

}  // namespace velquor
