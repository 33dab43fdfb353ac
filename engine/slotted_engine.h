#pragma once
#include "engine/render_engine.h"
#include "textures/texture_slot.h"

namespace velquor {

class ParamStore;
class TextureLibrary;

// A render engine with the three texture slots it draws from (surface, background pattern, viewer), wired to one
// collection and set up for the final render's five passes: the object set that every whole-image render needs.
// The engine is declared last, so that it is destroyed first (joining its workers) while the slots still exist.
struct SlottedEngine {
    static constexpr int kFinalPassCount = 5;

    SlottedEngine(ParamStore* store, TextureLibrary* library);
    ~SlottedEngine();
    SlottedEngine(const SlottedEngine&) = delete;
    SlottedEngine& operator=(const SlottedEngine&) = delete;

    TextureSlot surface;
    TextureSlot background;
    TextureSlot viewer;
    RenderEngine engine;
};

}  // namespace velquor
