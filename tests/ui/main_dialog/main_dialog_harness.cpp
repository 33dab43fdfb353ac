/*
 * Implements the harness declared in the header. The constructor installs test doubles for the
 * registry, message boxes, file dialogs, preset prompt and screen size, fills a small interleaved
 * picture, writes a texture library file from generated records and wires a SlottedEngine to them;
 * the destructor removes those hooks again. Run publishes the harness and its step list through
 * file-scope globals and starts a thread timer whose Tick runs inside RunMainDialog's modal loop.
 * Only one Run can be active at a time, because the script lives in those globals. The free
 * helpers send real window messages or read list and control state back.
 */
#include "tests/ui/main_dialog/main_dialog_harness.h"

#include <new>

#include "engine/dialog_mode.h"
#include "engine/param_layout.h"
#include "engine/packed_params.h"
#include "platform/registry.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/preview/preview_panel.h"
#include "ui/skin/skin_control.h"
#include "ui/skin/skin_message.h"

namespace velquor {
namespace testing {

namespace {

constexpr UINT kTickMs = 20;
// At the nominal 20 ms tick this allows about 30 seconds for the dialog to become ready.
constexpr int kMaxWaitTicks = 1500;  // the first preview is drawn long before this
constexpr int kTextureSide = 32;
// Creation times step by 10,000,000 units, which is one second here, so record i = 2 is stamped
// kFirstCreated + 20,000,000.
constexpr FileTime kFirstCreated = 130000000000000000ull;
constexpr FileTime kCreatedStep = 10000000ull;  // one second

// Shared between Run, which sets these, and Tick, which consumes them; they are cleared when Run
// returns.
MainDialogHarness* g_harness = nullptr;
std::vector<DialogStep>* g_steps = nullptr;
size_t g_nextStep = 0;
int g_waitTicks = 0;
// Set while a step runs, so a tick that arrives while the step is pumping messages returns at once
// instead of starting the next step.
bool g_busy = false;

// Without a running harness it reports the same 1280x1024 as the default `screen`.
SIZE FakeScreen(HDC) { return g_harness ? g_harness->screen : SIZE{1280, 1024}; }

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_busy || !g_harness) return;
    MainDialogSession* s = CurrentMainDialog();
    if (!s || !s->window || s->closed) return;
    g_busy = true;
    PreviewPanel* panel = s->panel();
    // A step runs only once the preview panel is primed and the window is visible.
    const bool ready = panel && panel->primed() && IsWindowVisible(s->window);
    // With steps left but not ready, the else branch counts a wait tick. With no steps left and
    // ready, the dialog is closed. If it never gets ready, it is closed after kMaxWaitTicks.
    if (g_nextStep < g_steps->size() && ready) {
        (*g_steps)[g_nextStep++](*s);
    } else if (ready || ++g_waitTicks > kMaxWaitTicks) {
        // The script is done (or never got going) and the dialog is still open.
        g_harness->leftOpen = true;
        // This result marks a dialog the harness had to close itself, as opposed to one the script
        // ended.
        s->result = -128;
        CloseMainDialog(*s);
    }
    g_busy = false;
}

}  // namespace

MessageAnswer RecordedMessages::show(OwnerWindow, const char* text, const char* caption, MessageIcon icon,
                                     MessageButtons) {
    // Null text or caption is kept as an empty string, so `shown` always has one entry per call.
    shown.push_back({text ? text : "", caption ? caption : "", icon});
    if (answers.empty()) return MessageAnswer::Ok;
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

bool ChosenFiles::chooseSaveFile(const FileDialogRequest& request, FileDialogChoice& choice) {
    // Save shares the open dialog's queue and request log.
    return chooseOpenFile(request, choice);
}

bool ChosenFiles::chooseOpenFile(const FileDialogRequest& request, FileDialogChoice& choice) {
    requests.push_back(request);
    if (paths.empty()) return false;
    choice.path = paths.front();
    paths.pop_front();
    // For "C:\a\b.8tx" the last separator is at 4, so fileOffset is 5 and title is "b.8tx". A path
    // without a separator gives offset 0, and the whole path is the title.
    const size_t separator = choice.path.find_last_of("\\/");
    choice.fileOffset = separator == std::string::npos ? 0 : separator + 1;
    choice.title = choice.path.substr(choice.fileOffset);
    return true;
}

PresetPromptResult ScriptedPrompt::run(const char*, int, const char* suggestedName) {
    suggested.push_back(suggestedName ? suggestedName : "");
    // The suggested name is recorded before throwing, so a test can still check it.
    if (runsOutOfMemory) throw std::bad_alloc();
    if (answers.empty()) return {};
    PresetPromptResult next = answers.front();
    answers.erase(answers.begin());
    return next;
}

MainDialogHarness::MainDialogHarness(int textures) {
    SetSystemRegistry(&registry);
    SetSystemMessageBoxes(&messages);
    SetSystemFileDialogs(&files);
    SetMainDialogPresetPrompt(&prompt);
    SetScreenSizeQuery(&FakeScreen);
    SetDialogMode(DialogMode::Effect);
    g_previewRearmFlag = true;
    module = GetModuleHandleA(nullptr);

    // A picture with some structure, so that the effect has something to work on.
    input.resize(size_t(kImageWidth) * kImageHeight * kPlanes);
    output.resize(input.size());
    for (int y = 0; y < kImageHeight; ++y)
        for (int x = 0; x < kImageWidth; ++x) {
            uint8_t* p = &input[(size_t(y) * kImageWidth + x) * kPlanes];
            p[0] = uint8_t(x * 255 / kImageWidth);
            p[1] = uint8_t(y * 255 / kImageHeight);
            p[2] = uint8_t(((x / 16 + y / 16) & 1) ? 200 : 60);
        }
    const BorrowedImage source{input.data(), kImageWidth, kImageHeight, kPlanes, kImageWidth * kPlanes};
    store.planes = kPlanes;
    store.scale = 1.0f;
    store.hostImage.source = source;
    store.hostImage.destination = MutableImageView{output.data(), kImageWidth, kImageHeight, kPlanes,
                                                   ptrdiff_t(kImageWidth) * kPlanes};
    SetFilteredImage(source);

    // With no textures no file is written, but the library is still opened on the empty folder.
    if (textures > 0) {
        std::vector<Bytes> records;
        for (int i = 0; i < textures; ++i)
            records.push_back(MakeRecord(GradientRecord("Tex " + std::to_string(i + 1), kTextureSide + i,
                                                        kTextureSide, kFirstCreated + kCreatedStep * FileTime(i))));
        WriteBytes(folder.file("test.8tx"), Concat(records));
    }
    library.reset(new TextureLibrary(folder.path().c_str(), "", kDefaultTextureGrid, ".8tx"));
    library->sortForDisplay();

    // `rig` is declared after `library`, so it is destroyed first and never outlives the library
    // it points into.
    rig.reset(new SlottedEngine(&store, library.get()));
    engine = &rig->engine;
    engine->allocatePlanes(kImageWidth, kImageHeight);
    surfaceSlot = &rig->surface;
    backgroundSlot = &rig->background;
    viewerSlot = &rig->viewer;
}

MainDialogHarness::~MainDialogHarness() {
    SetScreenSizeQuery(nullptr);
    SetMainDialogPresetPrompt(nullptr);
    SetSystemMessageBoxes(nullptr);
    SetSystemFileDialogs(nullptr);
    SetSystemRegistry(nullptr);
    SetFilteredImage(BorrowedImage());
    SetDialogMode(DialogMode::Effect);
}

MainDialogRun MainDialogHarness::run() {
    MainDialogRun r;
    r.module = module;
    r.store = &store;
    r.engine = engine;
    r.library = library.get();
    r.surfaceSlot = surfaceSlot;
    r.backgroundSlot = backgroundSlot;
    r.viewerSlot = viewerSlot;
    return r;
}

std::string MainDialogHarness::TextureName(int storageIndex) const {
    const TextureImage* entry = library->entry(storageIndex);
    if (!entry) return std::string();
    // The name field need not be null-terminated, so strnlen stops at the array size.
    return std::string(entry->header.name, strnlen(entry->header.name, sizeof entry->header.name));
}

int16_t MainDialogHarness::Run(std::vector<DialogStep> steps) {
    leftOpen = false;
    g_harness = this;
    // `steps` is Run's own parameter, so the pointer is valid only until RunMainDialog returns and
    // is cleared right after.
    g_steps = &steps;
    g_nextStep = 0;
    g_waitTicks = 0;
    g_busy = false;
    // A timer with no window is delivered to this thread's message loop, including the dialog's
    // modal loop, which is where Tick runs.
    const UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, &Tick);
    const int16_t result = RunMainDialog(run());
    KillTimer(nullptr, timer);
    g_harness = nullptr;
    g_steps = nullptr;
    return result;
}

void SendCommand(MainDialogSession& s, int code, LPARAM lParam) {
    SendMessageA(s.window, WM_SKIN_COMMAND, WPARAM(code), lParam);
}

void PostCommand(MainDialogSession& s, int code, LPARAM lParam) {
    PostMessageA(s.window, WM_SKIN_COMMAND, WPARAM(code), lParam);
}

void Key(MainDialogSession& s, int id) { SendMessageA(s.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

void PickPreset(MainDialogSession& s, int index) {
    HWND list = GetDlgItem(s.window, kPresetListItem);
    // Setting the selection by message sends no CBN_SELCHANGE, so the notification is sent by
    // hand.
    SendMessageA(list, CB_SETCURSEL, WPARAM(index), 0);
    SendMessageA(s.window, WM_COMMAND, MAKEWPARAM(kPresetListItem, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void Mouse(MainDialogSession& s, UINT message, int x, int y, WPARAM wParam) {
    SendMessageA(s.window, message, wParam, MAKELPARAM(x, y));
}

POINT GridPoint(int gx, int gy) {
    return POINT{kMainPanelArea.left + 18 + gx, kMainPanelArea.top + 28 + gy};
}

// Cells are 46 pixels on a 12-column page, offset by 2, and +22 reaches the middle, e.g. cell 13
// is column 1, row 1, grid (70, 70).
POINT CellPoint(int cell) { return GridPoint(2 + 46 * (cell % 12) + 22, 2 + 46 * (cell / 12) + 22); }

std::vector<std::string> ListEntries(MainDialogSession& s) {
    std::vector<std::string> entries;
    HWND list = GetDlgItem(s.window, kPresetListItem);
    const int n = int(SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        // An entry of 256 characters or more is left empty rather than overflow `text`.
        if (SendMessageA(list, CB_GETLBTEXTLEN, WPARAM(i), 0) < LRESULT(sizeof text))
            SendMessageA(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

int ListSelection(MainDialogSession& s) {
    return int(SendDlgItemMessageA(s.window, kPresetListItem, CB_GETCURSEL, 0, 0));
}

int ControlValue(MainDialogSession& s, int index) { return s.skin.GetValue(index); }

void SetControl(MainDialogSession& s, int index, int value) { s.skin.SetValue(index, value); }

RECT ItemRect(MainDialogSession& s, int item) {
    RECT r = {};
    HWND window = GetDlgItem(s.window, item);
    if (!window) return r;
    GetWindowRect(window, &r);
    // Mapping the rect's two corner points turns screen coordinates into dialog client
    // coordinates.
    MapWindowPoints(nullptr, s.window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

EffectParams Unpacked(const ParamStore& store) {
    EffectParams p;
    store.unpack(p);
    return p;
}

}  // namespace testing
}  // namespace velquor
