/*
 * Turns the host's arguments into a HostOptions through one table of option rows. Each row pairs a
 * name, the shape of its value, help text and a function that checks the value and stores it.
 * ParseOptions walks the arguments, looks each option up in the table, hands it its value, and
 * collects the remaining arguments as module, input and output. UsageText prints the same table,
 * so the parser and the help cannot list different options. Timed options append ScheduledAction
 * entries to `actions` in command-line order. Every number is decimal or 0x-hex and checked
 * against a range before it is stored.
 */
#include "tools/test_host/host_options.h"

#include <cstdlib>
#include <cwchar>

#include "tools/test_host/ascii_text.h"

namespace testhost {

namespace {

// The help text names these as WM_COMMAND and WM_SKIN_COMMAND; Post sends them with an IDOK or
// IDCANCEL code as wParam.
constexpr uint32_t kWmCommand = 0x0111, kSkinCommand = 0x0500;
constexpr uint64_t kIdOk = 1, kIdCancel = 2;
// Every DPI option (--dpi, --dpi-change, --dpi-change-from-thread) checks its value against these
// two bounds.
constexpr int kMinDpi = 48, kMaxDpi = 480;  // half to five times the 96-DPI layout

// A whole decimal or 0x-hex number within [min, max].
bool Number(const std::wstring& text, int64_t min, int64_t max, int64_t& value) {
    // An empty string would make wcstoll read nothing and leave `end` at the terminator, so it is
    // rejected here first.
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    // Only a "0x" with at least one digit after it picks base 16. A bare "0x" goes to base 10,
    // which stops at the 'x', so the test of `*end` fails. A leading '-' also keeps base 10, so
    // "-0x10" is rejected while "-16" passes.
    const bool hex = text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
    const long long v = std::wcstoll(text.c_str(), &end, hex ? 16 : 10);
    // Anything left after the number fails, so "12ms" and "0x1G" are rejected; "0x1F" gives 31.
    if (!end || *end || v < min || v > max) return false;
    value = v;
    return true;
}

bool Int(const std::wstring& text, int min, int max, int& value) {
    int64_t v;
    if (!Number(text, min, max, v)) return false;
    // The narrowing is lossless because Number has already held v within the int bounds the caller
    // passed.
    value = int(v);
    return true;
}

// Splits "A:B:C" into at most `parts` fields; the last one keeps any further colons (a Windows path's drive).
std::vector<std::wstring> Fields(const std::wstring& text, size_t parts) {
    // Returns fewer than `parts` fields when the text has fewer colons, and callers check the
    // count. Examples: "250:C:\out.png" with 2 parts gives {"250", "C:\out.png"}; "0:10,20:30,40"
    // with 3 parts gives {"0", "10,20", "30,40"}.
    std::vector<std::wstring> fields;
    size_t at = 0;
    while (fields.size() + 1 < parts) {
        const size_t colon = text.find(L':', at);
        if (colon == std::wstring::npos) break;
        fields.push_back(text.substr(at, colon - at));
        at = colon + 1;
    }
    // The text after the last colon taken always becomes a field, even when it is empty: "250:"
    // gives {"250", ""}.
    fields.push_back(text.substr(at));
    return fields;
}

bool Delay(const std::wstring& text, unsigned& ms) {
    int64_t v;
    // Delays are capped at one day, 86,400,000 ms, so the value always fits the unsigned field.
    if (!Number(text, 0, 24 * 3600 * 1000, v)) return false;
    ms = unsigned(v);
    return true;
}

bool Post(HostOptions& o, const std::wstring& delay, uint32_t message, uint64_t wParam, uint64_t lParam) {
    ScheduledAction a;
    // The delay is checked before anything is pushed. Several callers read actions.back() after
    // Post succeeds and rely on that entry being the one just added.
    if (!Delay(delay, a.delayMs)) return false;
    a.message = message;
    a.wParam = wParam;
    a.lParam = lParam;
    o.actions.push_back(a);
    return true;
}

// "MS:TEXT": an action with a file name or a name.
bool FileAction(HostOptions& o, const std::wstring& text, ScheduledAction::Kind kind) {
    const std::vector<std::wstring> f = Fields(text, 2);
    ScheduledAction a;
    a.kind = kind;
    // The delay is checked before the push and an empty name is rejected, so a failed call leaves
    // `actions` unchanged.
    if (f.size() != 2 || f[1].empty() || !Delay(f[0], a.delayMs)) return false;
    a.file = f[1];
    o.actions.push_back(a);
    return true;
}

// "MS:FILE.png": a picture of the dialog's client area, or of the whole screen.
bool Screenshot(HostOptions& o, const std::wstring& text, bool wholeScreen) {
    if (!FileAction(o, text, ScheduledAction::kScreenshot)) return false;
    // This is safe only because FileAction returned true, which means it has just pushed this
    // action.
    o.actions.back().wholeScreen = wholeScreen;
    return true;
}

// "X,Y" as a mouse message's point.
bool Point(const std::wstring& text, uint64_t& point) {
    // The first comma splits the text, and the part after it must be a whole number, so "1,2,3"
    // fails on "2,3".
    const size_t comma = text.find(L',');
    int x, y;
    if (comma == std::wstring::npos || !Int(text.substr(0, comma), 0, 32767, x) ||
        !Int(text.substr(comma + 1), 0, 32767, y))
        return false;
    // Packs the point as a mouse message's lParam: y in the high 16 bits, x in the low. For
    // example, "10,20" gives 20 << 16 | 10 = 1310730. The 32767 bounds keep each half positive and
    // within 16 bits.
    point = uint64_t(y) << 16 | uint64_t(x);
    return true;
}

bool Seed(const std::wstring& text, uint64_t& seed) {
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    const bool hex = text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
    // Uses the unsigned parse so a seed can take the full 64-bit range, which Number's int64
    // bounds could not.
    const unsigned long long v = std::wcstoull(text.c_str(), &end, hex ? 16 : 10);
    // wcstoull would take "-1" and wrap it to the largest value, so a leading minus is refused
    // explicitly.
    if (!end || *end || text[0] == L'-') return false;
    seed = v;
    return true;
}

bool Colour(const std::wstring& text, uint32_t& rgb) {
    int64_t v;
    // Exactly six characters, parsed as hex through the "0x" prefix, so "3366CC" gives 0x3366CC.
    // "#3366CC" and "FFF" fail.
    if (text.size() != 6 || !Number(L"0x" + text, 0, 0xFFFFFF, v)) return false;
    rgb = uint32_t(v);
    return true;
}

// One entry of the options table. `apply` stores the value into the options and returns false when
// the value is malformed. A flag's apply gets an empty string and returns true through the
// assignment `o.x = true`.
struct OptionRow {
    const wchar_t* name;
    const char* argument;  // nullptr for a flag
    const char* help;
    bool (*apply)(HostOptions& o, const std::wstring& value);
};

// The row order is also the order of the help lines. The name lookup takes the last matching row,
// so each name must appear only once.
const OptionRow kOptions[] = {
    {L"--module", "FILE.8bf", "the module (in a case line: instead of the command line's)",
     [](HostOptions& o, const std::wstring& v) { o.module = v; return !v.empty(); }},
    {L"--mask", "FILE.png", "grey selection mask of the picture's size",
     [](HostOptions& o, const std::wstring& v) { o.mask = v; return !v.empty(); }},
    {L"--apply-after", "MS", "press Apply (WM_COMMAND IDOK) in the dialog",
     [](HostOptions& o, const std::wstring& v) { return Post(o, v, kWmCommand, kIdOk, 0); }},
    {L"--cancel-after", "MS", "press Cancel (WM_COMMAND IDCANCEL) in the dialog",
     [](HostOptions& o, const std::wstring& v) { return Post(o, v, kWmCommand, kIdCancel, 0); }},
    {L"--command", "MS:CODE", "post WM_SKIN_COMMAND (0x0500) with the command code to the dialog",
     [](HostOptions& o, const std::wstring& v) {
         // The command code is limited to 16 bits and goes to the dialog as wParam, with lParam 0.
         const std::vector<std::wstring> f = Fields(v, 2);
         int64_t code;
         // Short-circuit order matters: Post runs last, so nothing is queued unless the code is
         // valid too.
         return f.size() == 2 && Number(f[1], 0, 0xFFFF, code) && Post(o, f[0], kSkinCommand, uint64_t(code), 0);
     }},
    {L"--post", "MS:MESSAGE:WPARAM:LPARAM", "post any message to the dialog (numbers decimal or 0x-hex)",
     [](HostOptions& o, const std::wstring& v) {
         // Splits into exactly four fields. With 4 parts the LPARAM field keeps any further
         // colons, which then fail the number check.
         const std::vector<std::wstring> f = Fields(v, 4);
         int64_t m, w, l;
         // wParam and lParam take any signed 64-bit value and are stored as their two's-complement
         // bits, so "-1" becomes all ones.
         return f.size() == 4 && Number(f[1], 0, 0xFFFF, m) && Number(f[2], INT64_MIN, INT64_MAX, w) &&
                Number(f[3], INT64_MIN, INT64_MAX, l) && Post(o, f[0], uint32_t(m), uint64_t(w), uint64_t(l));
     }},
    {L"--click", "MS:X,Y", "click the left button at the dialog's client point X,Y (move, press, release)",
     [](HostOptions& o, const std::wstring& v) {
         // A click reuses Post's delay and queue handling: message 0, and the packed point in
         // lParam.
         const std::vector<std::wstring> f = Fields(v, 2);
         uint64_t point;
         // A failed Post has already left the queue unchanged, so returning false here leaves no
         // half-built action behind.
         if (f.size() != 2 || !Point(f[1], point) || !Post(o, f[0], 0, 0, point)) return false;
         // The kind set here, not the message number, tells the host to move, press and release
         // the mouse.
         o.actions.back().kind = ScheduledAction::kClick;
         return true;
     }},
    {L"--drag", "MS:X1,Y1:X2,Y2", "press the left button at X1,Y1, move to X2,Y2 and release (a slider's knob)",
     [](HostOptions& o, const std::wstring& v) {
         // The same layout as a click, but with two points.
         const std::vector<std::wstring> f = Fields(v, 3);
         uint64_t from, to;
         // The drag's end point rides in wParam and its start point in lParam, both packed as
         // Point packs them.
         if (f.size() != 3 || !Point(f[1], from) || !Point(f[2], to) || !Post(o, f[0], 0, to, from)) return false;
         o.actions.back().kind = ScheduledAction::kDrag;
         return true;
     }},
    {L"--screenshot", "MS:FILE.png", "save the dialog's client area as PNG",
     [](HostOptions& o, const std::wstring& v) { return Screenshot(o, v, false); }},
    {L"--screen-shot", "MS:FILE.png", "save the whole screen as PNG (windows of other programs too, such as a viewer the module opened)",
     [](HostOptions& o, const std::wstring& v) { return Screenshot(o, v, true); }},
    {L"--control-bounds", "MS:FILE", "write the dialog's control rectangles, child windows, client size and DPI to FILE (asked through the registered messages Velquor.ControlBounds and Velquor.DialogDpi)",
     [](HostOptions& o, const std::wstring& v) { return FileAction(o, v, ScheduledAction::kControlBounds); }},
    {L"--dpi-change", "MS:N", "send WM_DPICHANGED to N DPI, as Windows does when the dialog is dragged to a screen of that scale",
     [](HostOptions& o, const std::wstring& v) {
         // The DPI travels in wParam; the kind set below marks the action as a DPI change.
         const std::vector<std::wstring> f = Fields(v, 2);
         int dpi;
         // The DPI must lie within kMinDpi..kMaxDpi before the action is queued.
         if (f.size() != 2 || !Int(f[1], kMinDpi, kMaxDpi, dpi) || !Post(o, f[0], 0, uint64_t(dpi), 0)) return false;
         o.actions.back().kind = ScheduledAction::kDpiChange;
         return true;
     }},
    {L"--dpi-change-from-thread", "MS:N:DELAY", "DELAY ms after MS, send WM_DPICHANGED to N DPI from another thread, as the system does while the dialog is busy: it arrives when the dialog next looks at its queue, a preview render's interrupt poll included",
     [](HostOptions& o, const std::wstring& v) {
         // Three fields: the delay, the DPI for wParam, and a second delay of up to 600,000 ms for
         // lParam.
         const std::vector<std::wstring> f = Fields(v, 3);
         int dpi, delay;
         // The second delay goes in lParam as a whole number of milliseconds.
         if (f.size() != 3 || !Int(f[1], kMinDpi, kMaxDpi, dpi) || !Int(f[2], 0, 600000, delay) ||
             !Post(o, f[0], 0, uint64_t(dpi), uint64_t(delay)))
             return false;
         o.actions.back().kind = ScheduledAction::kDpiChangeFromThread;
         return true;
     }},
    {L"--pick-preset", "MS:NAME", "pick the entry NAME of the dialog's preset list as a user's choice does",
     [](HostOptions& o, const std::wstring& v) { return FileAction(o, v, ScheduledAction::kPickPreset); }},
    {L"--timeout", "MS", "cancel a dialog still open after MS and fail the run (exit status 72)",
     [](HostOptions& o, const std::wstring& v) {
         // The timeout is built by hand rather than through Post because it needs its kind set as
         // well as the cancel message.
         ScheduledAction a;
         a.kind = ScheduledAction::kTimeout;
         // It carries the same WM_COMMAND IDCANCEL pair as --cancel-after, so the dialog is
         // cancelled the same way, but its kind marks the run as failed.
         a.message = kWmCommand;
         a.wParam = kIdCancel;
         // The delay is checked last here, and push_back only follows a valid delay.
         if (!Delay(v, a.delayMs)) return false;
         o.actions.push_back(a);
         return true;
     }},
    {L"--dpi", "N", "run at N DPI (command line only): the prefix's LogPixels set to N for the run (the host starts itself again when it differs, and puts the old value back after), per-monitor awareness on the host's thread",
     [](HostOptions& o, const std::wstring& v) { return Int(v, kMinDpi, kMaxDpi, o.dpi); }},
    {L"--abort-after", "N", "abortProc answers true from the Nth progress call on",
     [](HostOptions& o, const std::wstring& v) { return Int(v, 0, 1 << 30, o.abortAfter); }},
    {L"--runs", "N", "load, run and unload the module N times with the same script",
     [](HostOptions& o, const std::wstring& v) { return Int(v, 1, 100000, o.runs); }},
    {L"--keep-loaded", nullptr, "load the module once for all runs instead of for each",
     [](HostOptions& o, const std::wstring&) { return o.keepLoaded = true; }},
    {L"--report-resources", nullptr, "after each run: GDI and USER objects, handles, private bytes",
     [](HostOptions& o, const std::wstring&) { return o.reportResources = true; }},
    {L"--expect", "CODE", "the result code every run must give (exit status 0 when all do, else 70)",
     [](HostOptions& o, const std::wstring& v) { return Int(v, -32768, 32767, o.expect); }},
    {L"--cases", "FILE", "one case a line: INPUT [OUTPUT] [options], added to the command line's options",
     [](HostOptions& o, const std::wstring& v) { o.casesFile = v; return !v.empty(); }},
    {L"--bench", nullptr, "time the dialog's first preview on screen and each click's or drag's new preview",
     [](HostOptions& o, const std::wstring&) { return o.bench = true; }},
    {L"--fuzz-records", "N", "N runs over records drawn at random (no INPUT): sizes, planes, strides, masks, callbacks",
     [](HostOptions& o, const std::wstring& v) { return Int(v, 1, 1 << 30, o.fuzzRecords); }},
    {L"--host-style", "NAME", "forgetful (default: no handle kept), photoshop (keeps it, offers handle procedures), repeat-bytes (refills it from saved bytes)",
     [](HostOptions& o, const std::wstring& v) {
         // The index of each name is the value stored in hostStyle, in the same order as
         // HostStyle's members: kForgetful, kPhotoshop, kRepeatBytes, kGlobalKeeper.
         const wchar_t* const kStyles[] = {L"forgetful", L"photoshop", L"repeat-bytes", L"global-keeper"};
         // An unknown name leaves hostStyle as it was.
         for (int i = 0; i < 4; ++i)
             if (v == kStyles[i]) o.hostStyle = i;
         // An unknown name leaves hostStyle on an entry it does not equal, so the comparison
         // reports the failure without a separate flag.
         return v == kStyles[o.hostStyle];
     }},
    {L"--foreign-parameters", "KIND", "no handle procedures and, in the parameters handle, memory of the host's: host-heap (its heap), host-data (a pointer into its data), freed (a handle it freed), small-global (a 16-byte block of its own); filled with --kept-parameters' bytes or a pattern, and checked after each run",
     [](HostOptions& o, const std::wstring& v) {
         // The order follows ForeignParameters; the empty entry at index 0 stands for kNone.
         const wchar_t* const kKinds[] = {L"", L"host-heap", L"host-data", L"freed", L"small-global"};
         // The loop starts at 1 so that an empty value cannot select kNone.
         for (int i = 1; i < 5; ++i)
             if (v == kKinds[i]) o.foreignParameters = i;
         // Both tests are needed. "> 0" rejects an empty value on a fresh options record, and the
         // comparison rejects an unknown name when an earlier option already set a kind.
         return o.foreignParameters > 0 && v == kKinds[o.foreignParameters];
     }},
    {L"--on-run", "N:ARGS", "options added for run N of --runs only (ARGS split as a case line)",
     [](HostOptions& o, const std::wstring& v) {
         // Only the first colon splits, because ARGS may hold colons of its own, such as a path's
         // drive.
         const size_t colon = v.find(L':');
         int64_t run;
         // Run numbers count from 1.
         if (colon == std::wstring::npos || !Number(v.substr(0, colon), 1, 1 << 30, run)) return false;
         // The value is split as a case line, so quotes and a '#' comment apply. "3:--cancel-after
         // 100" gives run 3 with {"--cancel-after", "100"}.
         o.runOptions.push_back({int(run), SplitCaseLine(v.substr(colon + 1))});
         return true;
     }},
    {L"--big-document", nullptr, "offer the big-document record (32-bit sizes and rectangles), as the photoshop style does",
     [](HostOptions& o, const std::wstring&) { return o.bigDocument = true; }},
    {L"--repeat", nullptr, "a repeat of the last filter: the parameters selector is not called",
     [](HostOptions& o, const std::wstring&) { return o.repeat = true; }},
    {L"--kept-parameters", "HEX", "the bytes the host keeps for the parameters handle before the first run (- for none)",
     [](HostOptions& o, const std::wstring& v) {
         // setKept is raised and the bytes are cleared even when parsing then fails, so "-" means
         // an empty kept handle rather than no setting at all.
         o.setKept = true;
         o.keptParameters.clear();
         // A lone "-" gives zero bytes.
         if (v == L"-") return true;
         // An odd count of hex digits is refused because each byte takes two.
         if (v.size() % 2) return false;
         for (size_t i = 0; i < v.size(); i += 2) {
             int64_t b;
             // Each pair is read as hex through the "0x" prefix: "0aff" gives {0x0A, 0xFF}.
             if (!Number(L"0x" + v.substr(i, 2), 0, 255, b)) return false;
             o.keptParameters.push_back(uint8_t(b));
         }
         return true;
     }},
    {L"--play-descriptor", "FILE", "play this descriptor (KEY TYPE VALUE a line) in any host style",
     [](HostOptions& o, const std::wstring& v) { o.playDescriptor = v; return !v.empty(); }},
    {L"--play-info", "HOW", "how --play-descriptor is played: display (default), dont-display, silent; without --play-descriptor, in any style, scripting parameters with that play info and no descriptor (a batch with nothing recorded)",
     [](HostOptions& o, const std::wstring& v) {
         // The index stored in playInfo follows this list, which is not the order of the help
         // text: dont-display is 0, display 1, silent 2.
         const wchar_t* const kHow[] = {L"dont-display", L"display", L"silent"};
         // The field is reset first, so a bad value fails even when an earlier --play-info was
         // valid.
         o.playInfo = kUnset;
         for (int i = 0; i < 3; ++i)
             if (v == kHow[i]) o.playInfo = i;
         // Only one of the three names moves playInfo off kUnset.
         return o.playInfo != kUnset;
     }},
    {L"--save-descriptor", "FILE", "after a run that succeeded and recorded a descriptor: save it as FILE",
     [](HostOptions& o, const std::wstring& v) { o.saveDescriptor = v; return !v.empty(); }},
    {L"--monkey", "N", "N runs of seeded random user actions on the dialog, each ending in Apply or Cancel, checked",
     [](HostOptions& o, const std::wstring& v) { return Int(v, 1, 1000000, o.monkeyRuns); }},
    {L"--seed", "S", "the seed of --monkey and --fuzz-records (default 1; decimal or 0x-hex): the same seed, the same runs",
     [](HostOptions& o, const std::wstring& v) { return Seed(v, o.seed); }},
    {L"--monkey-actions", "N", "at most N random actions in a monkey run before its finale (default 30)",
     [](HostOptions& o, const std::wstring& v) { return Int(v, 0, 100000, o.monkeyActions); }},
    {L"--monkey-verbose", nullptr, "print the actions of every monkey run, not only of a failed one",
     [](HostOptions& o, const std::wstring&) { return o.monkeyVerbose = true; }},
    {L"--about", nullptr, "call the about selector only",
     [](HostOptions& o, const std::wstring&) { return o.about = true; }},
    {L"--planes", "N", "planes the record reports (extra planes hold 0)",
     [](HostOptions& o, const std::wstring& v) { return Int(v, -32768, 32767, o.planes); }},
    {L"--filter-case", "N", "filterCase of the record",
     [](HostOptions& o, const std::wstring& v) { return Int(v, -32768, 32767, o.filterCase); }},
    {L"--pad-rows", "N", "bytes of padding after every input and mask row",
     [](HostOptions& o, const std::wstring& v) { return Int(v, 0, 1 << 20, o.padRows); }},
    {L"--depth", "N", "8 or 16: a 16-bit document (image mode RGB48, samples 0-32768 from the picture's 8 or 16 bits, written out as a 16-bit PNG)",
     [](HostOptions& o, const std::wstring& v) { return Int(v, 8, 16, o.depth) && (o.depth == 8 || o.depth == 16); }},
    {L"--depth-field", "N", "what the record's depth field says (default: the document's depth; 0 as hosts that leave it unset)",
     [](HostOptions& o, const std::wstring& v) { return Int(v, -(1 << 30), 1 << 30, o.depthField); }},
    {L"--short-stride", nullptr, "inRowBytes of a 16-bit document counts samples (width x planes), half its rows' bytes",
     [](HostOptions& o, const std::wstring&) { return o.shortStride = true; }},
    {L"--out-stride", "N", "outRowBytes (at least a row; 0: the field stays 0 and the output has the input's stride)",
     [](HostOptions& o, const std::wstring& v) { return Int(v, 0, 1 << 30, o.outStride); }},
    {L"--claim-size", "WxH", "the document's size: the picture cropped or padded with black to it",
     [](HostOptions& o, const std::wstring& v) {
         // The size is split at the first 'x', so "640x480" gives 640 by 480. A 0x-hex width
         // cannot be used here.
         const size_t x = v.find(L'x');
         // A zero width or height passes this check.
         return x != std::wstring::npos && Int(v.substr(0, x), 0, 32767, o.claimWidth) &&
                Int(v.substr(x + 1), 0, 32767, o.claimHeight);
     }},
    {L"--foreground", "RRGGBB", "the host's foreground colour (default 000000)",
     [](HostOptions& o, const std::wstring& v) { return Colour(v, o.foreground); }},
    {L"--background", "RRGGBB", "the host's background colour (default FFFFFF)",
     [](HostOptions& o, const std::wstring& v) { return Colour(v, o.background); }},
    {L"--picker-colour", "RRGGBB", "the colour the host's colour picker answers (default 3366CC)",
     [](HostOptions& o, const std::wstring& v) { return Colour(v, o.pickerColour); }},
    {L"--max-continue", "N", "continue calls allowed before the host gives up (default 1000)",
     [](HostOptions& o, const std::wstring& v) { return Int(v, 1, 1 << 30, o.maxContinue); }},
    {L"--no-callbacks", nullptr, "no abortProc and no progressProc",
     [](HostOptions& o, const std::wstring&) { return o.noCallbacks = true; }},
    {L"--no-color-picker", nullptr, "no colorServices callback",
     [](HostOptions& o, const std::wstring&) { return o.noColorPicker = true; }},
    {L"--no-platform-data", nullptr, "platformData empty: no owner window",
     [](HostOptions& o, const std::wstring&) { return o.noPlatformData = true; }},
    {L"--null-input", nullptr, "inData empty", [](HostOptions& o, const std::wstring&) { return o.nullInput = true; }},
    {L"--null-output", nullptr, "outData empty",
     [](HostOptions& o, const std::wstring&) { return o.nullOutput = true; }},
    {L"--null-mask", nullptr, "haveMask set, maskData empty",
     [](HostOptions& o, const std::wstring&) { return o.nullMask = true; }},
};

}  // namespace

// Options and positional arguments may be mixed in any order. Positionals are kept in order and
// assigned after the loop: module (when needed), input, then output. The first error stops
// parsing, sets `error` and returns false, and options keep whatever the earlier arguments had
// already stored.
bool ParseOptions(const std::vector<std::wstring>& args, bool wantModule, HostOptions& options, std::string& error) {
    std::vector<std::wstring> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        // Anything that does not start with "--" is positional, including "-" and negative
        // numbers. An option's value is taken below before this test, so "--expect -128" still
        // works.
        if (arg.size() < 2 || arg.compare(0, 2, L"--") != 0) {
            positional.push_back(arg);
            continue;
        }
        const OptionRow* row = nullptr;
        for (const OptionRow& r : kOptions)
            if (arg == r.name) row = &r;
        if (!row) {
            error = "unknown option " + Narrow(arg);
            return false;
        }
        std::wstring value;
        if (row->argument) {
            if (i + 1 >= args.size()) {
                error = Narrow(arg) + " needs " + row->argument;
                return false;
            }
            // The next argument is taken as the value even if it starts with "--", and `i` skips
            // it.
            value = args[++i];
        }
        if (!row->apply(options, value)) {
            // Builds, for example, "--runs 0: expected N" for a bad value, or "--bench: expected
            // no value" for a flag whose apply refused it.
            error = Narrow(arg) + (row->argument ? " " + Narrow(value) : std::string()) + ": expected " +
                    (row->argument ? row->argument : "no value");
            return false;
        }
        // Labels an action whose text is still empty, which is the one this option has just added,
        // with its option and value, for example "--apply-after 500". Options that add no actions
        // leave the last label as it was.
        if (!options.actions.empty() && options.actions.back().text.empty())
            options.actions.back().text = Narrow(arg + L" " + value);
    }
    size_t next = 0;
    // With a case list the module may come from each case line.
    const bool modulePerCase = !options.casesFile.empty() && positional.empty();
    // When there is at least one positional, a cases file does not stop the first positional from
    // being taken as the module. When wantModule is false, the first positional is the input.
    if (wantModule && options.module.empty() && !modulePerCase) {
        if (positional.empty()) {
            error = "no module given";
            return false;
        }
        options.module = positional[next++];
    }
    // Input and output are optional, so a lone module argument parses without error.
    if (next < positional.size()) options.input = positional[next++];
    if (next < positional.size()) options.output = positional[next++];
    // A fourth positional, or a third when the module came from --module, is an error rather than
    // being ignored.
    if (next < positional.size()) {
        error = "unexpected argument " + Narrow(positional[next]);
        return false;
    }
    return true;
}

// Splits on spaces, tabs, CR and LF. Double quotes group text and are dropped, and a '#' outside
// quotes ends the line. For example, `in.png "out file.png" --expect 0 # note` gives {"in.png",
// "out file.png", "--expect", "0"}.
std::vector<std::wstring> SplitCaseLine(const std::wstring& line) {
    std::vector<std::wstring> args;
    std::wstring current;
    bool inQuotes = false, any = false;
    for (wchar_t c : line) {
        if (c == L'"') {
            inQuotes = !inQuotes;
            // `any` is set on a quote so that "" yields an empty argument instead of nothing.
            any = true;
        } else if (!inQuotes && c == L'#') {
            // A '#' inside quotes is kept as text; only one outside quotes ends the line.
            break;
        } else if (!inQuotes && (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n')) {
            // Runs of whitespace yield no empty arguments, because `any` stays false between them.
            if (any) args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // Flushes the last argument. An unclosed quote simply runs to the end of the line, with no
    // error.
    if (any) args.push_back(current);
    return args;
}

// The help lines come from kOptions, so every option in the table appears, in table order.
std::string UsageText() {
    std::string text =
        "usage: velquor-host MODULE.8bf INPUT.png [OUTPUT.png] [options]\n"
        "       velquor-host MODULE.8bf --cases FILE [options]\n"
        "       velquor-host MODULE.8bf --fuzz-records N [--seed S] [--keep-loaded]\n"
        "       velquor-host MODULE.8bf INPUT.png [OUTPUT.png] --monkey N [--seed S] [options]\n"
        "Loads the filter module as an editor does, runs it on the picture (RGB or RGBA PNG) and writes the result\n"
        "as PNG when the module returns 0. Times MS count from the continue selector's call; an action waits for the\n"
        "dialog if it is not open yet, and for every action due before it.\n";
    for (const OptionRow& r : kOptions) {
        std::string left = "  " + Narrow(r.name) + (r.argument ? std::string(" ") + r.argument : std::string());
        // Pads the name and argument column to 34 characters. Longer entries are not cut; they
        // just get one space before the help text.
        if (left.size() < 34) left.resize(34, ' ');
        text += left + " " + r.help + "\n";
    }
    text +=
        "exit status: 0 result 0, 1 result -128, 2 result -108, 3 result -1, 4 another result code;\n"
        "  64 usage, 65 module not loadable or no entry point, 66 property list missing or refused,\n"
        "  67 picture (or an action's file) not readable or writable, or an action that could not be done (a preset\n"
        "  not in the list), 68 host out of memory for the buffers, 69 the module broke a rule\n"
        "  (wrote past a buffer or into row padding, changed the input, never ended the continue loop, left a thread\n"
        "  running), 70 a result other than --expect, 71 the process crashed, 72 the dialog outlived --timeout,\n"
        "  73 a monkey run failed a check (the log names it: \"monkey: run K fault:\" with the run's actions),\n"
        "  74 the host's window is not at the DPI --dpi asked for.\n"
        "  A monkey run writes OUTPUT-K.png when it applies and prints \"monkey: run K settings HEX\", the record\n"
        "  it applied (for velquor render --preset-file), with copies of the textures added during the runs.\n"
        "  Several runs: the first status of 64 and up, else the last run's.";
    // The returned text has no trailing newline after the last line of the exit-status notes.
    return text;
}

}  // namespace testhost
