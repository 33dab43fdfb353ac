#include "engine/slotted_engine.h"

#include "engine/effect_params.h"

namespace velquor {

SlottedEngine::SlottedEngine(ParamStore* store, TextureLibrary* library)
    : surface(kTextureId, kTextureSelector), background(kPatternId, kPatternSelector), viewer(0, 0), engine(store) {
    engine.setPassCount(kFinalPassCount);
    engine.surfaceSlot = &surface;
    engine.backgroundSlot = &background;
    engine.viewerSlot = &viewer;
    engine.library = library;
}

SlottedEngine::~SlottedEngine() {
    // The engine keeps no pointer to objects that go before it.
    engine.library = nullptr;
    engine.surfaceSlot = engine.backgroundSlot = engine.viewerSlot = nullptr;
}

}  // namespace velquor
