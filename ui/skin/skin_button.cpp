/*
 * A bitmap push button: the constructor loads up to two SkinBitmaps and derives its hit rectangle,
 * Paint and the pressed look draw over the tiled background in the back buffer and then blit the
 * result, and a caption box is drawn the same way. HandleMouse keeps `pressed`: a press over the
 * button sets it, moving off clears it and restores the normal look, and a release while it is
 * still set notifies.
 */
#include "ui/skin/skin_button.h"

#include <cstdio>

#include "ui/skin/skin_draw.h"

namespace velquor {

SkinButton::SkinButton(SkinContext* context_, const RECT& rect, uint32_t normalId, uint32_t pressedId,
                       int notifyCode_, const char* tooltip_, const char* caption_, const CaptionOffset* captionOffset)
    : SkinControl(context_, tooltip_) {
    notifyCode = notifyCode_;
    imageX = rect.left;
    imageY = rect.top;
    if (normalId) {
        normalImage = new SkinBitmap;
        LoadSkinBitmap(*normalImage, normalId);
    }
    if (pressedId) {
        pressedImage = new SkinBitmap;
        LoadSkinBitmap(*pressedImage, pressedId);
    }
    // Equal ids shift the pressed image one pixel right and down, so the button's rectangle grows
    // by one: a 25 x 17 image gives a 26 x 18 rectangle.
    pressOffset = (normalId && normalId == pressedId) ? 1 : 0;
    if (normalImage)
        buttonRect = {imageX, imageY, imageX + normalImage->width + pressOffset,
                      imageY + normalImage->height + pressOffset};
    else
        buttonRect = rect;
    // snprintf truncates to 47 characters plus the terminator.
    if (caption_) std::snprintf(caption, sizeof caption, "%s", caption_);
    // Without an offset, captionBox stays empty.
    if (captionOffset)
        captionBox = {imageX + captionOffset->dx, imageY + captionOffset->dy,
                      imageX + captionOffset->dx + captionOffset->width,
                      imageY + captionOffset->dy + captionOffset->height};
}

SkinButton::~SkinButton() {
    delete normalImage;
    delete pressedImage;
}

void SkinButton::Rescale() {
    // A blank picture comes back blank: its owner draws it again for the new scale.
    if (normalImage) RescaleSkinBitmap(*normalImage);
    if (pressedImage) RescaleSkinBitmap(*pressedImage);
}

void SkinButton::SetCaption(const char* text) { std::snprintf(caption, sizeof caption, "%s", text ? text : ""); }

void SkinButton::DrawCaption(HDC dc) {
    if (!caption[0]) return;
    HDC buffer = bufferDc();
    // Tiling the background first erases the previous caption before the new text is drawn.
    TileBackground(buffer, captionBox);
    TextAt(buffer, captionBox.left, captionBox.top, caption, context->scale);
    BlitRect(dc, buffer, captionBox, context->scale);
}

void SkinButton::Paint(HDC dc) {
    // An invisible button is covered with the background; a visible one without a normal image
    // draws only its caption.
    if (!visible) {
        TileBackground(dc, buttonRect);
    } else if (normalImage) {
        HDC buffer = bufferDc();
        TileBackground(buffer, buttonRect);
        normalImage->DrawKeyed(buffer, imageX, imageY, 0, 0);
        BlitRect(dc, buffer, buttonRect, context->scale);
    }
    DrawCaption(dc);
}

void SkinButton::DrawPressedLook(bool on) {
    HDC dc = paintDc();
    // paintDc is only set during a paint cycle or a mouse dispatch; outside those this draws
    // nothing.
    if (!normalImage || !pressedImage || !dc) return;
    HDC buffer = bufferDc();
    TileBackground(buffer, buttonRect);
    if (on)
        pressedImage->DrawKeyed(buffer, imageX, imageY, pressOffset, pressOffset);
    else
        normalImage->DrawKeyed(buffer, imageX, imageY, 0, 0);
    BlitRect(dc, buffer, buttonRect, context->scale);
    DrawCaption(dc);
}

bool SkinButton::Over(LPARAM lParam) const {
    const int x = MouseX(lParam), y = MouseY(lParam);
    // The comparisons are strict, so the left and top edges, and the right and bottom ones, do not
    // count as over.
    return imageX < x && x < buttonRect.right && imageY < y && y < buttonRect.bottom;
}

int SkinButton::HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (Over(lParam)) {
                ShowStatus(1);
            } else {
                if (pressed) {
                    DrawPressedLook(false);
                    pressed = 0;
                }
                ShowStatus(0);
            }
            return 0;
        case WM_LBUTTONDOWN:
            if (Over(lParam)) {
                DrawPressedLook(true);
                pressed = 1;
            }
            return 0;
        case WM_LBUTTONUP:
            // The release itself may happen anywhere: leaving the button before it would already
            // have cleared `pressed`.
            if (!pressed) return 0;
            DrawPressedLook(false);
            Notify();
            pressed = 0;
            // 1 only for a completed click; every other message gives 0.
            return 1;
        default:
            return 0;
    }
}

}  // namespace velquor
