#include "engine/param_store.h"

#include <cstdio>

namespace velquor {

const char kProductRegistryKey[] = "Software\\Corvendale\\Velquor";

namespace {
constexpr int kMaxLayoutPairs = kParamSlotCount;
}

ParamStore::ParamStore() { std::snprintf(registryKey, sizeof registryKey, "%s", kProductRegistryKey); }

ParamStore::ParamStore(const char* registryKey_, uint8_t kind_, uint8_t variant_, const ParamField* layout_,
                       int recordLength_)
    : layout(layout_), kind(kind_), variant(variant_), recordLength(recordLength_) {
    std::snprintf(registryKey, sizeof registryKey, "%s", registryKey_ ? registryKey_ : "");
}

void ParamStore::unpack(EffectParams& params) const { UnpackAll(layout, record, params); }

void ParamStore::collect(EffectParams& params) {
    if (!dialogSkin) {
        unpack(params);
        return;
    }
    int position = kPackedFirstBit;
    for (int k = 0; k < kMaxLayoutPairs && layout[k].index != kLayoutEnd; ++k) {
        const ParamField field = layout[k];
        if (field.index < kParamSlotCount) {
            params[field.index] = dialogSkin->GetValue(field.index);
            PackBits(record.bytes, position, field.bits, uint32_t(params[field.index]));
        }
        position += field.bits;
    }
}

void ParamStore::pushToControls(const EffectParams& params) {
    if (!dialogSkin) return;
    const int maxPairs = recordLength - 6;
    for (int k = 0; k < maxPairs && layout[k].index != kLayoutEnd; ++k)
        if (layout[k].index < kParamSlotCount) dialogSkin->SetValue(layout[k].index, params[layout[k].index]);
}

}  // namespace velquor
