/*
 * Translates between parameter slots and their identifiers through the parameter table's lookups.
 */
#include "engine/effect_params.h"

#include "engine/param_table.h"

namespace velquor {

const char* ParamIdentifier(int index) {
    // A slot the table has no entry for gives nullptr.
    const ParamInfo* info = ParamInfoForSlot(index);
    return info ? info->identifier : nullptr;
}

int ParamIndexFromIdentifier(const char* identifier) {
    // An identifier the table does not know gives -1.
    const ParamInfo* info = ParamInfoForIdentifier(identifier);
    return info ? info->slot : -1;
}

}  // namespace velquor
