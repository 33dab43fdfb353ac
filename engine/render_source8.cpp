// The "Input Image" pattern of a 16-bit final render: the texture slots sample 8-bit pictures, so the render hands
// them the source rounded to the nearest 8-bit levels (base/sample_range.h), made only when a slot selects that
// pattern and freed when the render ends.
#include <new>

#include "base/sample_range.h"
#include "engine/render_engine.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"

namespace velquor {

bool RenderEngine::prepareSource8() {
    releaseSource8();
    if (image_.depth != 16 || !library) return true;
    const auto selectsInput = [&](const TextureSlot* slot, int32_t id) {
        const TextureImage* entry = slot ? ListedTextureById(*library, uint32_t(id)) : nullptr;
        return entry && entry->isInputImage();
    };
    if (!selectsInput(surfaceSlot, params[kTextureId]) && !selectsInput(backgroundSlot, params[kPatternId]))
        return true;
    const int W = image_.width, H = image_.height, channels = image_.channels();
    try {
        source8_.resize(size_t(W) * size_t(H) * size_t(channels));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < H; ++y) {
        const uint16_t* in = reinterpret_cast<const uint16_t*>(image_.source + y * image_.rowStride);
        uint8_t* out = source8_.data() + size_t(y) * size_t(W) * size_t(channels);
        for (size_t i = 0; i < size_t(W) * size_t(channels); ++i) out[i] = Sample8FromHost16(in[i]);
    }
    return true;
}

void RenderEngine::releaseSource8() {
    if (source8_.empty()) return;
    const BorrowedImage copy{source8_.data(), image_.width, image_.height, image_.channels(),
                             image_.width * image_.channels()};
    for (TextureSlot* slot : {surfaceSlot, backgroundSlot})
        if (slot && slot->borrows(copy)) slot->clearTexture();
    std::vector<uint8_t>().swap(source8_);
}

}  // namespace velquor
