#pragma once
// The test host's options: what to load, the picture, the record's oddities and a script of timed actions.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testhost {

// Something done to the module's dialog (the top-level window of the host's thread other than the owner) once
// delayMs have passed since the continue selector was called and the dialog exists.
struct ScheduledAction {
    enum Kind { kPost, kClick, kDrag, kScreenshot, kTimeout, kControlBounds, kDpiChange, kDpiChangeFromThread, kPickPreset } kind = kPost;
    unsigned delayMs = 0;
    uint32_t message = 0;
    uint64_t wParam = 0, lParam = 0;  // a click's point in lParam; a drag's end point in wParam; the new DPI in wParam
                                      // (and for a change from a thread, its delay in lParam)
    std::wstring file;  // screenshot, control bounds; the preset's name to pick
    bool wholeScreen = false;  // screenshot of the screen rather than the dialog's client area
    std::string text;   // the option as given, for the log
};

constexpr int kUnset = -1;
constexpr int kNoExpectation = 0x7FFFFFFF;

struct HostOptions {
    std::wstring module, input, output, mask, casesFile;
    std::vector<ScheduledAction> actions;
    int runs = 1;
    int abortAfter = kUnset;   // abortProc answers true from this many progress calls on
    bool reportResources = false;
    bool about = false;        // call the about selector only
    int planes = kUnset;       // reported planes (default: the picture's, 4 for editable transparency)
    int filterCase = kUnset;   // default: 1, 2 with a mask; 4, 5 for an RGBA picture
    int padRows = 0;           // bytes added to every row of the input and mask buffers
    int depth = 8;             // bits a sample of the document: 8, or 16 (image mode RGB48, samples 0-32768)
    int depthField = kUnset;   // what the record's `depth` says (default: the document's; 0 as some hosts leave it)
    bool shortStride = false;  // inRowBytes counts a 16-bit row's samples, not its bytes (as one open host does)
    int outStride = kUnset;    // output stride: default the output's row size; 0 leaves the field 0
    bool noCallbacks = false, noColorPicker = false, noPlatformData = false;
    bool nullInput = false, nullOutput = false, nullMask = false;
    int claimWidth = kUnset, claimHeight = kUnset;  // the document's size, the picture cropped or padded with zeros
    uint32_t foreground = 0x000000, background = 0xFFFFFF;  // 0xRRGGBB
    uint32_t pickerColour = 0x3366CC;                         // what the colour picker answers
    int maxContinue = 1000;    // continue calls before the host gives up on a module that never ends the loop
    int expect = kNoExpectation;
    bool bench = false;        // report the dialog's timings
    bool keepLoaded = false;   // load once for all runs, as editors that keep their filters loaded
    int hostStyle = 0;         // what the host keeps between runs: 0 forgetful, 1 photoshop, 2 repeat-bytes, 3 global-keeper
    int foreignParameters = 0; // a value of the host's own in `parameters` (ForeignParameters of host_handles.h)
    // Options added for one run of --runs: the run's number and its arguments, in the order given.
    std::vector<std::pair<int, std::vector<std::wstring>>> runOptions;
    bool repeat = false;       // a "repeat last filter" run: the parameters selector is not called
    bool bigDocument = false;  // offer the big-document record (32-bit coordinates); the photoshop style always does
    bool setKept = false;      // the host keeps keptParameters before the first run (photoshop, repeat-bytes)
    std::vector<uint8_t> keptParameters;
    // Scripting (host_descriptors.h): a descriptor file to play and how, and where to save the one a run records.
    std::wstring playDescriptor, saveDescriptor;
    int playInfo = kUnset;     // 0 don't display, 1 display (the default), 2 silent; without a descriptor to play, the
                               // host offers scripting parameters with no descriptor in them
    // Record fuzzing: runs with records drawn at random from the seed (see record_fuzz.h).
    int fuzzRecords = 0;
    uint64_t seed = 1;
    // A host that is wrong about its own record (set by the fuzzer only): the image size the record claims while the
    // document has another, rectangles rewritten to what was given, row-stride fields shorter than the buffers' rows.
    int lieWidth = kUnset, lieHeight = kUnset;
    bool reportGivenRects = false;
    static constexpr int64_t kTruthful = INT64_MIN;
    int64_t inStrideField = kTruthful, outStrideField = kTruthful, maskStrideField = kTruthful;
    // --dpi: the screen's DPI for this process (the prefix's LogPixels) and the per-monitor awareness context on the
    // host's thread; 0 leaves both as the system has them. Command line only: it holds for the whole process.
    int dpi = 0;
    int monkeyRuns = 0;        // --monkey: runs of random user actions on the dialog (tools/test_host/dialog_monkey.h)
    int monkeyActions = 30;    // at most this many random actions a run before its finale
    bool monkeyVerbose = false;  // print every run's actions, not only a failed run's
};

// Parses arguments (without the program name) into options on top of what `options` holds already, so that a case
// line adds to the command line's options. Positional arguments: MODULE INPUT [OUTPUT] on the command line
// (wantModule), INPUT [OUTPUT] in a case line. False with a message in error.
bool ParseOptions(const std::vector<std::wstring>& args, bool wantModule, HostOptions& options, std::string& error);

// Splits a case line into arguments: blanks separate, double quotes group, '#' starts a comment.
std::vector<std::wstring> SplitCaseLine(const std::wstring& line);

// The usage text, with every option of the table.
std::string UsageText();

}  // namespace testhost
