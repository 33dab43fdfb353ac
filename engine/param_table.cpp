#include "engine/param_table.h"

#include <cstring>

namespace velquor {

namespace {

// Each slot has one row, and it is the one ParamInfoForSlot gives.
constexpr bool EverySlotOnce() {
    for (int slot = 0; slot < kEffectParamCount; ++slot) {
        int rows = 0;
        for (const ParamInfo& info : kParamTable) rows += info.slot == slot;
        if (rows != 1) return false;
    }
    return true;
}

// Defaults lie in the range, the range fits the field, and only the selectors are left out of the record.
constexpr bool RowsAreConsistent() {
    for (const ParamInfo& info : kParamTable) {
        if (info.min < 0 || info.min > info.defaultValue || info.defaultValue > info.max) return false;
        if ((info.bits == 0) != (info.kind == ParamKind::kSelector)) return false;
        if (info.bits > 32 || (info.bits < 32 && info.max >= (int64_t(1) << info.bits))) return false;
    }
    return true;
}

static_assert(EverySlotOnce(), "every parameter slot needs exactly one row");
static_assert(RowsAreConsistent(), "a row's default, range and field width disagree");

}  // namespace

const ParamInfo* ParamInfoForIdentifier(const char* identifier) {
    if (!identifier) return nullptr;
    for (const ParamInfo& info : kParamTable)
        if (std::strcmp(info.identifier, identifier) == 0) return &info;
    return nullptr;
}

EffectParams DefaultEffectParams() {
    EffectParams params;
    for (const ParamInfo& info : kParamTable) params[info.slot] = int32_t(uint32_t(info.defaultValue));
    return params;
}

}  // namespace velquor
