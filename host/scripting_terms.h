#pragma once
// What the filter tells a scripting host about itself: the ids of its event in the PiPL's "has terminology" property
// (host/pipl.rc.in) and in the terminology resource (made at build time by tools/aete from the parameter table and
// engine/param_keys.h), and the descriptor types it reads and writes.
#include <cstdint>

#include "engine/param_keys.h"

namespace velquor {

// Suite, class and event of the filter's action. The class is the suite's own id, as the interface's sample filter
// and other shipping filters declare it ("unique, or the suite id"); the filter event class of the host would make
// our keys share a class with every other filter's.
constexpr uint32_t kScriptSuiteId = FourCharCode("Vlqr");
constexpr uint32_t kScriptClassId = kScriptSuiteId;
constexpr uint32_t kScriptEventId = FourCharCode("VqEm");
// Id of the terminology resource (type "AETE"), named by the PiPL.
constexpr int16_t kTerminologyResourceId = 16000;
// The scope string: unique to this filter, so that hosts keep its keys apart from any other plug-in's.
constexpr char kTerminologyScope[] = "2b96d3ae-594a-42df-ae50-6b86d7169400";

// Descriptor value types (the interface's Apple event type codes).
constexpr uint32_t kTypeInteger = FourCharCode("long");
constexpr uint32_t kTypeFloat = FourCharCode("doub");
constexpr uint32_t kTypeBoolean = FourCharCode("bool");
constexpr uint32_t kTypeText = FourCharCode("TEXT");
constexpr uint32_t kTypeEnumerated = FourCharCode("enum");
constexpr uint32_t kTypeNull = FourCharCode("null");
constexpr uint32_t kTypeImageReference = FourCharCode("#ImR");

}  // namespace velquor
