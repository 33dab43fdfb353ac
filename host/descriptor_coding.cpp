/*
 * Turns packed settings into one integer descriptor item per parameter key and back again.
 * Encoding unpacks every field through kParamLayout and emits items in kParamKeys order. Decoding
 * unpacks the base, overlays each recognised key only after its type and range pass, then packs
 * the fields over a copy of the base. Because that copy is built only once every item has passed,
 * a fault at any item leaves `out` as it was. FourCharText names keys in the problem messages.
 */
#include "host/descriptor_coding.h"

#include <cstdio>

#include "engine/param_keys.h"
#include "host/scripting_terms.h"

namespace velquor {

std::vector<DescriptorItem> EncodeDescriptorItems(const PackedParams& settings) {
    EffectParams params;
    UnpackAll(kParamLayout, settings, params);
    std::vector<DescriptorItem> items;
    items.reserve(kParamKeyCount);
    // Each value is the slot's raw 32-bit integer, so ids go out with their bit pattern unchanged.
    for (const ParamKey& row : kParamKeys) items.push_back({row.key, kTypeInteger, params[row.slot]});
    return items;
}

bool DecodeDescriptorItems(const DescriptorItem* items, size_t count, const PackedParams& base, PackedParams& out,
                           std::string& problem) {
    // This bound is checked before `items` is touched at all.
    if (count > kDescriptorMaxItems) {
        problem = "the descriptor holds " + std::to_string(count) + " keys, more than " +
                  std::to_string(kDescriptorMaxItems);
        return false;
    }
    // A count of zero with null items is accepted, and it yields the base resealed.
    if (count > 0 && !items) {
        problem = "the descriptor's keys are missing";
        return false;
    }
    EffectParams params;
    UnpackAll(kParamLayout, base, params);
    for (size_t i = 0; i < count; ++i) {
        const DescriptorItem& item = items[i];
        const ParamInfo* info = ParamInfoForKey(item.key);
        if (!info) continue;  // another filter's or a newer version's key
        if (item.type != kTypeInteger) {
            problem = std::string(info->label) + " (" + FourCharText(item.key) + ") is of type " +
                      FourCharText(item.type) + ", not an integer";
            return false;
        }
        // Ids take all 32 bits; every other parameter's range lies within the positive 31.
        const int64_t value = info->kind == ParamKind::kTextureId ? int64_t(uint32_t(item.value)) : int64_t(item.value);
        // The light pad's value packs x and y, each 0-50: the range alone would let either run past the pad.
        const bool offPad = info->kind == ParamKind::kPadPosition &&
                            (LightAngleX(int32_t(value)) > kLightPadMax || LightAngleY(int32_t(value)) > kLightPadMax);
        // The comparison runs in 64 bits, so an id of 0xFFFFFFFF is checked as 4294967295 rather
        // than as -1.
        if (value < info->min || value > info->max || offPad) {
            problem = std::string(info->label) + " (" + FourCharText(item.key) + ") is " + std::to_string(value) +
                      ", outside " + std::to_string(info->min) + "-" + std::to_string(info->max);
            return false;
        }
        // Narrowing restores the 32-bit pattern, so that id is stored as -1, the same as
        // EncodeDescriptorItems reads it back.
        params[info->slot] = int32_t(uint32_t(value));
    }
    PackedParams decoded = base;  // bytes outside the fields stay as the base has them
    PackAll(kParamLayout, params, decoded);
    decoded.seal();
    // This is the only write to `out`, and it happens after sealing.
    out = decoded;
    return true;
}

std::string FourCharText(uint32_t code) {
    std::string text;
    // The high byte comes first, so the text reads in the order the code's characters are written.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned c = (code >> shift) & 0xFF;
        // One unprintable byte turns the whole code into eight hex digits; code 1, for example,
        // gives 0x00000001.
        if (c < 0x20 || c > 0x7E) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", unsigned(code));
            return hex;
        }
        text += char(c);
    }
    return "'" + text + "'";
}

}  // namespace velquor
