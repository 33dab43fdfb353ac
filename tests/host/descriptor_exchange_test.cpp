// The descriptor procedures as the filter calls them, over a small fake host: what a descriptor lists comes through,
// the host's handle is disposed of and cleared, and a host that offers nothing usable, endless keys or failing
// procedures gives an unreadable descriptor rather than a crash or a guess. Writing hands back one integer a
// parameter and replaces the host's old handle.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/param_keys.h"
#include "engine/param_layout.h"
#include "host/descriptor_exchange.h"
#include "host/descriptor_procs.h"
#include "host/script_play.h"
#include "host/scripting_terms.h"

namespace velquor {
namespace {

// The fake host: one descriptor being read or written at a time.
struct FakeHost {
    std::vector<DescriptorItem> items;  // what the descriptor to read lists
    // Index of the next item GetKey lists; GetInteger reads the item at next - 1, so it is only
    // valid after a GetKey that answered 1.
    size_t next = 0;
    bool endless = false;       // getKey never ends
    bool integerFails = false;  // getInteger answers an error
    // OpenRead answers a null token, as a host that cannot open the descriptor would.
    bool openFails = false;
    // Counters the tests check: one per OpenRead, CloseRead and GetInteger call.
    int opens = 0, closes = 0, integerReads = 0;
    // Every PutInteger call, in order, kept as an integer item.
    std::vector<DescriptorItem> written;
    // Each handle Dispose received; a failed insert means the same handle came twice.
    std::set<void*> disposed;
    // Its address is the token that both OpenRead and OpenWrite return, so CloseRead can check it
    // got back the token it opened.
    int token = 0;
    // Its address is the new handle CloseWrite gives the writer.
    int handleOut = 0;
};
// The procedures are plain function pointers with no context, so they reach the host through this
// global. Each Fixture points it at its own host and nulls it on destruction, so the procedures
// see the most recently built Fixture.
FakeHost* g_host = nullptr;

// Counts keys up to the terminating 0: keys {A, B, 0} give n = 2, which must equal kParamKeyCount.
ReadDescriptorToken OpenRead(DescriptorHandle, uint32_t* keys) {
    ++g_host->opens;
    int n = 0;
    while (keys[n]) ++n;
    EXPECT_EQ(n, kParamKeyCount) << "the key array ends with 0 after our keys";
    // A failed open still counts in opens but yields no token.
    return g_host->openFails ? nullptr : &g_host->token;
}
int16_t CloseRead(ReadDescriptorToken token) {
    EXPECT_EQ(token, &g_host->token);
    ++g_host->closes;
    return 0;
}
// In endless mode the same null-typed key comes back forever, so only a reader that caps its loop
// stops. Otherwise items come in order, with 0 once they run out.
uint8_t GetKey(ReadDescriptorToken, uint32_t* key, uint32_t* type, int32_t*) {
    if (g_host->endless) {
        *key = FourCharCode("zzzz");
        *type = kTypeNull;
        return 1;
    }
    if (g_host->next >= g_host->items.size()) return 0;
    *key = g_host->items[g_host->next].key;
    *type = g_host->items[g_host->next].type;
    ++g_host->next;
    return 1;
}
int16_t GetInteger(ReadDescriptorToken, int32_t* value) {
    ++g_host->integerReads;
    // Only integer-typed items may be read as integers; a read of the float item in the first test
    // would fail here.
    EXPECT_EQ(g_host->items.at(g_host->next - 1).type, kTypeInteger) << "an integer read of another type";
    *value = g_host->items.at(g_host->next - 1).value;
    // The value is written even when the call reports failure with -1.
    return g_host->integerFails ? -1 : 0;
}
WriteDescriptorToken OpenWrite() { return &g_host->token; }
int16_t PutInteger(WriteDescriptorToken, uint32_t key, int32_t value) {
    g_host->written.push_back({key, kTypeInteger, value});
    return 0;
}
// The writer's result replaces the host handle with &handleOut.
int16_t CloseWrite(WriteDescriptorToken, DescriptorHandle* handle) {
    *handle = &g_host->handleOut;
    return 0;
}
void Dispose(HostHandle handle) { EXPECT_TRUE(g_host->disposed.insert(handle).second) << "disposed twice"; }

// A zeroed record of the host's size whose scripting parameters point at the fake procedures, with
// the address of descriptor standing as the host's handle.
struct Fixture {
    FakeHost host;
    std::vector<uint8_t> memory = std::vector<uint8_t>(kHostFilterRecordBytes, 0);
    FilterRecord* record = reinterpret_cast<FilterRecord*>(memory.data());
    DescriptorParameters scripting = {};
    ReadDescriptorProcs read = {};
    WriteDescriptorProcs write = {};
    HandleProcs handles = {};
    int descriptor = 0;  // the host's handle

    Fixture() {
        g_host = &host;
        // The tables announce their full counts; the cases below lower a count or null one entry
        // to make a table unusable.
        read = {0, kReadDescriptorProcsCount, OpenRead, CloseRead, GetKey, GetInteger, {}};
        write = {0, kWriteDescriptorProcsCount, OpenWrite, CloseWrite, PutInteger, {}};
        // Only disposeProc is set; the other handle procedures stay null.
        handles.numHandleProcs = 6;
        handles.disposeProc = Dispose;
        scripting.playInfo = 0;
        scripting.descriptor = &descriptor;
        scripting.readDescriptorProcs = &read;
        scripting.writeDescriptorProcs = &write;
        record->descriptorParameters = &scripting;
        record->handleProcs = &handles;
    }
    ~Fixture() { g_host = nullptr; }
};

TEST(DescriptorExchange, ReadsOurIntegersAndDisposesOfTheHandle) {
    Fixture f;
    f.host.items = {{FourCharCode("vRad"), kTypeInteger, 44},
                    {FourCharCode("Amnt"), kTypeInteger, 9},  // not ours: its value is not read
                    {FourCharCode("vTex"), kTypeFloat, 0},   // ours, of the wrong type: listed, not read
                    {FourCharCode("vPat"), kTypeInteger, -1}};
    // The four items hold two integers that are ours (vRad, vPat), one foreign integer and one of
    // ours typed float; all four are listed, but only vRad and vPat are read.
    const OfferedDescriptor got = TakeOfferedDescriptor(f.record);
    EXPECT_TRUE(got.offered);
    EXPECT_TRUE(got.readable) << got.problem;
    ASSERT_EQ(got.items.size(), 4u);
    EXPECT_EQ(got.items[0].value, 44);
    EXPECT_EQ(got.items[2].type, kTypeFloat);
    EXPECT_EQ(got.items[3].value, -1);
    // 2 reads: vRad and vPat.
    EXPECT_EQ(f.host.integerReads, 2);
    EXPECT_EQ(f.host.opens, 1);
    EXPECT_EQ(f.host.closes, 1);
    EXPECT_EQ(f.host.disposed.count(&f.descriptor), 1u);
    // After disposal the handle is cleared, so a later call finds nothing offered, as in the next
    // test.
    EXPECT_EQ(f.scripting.descriptor, nullptr);
}

TEST(DescriptorExchange, NothingOfferedOrNothingUsable) {
    {
        Fixture f;
        // Nothing offered three ways: no scripting parameters, a null descriptor, a null record.
        // None of them opens a read.
        f.record->descriptorParameters = nullptr;
        EXPECT_FALSE(TakeOfferedDescriptor(f.record).offered);
        f.record->descriptorParameters = &f.scripting;
        f.scripting.descriptor = nullptr;
        EXPECT_FALSE(TakeOfferedDescriptor(f.record).offered);
        EXPECT_FALSE(TakeOfferedDescriptor(nullptr).offered);
        EXPECT_EQ(f.host.opens, 0);
    }
    const struct {
        const char* name;
        void (*spoil)(Fixture&);
        // Whether OpenRead should have been reached before the read gave up.
        bool opened;
    } cases[] = {
        {"no read procedures", [](Fixture& f) { f.scripting.readDescriptorProcs = nullptr; }, false},
        {"too few", [](Fixture& f) { f.read.numReadDescriptorProcs = 3; }, false},
        {"a null getKey", [](Fixture& f) { f.read.getKeyProc = nullptr; }, false},
        {"open fails", [](Fixture& f) { f.host.openFails = true; }, true},
        {"endless keys", [](Fixture& f) { f.host.endless = true; }, true},
        {"integer read fails",
         [](Fixture& f) {
             f.host.items = {{FourCharCode("vRad"), kTypeInteger, 1}};
             f.host.integerFails = true;
         },
         true},
    };
    for (const auto& c : cases) {
        Fixture f;
        c.spoil(f);
        const OfferedDescriptor got = TakeOfferedDescriptor(f.record);
        EXPECT_TRUE(got.offered) << c.name;
        EXPECT_FALSE(got.readable) << c.name;
        EXPECT_FALSE(got.problem.empty()) << c.name;
        EXPECT_EQ(f.host.opens, c.opened ? 1 : 0) << c.name;
        // Closing needs a token, so a failed open is never closed: openFails gives opens 1, closes
        // 0.
        EXPECT_EQ(f.host.closes, c.opened && !f.host.openFails ? 1 : 0) << c.name;
        EXPECT_EQ(f.scripting.descriptor, nullptr) << c.name << ": disposed of all the same";
    }
    // Without handle procedures the handle is the host's to free: left where it is.
    Fixture f;
    // Without handle procedures the read still succeeds; only the disposal is skipped.
    f.record->handleProcs = nullptr;
    EXPECT_TRUE(TakeOfferedDescriptor(f.record).readable);
    EXPECT_EQ(f.scripting.descriptor, &f.descriptor);
    EXPECT_TRUE(f.host.disposed.empty());
}

TEST(DescriptorExchange, HandsBackOneIntegerAParameterInPlaceOfTheOldHandle) {
    Fixture f;
    // Set beforehand so that the 0 checked below shows HandBackDescriptor wrote it.
    f.scripting.recordInfo = 1;
    // One item for each parameter key, taken from default packed parameters.
    const std::vector<DescriptorItem> items = EncodeDescriptorItems(PackedParams());
    ASSERT_TRUE(HandBackDescriptor(f.record, items));
    ASSERT_EQ(f.host.written.size(), items.size());
    // Written in kParamKeys order, one PutInteger per item.
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(f.host.written[i].key, kParamKeys[i].key);
    EXPECT_EQ(f.scripting.descriptor, &f.host.handleOut);
    // The old handle is disposed of once and replaced by the writer's handle.
    EXPECT_EQ(f.host.disposed.count(&f.descriptor), 1u);
    EXPECT_EQ(f.scripting.recordInfo, 0);

    const struct {
        const char* name;
        void (*spoil)(Fixture&);
    } cases[] = {
        {"no scripting parameters", [](Fixture& f) { f.record->descriptorParameters = nullptr; }},
        {"no write procedures", [](Fixture& f) { f.scripting.writeDescriptorProcs = nullptr; }},
        {"too few", [](Fixture& f) { f.write.numWriteDescriptorProcs = 2; }},
        {"a null putInteger", [](Fixture& f) { f.write.putIntegerProc = nullptr; }},
    };
    for (const auto& c : cases) {
        Fixture g;
        c.spoil(g);
        EXPECT_FALSE(HandBackDescriptor(g.record, items)) << c.name;
        // A refused write keeps the old handle in place and disposes of nothing.
        EXPECT_EQ(g.scripting.descriptor, &g.descriptor) << c.name;
        EXPECT_TRUE(g.host.disposed.empty()) << c.name;
    }
}

// The start selector's side: the descriptor's settings on top of the remembered ones, and a silent play of a wrong
// one refused with the reason where the host has room for it.
TEST(ScriptPlay, PlaysOnTopOfTheRememberedSettingsAndRefusesAWrongOneWhenSilent) {
    EffectParams remembered = DefaultEffectParams();
    remembered[kNoise] = 77;
    PackedParams kept;
    // The defaults with noise 77 packed and sealed as a previous run's settings; the descriptor
    // gives only the radius.
    PackAll(kParamLayout, remembered, kept);
    kept.seal();
    const struct {
        const char* name;
        int32_t radius;
        int16_t playInfo;
        bool errorRoom;
        int16_t result;
        // Whether the radius was accepted; in every case the descriptor still counts as offered.
        bool valid;
    } cases[] = {
        {"in range, don't display", 5, kPlayDontDisplay, true, kResultOk, true},
        {"in range, silent", 5, kPlaySilent, true, kResultOk, true},
        {"out of range, don't display", 101, kPlayDontDisplay, true, kResultOk, false},
        {"out of range, silent", 101, kPlaySilent, true, kResultReportString, false},
        {"out of range, silent, no error string", 101, kPlaySilent, false, kResultParamError, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.host.items = {{FourCharCode("vRad"), kTypeInteger, c.radius}};
        f.scripting.playInfo = c.playInfo;
        // A Pascal string: message[0] is the length and the text follows, as read at the end of
        // the loop.
        uint8_t message[256] = {};
        f.record->errorString = c.errorRoom ? message : nullptr;
        RunState run;
        run.hasRemembered = true;
        run.remembered = kept;
        EXPECT_EQ(PlayOfferedDescriptor(f.record, run), c.result) << c.name;
        EXPECT_TRUE(run.descriptorOffered) << c.name;
        EXPECT_EQ(run.descriptorValid, c.valid) << c.name;
        EXPECT_EQ(f.scripting.descriptor, nullptr) << c.name;
        if (c.valid) {
            // An accepted descriptor makes the described settings the ones the run uses.
            EXPECT_EQ(SettingsFor(run, DecisionFor(run)), &run.described) << c.name;
            EffectParams got;
            UnpackAll(kParamLayout, run.described, got);
            EXPECT_EQ(got[kRadius], c.radius) << c.name;
            // Noise was not in the descriptor, so it keeps the remembered 77.
            EXPECT_EQ(got[kNoise], 77) << c.name << ": the remembered settings under the descriptor";
        }
        if (c.result == kResultReportString) {
            const std::string text(reinterpret_cast<const char*>(message + 1), message[0]);
            EXPECT_NE(text.find("Radius"), std::string::npos) << text;
        }
    }
}

// Scripting parameters without a descriptor still say how to play: a batch's silent play of nothing renders the
// default preset (or the remembered settings) and never shows the dialog, whatever the menu mark.
TEST(ScriptPlay, SilentPlayWithoutADescriptorShowsNoDialog) {
    const struct {
        int16_t playInfo;
        bool asked, remembered;
        bool dialog;
    } cases[] = {
        {kPlaySilent, false, false, false}, {kPlaySilent, true, false, false}, {kPlaySilent, false, true, false},
        {kPlayDisplay, false, false, true}, {kPlayDontDisplay, false, true, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        // No descriptor, so only playInfo is taken over.
        f.scripting.descriptor = nullptr;
        f.scripting.playInfo = c.playInfo;
        RunState run;
        run.parametersAsked = c.asked;
        run.hasRemembered = c.remembered;
        const std::string name = "play " + std::to_string(c.playInfo) + (c.asked ? ", menu" : "") +
                                 (c.remembered ? ", remembered" : "");
        EXPECT_EQ(PlayOfferedDescriptor(f.record, run), kResultOk) << name;
        EXPECT_FALSE(run.descriptorOffered) << name;
        EXPECT_EQ(run.playInfo, c.playInfo) << name;
        const RunDecision decision = DecisionFor(run);
        EXPECT_FALSE(decision.fail) << name;
        EXPECT_EQ(decision.showDialog, c.dialog) << name;
        // Remembered settings are used when present; otherwise null is returned.
        EXPECT_EQ(SettingsFor(run, decision), c.remembered ? &run.remembered : nullptr) << name;
    }
}

}  // namespace
}  // namespace velquor
