#include "host/script_play.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/descriptor_coding.h"
#include "host/descriptor_exchange.h"
#include "host/descriptor_procs.h"
#include "presets/factory_presets.h"

namespace velquor {

namespace {

// The message as the Pascal string the record's error string points to (at most 255 characters).
void WriteErrorString(FilterRecord* record, const std::string& message) {
    uint8_t* text = static_cast<uint8_t*>(record->errorString);
    const size_t length = std::min<size_t>(message.size(), 255);
    text[0] = uint8_t(length);
    std::memcpy(text + 1, message.data(), length);
}

}  // namespace

int16_t PlayOfferedDescriptor(FilterRecord* record, RunState& run) {
    run.descriptorOffered = false;
    run.descriptorValid = false;
    const OfferedDescriptor offered = TakeOfferedDescriptor(record);
    run.playInfo = offered.playInfo;
    if (!offered.offered) return kResultOk;
    run.descriptorOffered = true;
    std::string problem = offered.problem;
    if (offered.readable) {
        PackedParams base;
        if (run.hasRemembered)
            base = run.remembered;
        else
            LoadFactoryPreset(kDefaultFactoryPreset, base);
        run.descriptorValid =
            DecodeDescriptorItems(offered.items.data(), offered.items.size(), base, run.described, problem);
    }
    if (!DecisionFor(run).fail) return kResultOk;
    if (!record->errorString) return kResultParamError;
    WriteErrorString(record, "Velquor cannot play these settings: " + problem + ".");
    return kResultReportString;
}

RunDecision DecisionFor(const RunState& run) {
    RunCircumstances in;
    in.descriptorOffered = run.descriptorOffered;
    in.descriptorValid = run.descriptorValid;
    in.playInfo = run.playInfo;
    in.parametersAsked = run.parametersAsked;
    in.hasRemembered = run.hasRemembered;
    return DecideRun(in);
}

const PackedParams* SettingsFor(const RunState& run, const RunDecision& decision) {
    switch (decision.settings) {
        case RunSettings::kDescriptor: return &run.described;
        case RunSettings::kRemembered: return &run.remembered;
        default: return nullptr;
    }
}

void RecordAppliedSettings(FilterRecord* record, const PackedParams& applied) {
    HandBackDescriptor(record, EncodeDescriptorItems(applied));
}

}  // namespace velquor
