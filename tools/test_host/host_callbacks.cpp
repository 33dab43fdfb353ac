/*
 * Callback state lives in file-scope globals that ResetCallbacks clears before each run.
 * HostProgress counts reports, and HostAbort compares that count with the preset limit, so when
 * abortProc first answers true depends on how many progress reports the module has made.
 * HostColorServices checks the record and fills it from the preset colour.
 */
#include "tools/test_host/host_callbacks.h"

namespace testhost {

namespace {
CallbackCounts g_counts;
int g_abortAfter = -1;
uint32_t g_pickerColour = 0;
constexpr int16_t kColorServicesChooseColor = 0;
constexpr int16_t kNoColorSpace = -1, kRgbSpace = 0;
constexpr int16_t kErrSelectorUnsupported = -1;
}  // namespace

void ResetCallbacks(int abortAfter, uint32_t pickerColour) {
    g_counts = CallbackCounts();
    g_abortAfter = abortAfter;
    g_pickerColour = pickerColour;
}

const CallbackCounts& Callbacks() { return g_counts; }

uint8_t HostAbort() {
    ++g_counts.abortCalls;
    // With abortAfter 3, the calls answer 0 until three progress reports have been made, then
    // answer 1 on every later call.
    const bool abort = g_abortAfter >= 0 && g_counts.progressCalls >= g_abortAfter;
    if (abort) g_counts.abortAnswered = true;
    return abort ? 1 : 0;
}

void HostProgress(int32_t done, int32_t total) {
    // Only compared within one total, so a report that starts a new total may begin again at zero.
    if (g_counts.progressCalls > 0 && total == g_counts.lastTotal && done < g_counts.lastDone)
        g_counts.progressWentBack = true;
    ++g_counts.progressCalls;
    g_counts.lastDone = done;
    g_counts.lastTotal = total;
}

int16_t HostColorServices(ColorServicesInfo* info) {
    ++g_counts.pickerCalls;
    if (!info || info->infoSize != int32_t(sizeof(ColorServicesInfo)) || info->selector != kColorServicesChooseColor) {
        g_counts.pickerBadRecord = true;
        return kErrSelectorUnsupported;
    }
    if (info->sourceSpace != kRgbSpace && info->sourceSpace != kNoColorSpace) g_counts.pickerBadRecord = true;
    info->resultSpace = kRgbSpace;
    // For example 0x336699 splits into 0x33, 0x66 and 0x99, giving components 51, 102 and 153.
    info->colorComponents[0] = int16_t((g_pickerColour >> 16) & 0xFF);
    info->colorComponents[1] = int16_t((g_pickerColour >> 8) & 0xFF);
    info->colorComponents[2] = int16_t(g_pickerColour & 0xFF);
    info->colorComponents[3] = 0;
    return kResultOk;
}

}  // namespace testhost
